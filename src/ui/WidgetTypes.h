#pragma once

/// Registers the authored widget and scene-helper types (progress bars, tabs, button actions, look-at, the
/// navigation baker, ...), so that scene files can name them.
void RegisterWidgetTypes();
