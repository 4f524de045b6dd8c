#pragma once

/// Registers the authored types of game flow (state machines and their transitions).
void RegisterCoreTypes();
