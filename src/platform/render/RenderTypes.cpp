/*
 * Describes render components and materials to the reflection system by tying names in data to
 * members or accessors. Plain members are bound with Field, while state kept behind accessors,
 * such as a filter's mesh or a material's shader and values, goes through Property: its getter
 * builds a value from the object and its setter applies one to it. RegisterRenderTypes then adds
 * the types to the global registry.
 */
#include "platform/render/RenderTypes.h"

#include "platform/data/Reflection.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitive.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderEnumReflection.h"
#include "platform/render/SceneRenderSettings.h"
#include "platform/render/TextLabel3D.h"

namespace engine {
namespace {

// A material's values in data: {"name": "_Color", "value": ...}.
template <class V>
struct NamedValue {
    std::string name;
    // The braces value-initialise, so a float entry starts at 0 instead of an indeterminate value.
    V value{};
    static void Reflect(TypeBuilder<NamedValue>& type) {
        type.Field("name", &NamedValue::name).Field("value", &NamedValue::value);
    }
};

// Keeps the material's properties of one type, in the order the material lists them. Every value
// arrives as a vec4 whatever its type, so `convert` reduces it to V: a float held as {0.45, 0, 0,
// 0} becomes 0.45. V cannot be deduced from a lambda passed as a function pointer, so callers have
// to name it.
template <class V>
std::vector<NamedValue<V>> ValuesOf(const Material& material, ShaderPropertyType type, V (*convert)(glm::vec4)) {
    std::vector<NamedValue<V>> values;
    for (const MaterialProperty& property : material.Properties()) {
        if (property.type == type) values.push_back({property.name, convert(property.value)});
    }
    return values;
}

}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& type) {
    // The string is the name used in data and is independent of the member's own name, so changing
    // it cuts off data written under the old one.
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect);
}

void Light::Reflect(TypeBuilder<Light>& type) {
    type.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
    type.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("endSizeScale", &ParticleSystem::endSizeScale)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("maxParticles", &ParticleSystem::maxParticles);
}

void TextLabel3D::Reflect(TypeBuilder<TextLabel3D>& type) {
    type.Field("text", &TextLabel3D::text)
        .Field("color", &TextLabel3D::color)
        .Field("size", &TextLabel3D::size)
        .Field("anchor", &TextLabel3D::anchor)
        .Field("fontStyle", &TextLabel3D::fontStyle)
        .Field("outlineWidth", &TextLabel3D::outlineWidth)
        .Field("outlineColor", &TextLabel3D::outlineColor)
        .Field("faceCamera", &TextLabel3D::faceCamera);
}

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& type) {
    // The property's type is Ref<Mesh> while the filter's setter takes what Get returns, so the
    // two lambdas convert at this boundary.
    type.Property<Ref<Mesh>>(
        "sharedMesh", [](const MeshFilter& filter) { return Ref<Mesh>(filter.SharedMesh()); },
        [](MeshFilter& filter, const Ref<Mesh>& mesh) { filter.SetSharedMesh(mesh.Get()); });
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Property<std::vector<Ref<Material>>>(
        "sharedMaterials",
        [](const MeshRenderer& renderer) {
            // One entry per slot in the renderer's order, so an index in the list means the same
            // slot in both directions.
            std::vector<Ref<Material>> materials;
            for (Material* material : renderer.SharedMaterials()) materials.emplace_back(material);
            return materials;
        },
        [](MeshRenderer& renderer, const std::vector<Ref<Material>>& materials) {
            std::vector<Material*> raw;
            // Entries are passed on unfiltered: dropping a null here would shift the later
            // materials into the wrong slots.
            for (const Ref<Material>& material : materials) raw.push_back(material.Get());
            renderer.SetSharedMaterials(raw);
        })
        .Field("castShadows", &MeshRenderer::castShadows);
}

void Material::Reflect(TypeBuilder<Material>& type) {
    type.Property<std::string>(
            "shader", [](const Material& material) { return std::string(material.ShaderName()); },
            [](Material& material, const std::string& name) {
                // An unknown name is logged with the material's own name and the setter returns
                // normally, so one bad shader name does not raise an error to the caller.
                if (!material.SetShader(name)) Log::Error("material '{}': no shader named '{}'", material.Name(), name);
            })
        .Property<std::vector<NamedValue<Color>>>(
            "colors",
            [](const Material& material) {
                return ValuesOf<Color>(material, ShaderPropertyType::Color, [](glm::vec4 v) { return Color::FromVec4(v); });
            },
            [](Material& material, const std::vector<NamedValue<Color>>& colors) {
                // Applies entries one by one in list order: properties that are not listed are not
                // set here, and of two entries with the same name the later is set last.
                for (const auto& color : colors) material.SetColor(color.name, color.value);
            })
        .Property<std::vector<NamedValue<float>>>(
            "floats",
            [](const Material& material) {
                // A float property keeps its number in x; the other three components carry nothing
                // for it.
                return ValuesOf<float>(material, ShaderPropertyType::Float, [](glm::vec4 v) { return v.x; });
            },
            [](Material& material, const std::vector<NamedValue<float>>& floats) {
                for (const auto& value : floats) material.SetFloat(value.name, value.value);
            });
}

// Add is chosen by type at compile time, so a new authored type needs its own line here as well as
// a Reflect.
void RegisterRenderTypes() {
    auto& registry = TypeRegistry::Global();
    registry.Add<Camera>();
    registry.Add<Light>();
    registry.Add<ParticleSystem>();
    registry.Add<TextLabel3D>();
    registry.Add<MeshFilter>();
    registry.Add<MeshRenderer>();
    registry.Add<MeshPrimitive>();
    registry.Add<SceneRenderSettings>();
    registry.Add<Material>();
}

}  // namespace engine
