#include "platform/object/Layers.h"

#include <cstdint>

namespace engine {

namespace {
std::array<std::string, Layers::kCount> BuiltInNames() {
    std::array<std::string, Layers::kCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
}  // namespace

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = BuiltInNames();
    return names;
}

std::optional<int> Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const auto& names = Names();
    for (int layer = 0; layer < kCount; ++layer) {
        if (names[static_cast<size_t>(layer)] == name) return layer;
    }
    return std::nullopt;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[static_cast<size_t>(layer)] : none;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        if (auto layer = NameToLayer(name)) mask |= 1u << *layer;
    }
    return mask;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::ResetToBuiltIn() { Names() = BuiltInNames(); }

}  // namespace engine
