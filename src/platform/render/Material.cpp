/*
 * Stores property values by name on top of a shader that declares the defaults. Setters go through
 * Slot, which finds or appends an entry; value getters use the stored entry first and then the
 * shader's default, while GetTexture gives null for an unset name. Slot and Find both pass names
 * through Canonical, so either spelling of the main colour reaches one entry.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace engine {
namespace {

// Materials written for either of the game's pipelines set the main colour under one of two names.
std::string_view Canonical(std::string_view name) { return name == "_BaseColor" ? "_Color" : name; }

// Compares the name as given, so callers holding a caller's spelling apply Canonical first. The
// result points into the shader's own list.
const ShaderProperty* Declared(const ShaderInfo& shader, std::string_view name) {
    const auto found = std::find_if(shader.properties.begin(), shader.properties.end(),
                                    [name](const ShaderProperty& property) { return property.name == name; });
    return found != shader.properties.end() ? &*found : nullptr;
}

}  // namespace

// An unknown name leaves the current shader in place. Stored properties survive a change of
// shader, including those the new one does not declare.
bool Material::SetShader(std::string_view name) {
    const ShaderInfo* shader = Shaders::Find(name);
    if (shader == nullptr) {
        Log::Error("material '{}': there is no shader '{}'", Name(), name);
        return false;
    }
    shader_ = shader;
    return true;
}

void Material::SetColor(std::string_view name, Color color) {
    Slot(name, ShaderPropertyType::Color).value = color.ToVec4();
}

Color Material::GetColor(std::string_view name) const { return Color::FromVec4(Read(name)); }

void Material::SetFloat(std::string_view name, float value) {
    // All numeric kinds share one vec4, so a float sits in x, where GetFloat reads it.
    Slot(name, ShaderPropertyType::Float).value = {value, 0, 0, 0};
}

float Material::GetFloat(std::string_view name) const { return Read(name).x; }

void Material::SetVector(std::string_view name, glm::vec4 value) {
    Slot(name, ShaderPropertyType::Vector).value = value;
}

glm::vec4 Material::GetVector(std::string_view name) const { return Read(name); }

void Material::SetTexture(std::string_view name, Texture* texture) {
    Slot(name, ShaderPropertyType::Texture).texture = texture;
}

Texture* Material::GetTexture(std::string_view name) const {
    const MaterialProperty* property = Find(name);
    return property != nullptr ? property->texture.Get() : nullptr;
}

bool Material::HasProperty(std::string_view name) const {
    // A property that was set counts even when the shader does not declare it.
    return Find(name) != nullptr || Declared(*shader_, Canonical(name)) != nullptr;
}

glm::vec4 Material::ValueFor(const ShaderProperty& property) const {
    const MaterialProperty* set = Find(property.name);
    return set != nullptr ? set->value : property.defaultValue;
}

void Material::CopyFrom(const Material& other) {
    shader_ = other.shader_;
    // Replaces the whole list, so values set only on this material are dropped. The name is not
    // copied.
    properties_ = other.properties_;
}

MaterialProperty& Material::Slot(std::string_view name, ShaderPropertyType type) {
    if (const MaterialProperty* found = Find(name)) {
        auto& slot = const_cast<MaterialProperty&>(*found);  // Find only reads; the property is this material's
        // The latest setter decides the type of an existing entry.
        slot.type = type;
        return slot;
    }
    // Appending can move the vector's storage, so a reference from an earlier Slot call must not
    // be kept across this one.
    properties_.push_back({std::string(Canonical(name)), type, {0, 0, 0, 0}, {}});
    return properties_.back();
}

const MaterialProperty* Material::Find(std::string_view name) const {
    name = Canonical(name);
    const auto found = std::find_if(properties_.begin(), properties_.end(),
                                    [name](const MaterialProperty& property) { return property.name == name; });
    return found != properties_.end() ? &*found : nullptr;
}

glm::vec4 Material::Read(std::string_view name) const {
    if (const MaterialProperty* set = Find(name)) return set->value;
    const ShaderProperty* declared = Declared(*shader_, Canonical(name));
    // A name neither set nor declared reads as zeros, so GetFloat gives 0 for it without an error.
    return declared != nullptr ? declared->defaultValue : glm::vec4(0);
}

}  // namespace engine
