#pragma once

/// Registers the characters' authored types.
void RegisterCharacterTypes();
