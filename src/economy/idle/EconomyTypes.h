#pragma once

/// Registers the authored types of the idle economy (the currency records included).
void RegisterEconomyTypes();
