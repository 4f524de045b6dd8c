#pragma once

/// Registers the authored types of the interaction system (controllers, actors, triggers and the settings asset),
/// so that scene files can name them and multi-actor controllers can make their per-actor instances.
void RegisterInteractionTypes();
