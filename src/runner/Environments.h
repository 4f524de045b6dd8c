#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/data/EnumReflection.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/data/Reflection.h"
#include "platform/object/Color.h"
#include "platform/object/DataAsset.h"
#include "platform/object/Ref.h"
#include "platform/render/Material.h"

/// The looks a level can have, as bit flags: a level with several bits set takes several looks.
enum class Backgrounds : int32_t {
    None = 0,
    Building1 = 1,
    Building2 = 2,
    Water1 = 4,
    Water2 = 8,
    Mountains1 = 16,
    Mountains2 = 32,
    Circus1 = 64,
    Velmor = 128,
    WaterVideo = 256,
};

template <>
struct engine::EnumReflection<Backgrounds> {
    static constexpr bool flags = true;
    static constexpr std::array members{EnumMember<Backgrounds>{Backgrounds::None, "None"},
                                        EnumMember<Backgrounds>{Backgrounds::Building1, "Building1"},
                                        EnumMember<Backgrounds>{Backgrounds::Building2, "Building2"},
                                        EnumMember<Backgrounds>{Backgrounds::Water1, "Water1"},
                                        EnumMember<Backgrounds>{Backgrounds::Water2, "Water2"},
                                        EnumMember<Backgrounds>{Backgrounds::Mountains1, "Mountains1"},
                                        EnumMember<Backgrounds>{Backgrounds::Mountains2, "Mountains2"},
                                        EnumMember<Backgrounds>{Backgrounds::Circus1, "Circus1"},
                                        EnumMember<Backgrounds>{Backgrounds::Velmor, "Velmor"},
                                        EnumMember<Backgrounds>{Backgrounds::WaterVideo, "WaterVideo"}};
};

/// Every bit of `look` is also set in `selection`; a look of None is part of every selection.
constexpr bool HasAllBits(Backgrounds selection, Backgrounds look) {
    const auto lookBits = static_cast<int32_t>(look);
    return (static_cast<int32_t>(selection) & lookBits) == lookBits;
}

namespace Korvath {

/// How the ambient light of a look is given. Only the flat mode carries a colour of its own (the colour from
/// above); the others keep the scene's hemisphere colours.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

}  // namespace Korvath

template <>
struct engine::EnumReflection<Korvath::AmbientMode> {
    using Mode = Korvath::AmbientMode;
    static constexpr std::array members{
        EnumMember<Mode>{Mode::Skybox, "Skybox"}, EnumMember<Mode>{Mode::Trilight, "Trilight"},
        EnumMember<Mode>{Mode::Flat, "Flat"}, EnumMember<Mode>{Mode::Custom, "Custom"}};
};

namespace Korvath {

struct Fog {
    bool fog = false;
    /// The fog's density, despite the name.
    float fogDistance = 0;
    engine::Color fogColor{0, 0, 0, 0};

    static void Reflect(engine::TypeBuilder<Fog>& type);
};

struct CameraBackground {
    bool sameColorAsFog = true;
    engine::Color cameraColor{0, 0, 0, 0};

    static void Reflect(engine::TypeBuilder<CameraBackground>& type);
};

/// The road's own look for this environment; kept with the look's data, applied by nothing yet.
struct RunnerPath {
    engine::Ref<engine::ObjectTemplate> pathPrefab;
    engine::Ref<engine::Material> pathMaterial;

    static void Reflect(engine::TypeBuilder<RunnerPath>& type);
};

struct EnvLighting {
    AmbientMode ambientMode = AmbientMode::Skybox;
    engine::Color ambientColor{0, 0, 0, 0};
    float intensityMultiplier = 1;

    static void Reflect(engine::TypeBuilder<EnvLighting>& type);
};

/// A band of fog standing over the ground, made from its own template.
struct VerticalFog {
    bool verticalFog = false;
    engine::Ref<engine::ObjectTemplate> vFogPrefab;
    float vFogItensity = 0;
    float vFogHeight = 0;
    engine::Color fogColor{0, 0, 0, 0};

    static void Reflect(engine::TypeBuilder<VerticalFog>& type);
};

/// One look: its backdrop scenery and its fog, sky and light.
struct Environment {
    Backgrounds environmentID = Backgrounds::None;
    engine::Ref<engine::ObjectTemplate> environmentPrefab;
    Fog fog;
    CameraBackground camera;
    RunnerPath path;
    EnvLighting lighting;
    VerticalFog verticalFog;

    static void Reflect(engine::TypeBuilder<Environment>& type);
};

/// The looks of the game, one record each.
class Environments : public engine::DataAsset {
  public:
    std::vector<Environment> environments;

    static void Reflect(engine::TypeBuilder<Environments>& type) {
        type.Field("environments", &Environments::environments);
    }
};

}  // namespace Korvath
