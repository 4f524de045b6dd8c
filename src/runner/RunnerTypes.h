#pragma once

/// Registers the authored types of the runner track.
void RegisterRunnerTypes();
