#pragma once

/// Registers the authored types of resource items and stacks.
void RegisterResourceTypes();
