#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The project's 32 named layers. Names come from the layer settings file at start-up; unnamed layers are empty.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int Default = 0;

    /// The layer with this name, or none.
    static std::optional<int> NameToLayer(std::string_view name);
    /// The name of a layer; empty when unnamed or out of range.
    static const std::string& LayerToName(int layer);
    /// A mask with the bits of the named layers set; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetName(int layer, std::string name);
    /// Back to the built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI").
    static void ResetToBuiltIn();

private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace engine
