/*
 * Keeps the process-wide table that maps layer numbers to names, with the layer number as the
 * array index. Lookups in both directions and the masks built from names read that one table,
 * which is filled with the built-in names on first use. Replacing it checks the new names first
 * and then swaps the whole table.
 */
#include "platform/object/Layers.h"

#include <algorithm>
#include <array>

#include "platform/log/Log.h"

namespace engine {
namespace {

using NameTable = std::array<std::string, Layers::kCount>;

NameTable BuiltInNames() {
    NameTable names;
    names[Layers::kDefault] = "Default";
    names[Layers::kTransparentFX] = "TransparentFX";
    names[Layers::kIgnoreRaycast] = "Ignore Raycast";
    names[Layers::kWater] = "Water";
    names[Layers::kUI] = "UI";
    names[Layers::kTile] = "Tile";
    return names;
}

NameTable& Names() {
    static NameTable names = BuiltInNames();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 in the built-in table.
    if (name.empty()) return -1;
    const NameTable& names = Names();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    // The view points into the table, so it must not be kept across SetNames or ResetNames.
    return Names()[static_cast<size_t>(layer)];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Skipping -1 keeps it out of the shift; "Default" and "UI" give bits 0 and 5, a mask of
        // 33.
        if (layer >= 0) mask |= MaskOf(layer);
    }
    return mask;
}

bool Layers::SetNames(std::span<const std::string> names) {
    if (names.size() > static_cast<size_t>(kCount)) {
        Log::Error("layer settings name {} layers; there are only {}", names.size(), kCount);
        return false;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        // Any number of layers may be unnamed, so empty names are exempt from the duplicate check.
        if (names[i].empty()) continue;
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i)) {
            Log::Error("layer settings name '{}' twice", names[i]);
            return false;
        }
    }
    NameTable table;
    std::copy(names.begin(), names.end(), table.begin());
    Names() = std::move(table);
    return true;
}

void Layers::ResetNames() { Names() = BuiltInNames(); }

}  // namespace engine
