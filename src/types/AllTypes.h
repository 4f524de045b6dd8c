#pragma once

/// Registers every component and data-asset type of the engine and the game, so that scenes, templates and assets
/// can name them. Safe to call more than once.
void RegisterAllTypes();
