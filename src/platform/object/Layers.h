#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// One bit per layer: bit n set means layer n is included.
using LayerMask = uint32_t;

/// The 32 named layers of the project. Names are project settings, so the table is process-wide; the built-in ones
/// are there from the start and the layer settings may replace the whole table at run time.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;
    static constexpr int kTile = 8;

    static constexpr LayerMask kEverything = ~LayerMask{0};
    /// What ray casts hit unless told otherwise: everything but "Ignore Raycast".
    static constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycast);

    static constexpr LayerMask MaskOf(int layer) { return LayerMask{1} << layer; }

    /// The layer named `name`, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`; empty when it has none or is out of range.
    static std::string_view LayerToName(int layer);
    /// The mask of the named layers; names that no layer has are left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static LayerMask GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    /// Replaces the whole table (index = layer; missing entries become unnamed). False, with a logged error and the
    /// table unchanged, when there are more than 32 names or a name repeats.
    static bool SetNames(std::span<const std::string> names);
    /// The built-in table: Default, TransparentFX, Ignore Raycast, Water, UI and Tile.
    static void ResetNames();
};

}  // namespace engine
