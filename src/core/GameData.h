#pragma once

#include "platform/object/DataAsset.h"

/// Game-wide data asset the game manager refers to; it has no fields yet.
class GameData : public engine::DataAsset {};
