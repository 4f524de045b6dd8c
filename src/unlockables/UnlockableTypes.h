#pragma once

/// Registers the authored types of the pay zones, unlockables and tiles.
void RegisterUnlockableTypes();
