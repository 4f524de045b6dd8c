#pragma once

/// Registers the combat components' authored types.
void RegisterCombatTypes();
