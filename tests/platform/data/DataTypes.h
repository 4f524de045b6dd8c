/*
 * Supplies the data tests with components and an asset whose static Reflect functions list the
 * names that JSON files may use. Door records its calls, so a test can tell which instance an
 * event reached, and Probe logs its steps to a list shared by all its instances. RegisterTypes has
 * to run before a file naming one of the registered types is read, which the fixture's constructor
 * takes care of.
 */
#pragma once

// Small authored types that exercise every field kind the loader knows.
#include <array>
#include <string>
#include <vector>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/DataAsset.h"

namespace datatest {

enum class Mood { Calm, Angry, Sleepy };
// The values other than None are separate bits, so a sum stands for one combination only: Player
// and Roller give 1 + 4 = 5.
enum class Actors : unsigned { None = 0, Player = 1, Enemy = 2, Roller = 4 };

}  // namespace datatest

// Stands outside datatest because a specialization belongs in a namespace enclosing its template,
// and comes before Everything, which uses the enum as a field.
template <>
struct engine::EnumReflection<datatest::Mood> {
    // BadFilesTest expects these names in this order in the EnumOutOfRange message, so a change
    // here needs one there.
    static constexpr std::array members{EnumMember<datatest::Mood>{datatest::Mood::Calm, "Calm"},
                                        EnumMember<datatest::Mood>{datatest::Mood::Angry, "Angry"},
                                        EnumMember<datatest::Mood>{datatest::Mood::Sleepy, "Sleepy"}};
};

template <>
struct engine::EnumReflection<datatest::Actors> {
    // Lets a file give a list of names, such as ["Player", "Roller"]. Mood has no such line and is
    // given as one name.
    static constexpr bool flags = true;
    static constexpr std::array members{EnumMember<datatest::Actors>{datatest::Actors::None, "None"},
                                        EnumMember<datatest::Actors>{datatest::Actors::Player, "Player"},
                                        EnumMember<datatest::Actors>{datatest::Actors::Enemy, "Enemy"},
                                        EnumMember<datatest::Actors>{datatest::Actors::Roller, "Roller"}};
};

namespace datatest {

// Neither a component nor an asset, and not registered by RegisterTypes; it is read as a nested
// JSON object inside the fields of Everything.
struct Offset {
    float amount = 0;
    glm::vec2 range{0, 1};
    static void Reflect(engine::TypeBuilder<Offset>& type) {
        type.Field("amount", &Offset::amount).Field("range", &Offset::range);
    }
};

// Files refer to a palette by its path, and copies of an object share the loaded instance.
class Palette : public engine::DataAsset {
public:
    // A file may give a hex string or a list of numbers; "#FF8000" has a green part of 128 / 255.
    engine::Color main;
    std::vector<engine::Color> extra;
    static void Reflect(engine::TypeBuilder<Palette>& type) {
        type.Field("main", &Palette::main).Field("extra", &Palette::extra);
    }
};

class Door : public engine::Component {
public:
    // Listed in Reflect, so a copied door starts from the count of its original and not from 0.
    int opened = 0;
    float weight = 1;
    // Not listed in Reflect, so a file cannot set it and copying through the declared fields does
    // not carry it over.
    float lastAmount = 0;
    void Open() { ++opened; }
    void OpenBy(float amount) {
        ++opened;
        lastAmount = amount;
    }
    // The range on weight is checked as a file is read, so 1e7 is refused there, while an
    // assignment in code is not checked. Only methods listed here can be named by an event in a
    // file.
    static void Reflect(engine::TypeBuilder<Door>& type) {
        type.Field("opened", &Door::opened)
            .Field("weight", &Door::weight, engine::FieldRange<float>{0.5f, 100})
            .Method("Open", &Door::Open)
            .Method("OpenBy", &Door::OpenBy);
    }
};

class Everything : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    uint32_t big = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Mood mood = Mood::Calm;
    Actors actors = Actors::None;
    glm::vec2 size2{0};
    glm::vec3 position{0};
    glm::vec4 tint4{0};
    // The glm constructor takes w first, so this is the identity rotation. A file gives three
    // angles in degrees instead.
    glm::quat turn{1, 0, 0, 0};
    engine::Color color;
    // In a file, references to objects and components are id numbers from that same file; the
    // palette reference below is a path.
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::Transform> transform;
    engine::Ref<Door> door;
    engine::Ref<Palette> palette;
    std::vector<engine::Ref<engine::SceneObject>> objects;
    std::array<int, 3> triple{};
    std::vector<Offset> offsets;
    Offset single;
    engine::AuthoredEvent onDone;

    // A member missing from this list could not be set from a file, which would be refused with a
    // "has no field" error.
    static void Reflect(engine::TypeBuilder<Everything>& type) {
        type.Field("flag", &Everything::flag)
            .Field("count", &Everything::count)
            .Field("big", &Everything::big)
            .Field("speed", &Everything::speed)
            .Field("precise", &Everything::precise)
            .Field("label", &Everything::label)
            .Field("mood", &Everything::mood)
            .Field("actors", &Everything::actors)
            .Field("size2", &Everything::size2)
            .Field("position", &Everything::position)
            .Field("tint4", &Everything::tint4)
            .Field("turn", &Everything::turn)
            .Field("color", &Everything::color)
            .Field("object", &Everything::object)
            .Field("transform", &Everything::transform)
            .Field("door", &Everything::door)
            .Field("palette", &Everything::palette)
            .Field("objects", &Everything::objects)
            .Field("triple", &Everything::triple)
            .Field("offsets", &Everything::offsets)
            .Field("single", &Everything::single)
            .Field("onDone", &Everything::onDone);
    }
};

class Base : public engine::Component {
public:
    float health = 10;
    void Heal() { health += 1; }
    static void Reflect(engine::TypeBuilder<Base>& type) {
        type.Field("health", &Base::health).Method("Heal", &Base::Heal);
    }
};

class Derived : public Base {
public:
    int armour = 0;
    // Naming the base makes health and Heal reachable through Derived, so a file can set both
    // fields on one component.
    static void Reflect(engine::TypeBuilder<Derived>& type) { type.Base<Base>().Field("armour", &Derived::armour); }
};

/// Writes its creation and enable steps to one shared list.
class Probe : public engine::Component {
public:
    // Static, so entries outlive a test; clear it just before the steps that are to be compared.
    inline static std::vector<std::string> steps;

protected:
    void Awake() override { steps.push_back(Name() + ".Awake"); }
    void OnEnable() override { steps.push_back(Name() + ".OnEnable"); }
};

void RegisterTypes();

}  // namespace datatest

