#pragma once

/// Registers the authored types of the save system: the save manager, saved entities, the task controller and the
/// saved value component.
void RegisterSaveTypes();
