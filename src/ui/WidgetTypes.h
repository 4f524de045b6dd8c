#pragma once

/// Registers the authored widget types (progress bars, tabs, button actions), so that scene files can name them.
void RegisterWidgetTypes();
