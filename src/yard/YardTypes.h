#pragma once

/// Registers the authored types of the demo yard's glue.
void RegisterYardTypes();
