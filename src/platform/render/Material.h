#pragma once

#include "platform/data/Reflection.h"

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/object/Color.h"
#include "platform/object/DataAsset.h"
#include "platform/object/Ref.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/Texture.h"

namespace engine {

/// A value set on a material.
struct MaterialProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    /// Colours as rgba, floats in x.
    glm::vec4 value{0};
    Ref<Texture> texture;
};

/// A built-in shader and the values it draws with. Any name may be set; a name the shader declares and the
/// material leaves unset reads as the shader's default. "_BaseColor" is another name for "_Color".
class Material : public DataAsset {
public:
    /// The authored fields, for scene and asset files.
    static void Reflect(TypeBuilder<Material>& type);

    const ShaderInfo& Shader() const { return *shader_; }
    std::string_view ShaderName() const { return shader_->name; }
    /// False (logged, shader unchanged) for a name that is not a built-in shader.
    bool SetShader(std::string_view name);

    void SetColor(std::string_view name, Color color);
    /// The set value, else the shader's default, else transparent black.
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, glm::vec4 value);
    glm::vec4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* texture);
    Texture* GetTexture(std::string_view name) const;
    /// Set on this material or declared by its shader.
    bool HasProperty(std::string_view name) const;

    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color color) { SetColor("_Color", color); }

    /// What a draw with this material uses for a property of its shader.
    glm::vec4 ValueFor(const ShaderProperty& property) const;
    const std::vector<MaterialProperty>& Properties() const { return properties_; }
    /// Takes the shader and every value of `other` (not its name).
    void CopyFrom(const Material& other);

private:
    MaterialProperty& Slot(std::string_view name, ShaderPropertyType type);
    const MaterialProperty* Find(std::string_view name) const;
    glm::vec4 Read(std::string_view name) const;

    const ShaderInfo* shader_ = &Shaders::Default();
    std::vector<MaterialProperty> properties_;
};

}  // namespace engine
