/*
 * Checks how sensors of different kinds see each other through trigger colliders, and how they
 * resize their own volume. A sensor is a sphere trigger plus a controller whose kind is fixed at
 * construction. A watching sensor turns its trigger events into short strings in the fixture's
 * list, which the tests compare with the bodies held by Others(). Physics has to step before an
 * arrival is reported, so the tests run a frame and clear the list before the part they measure.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "characters/CharacterTriggerController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/WorldFixture.h"
#include "types/AllTypes.h"

namespace {

class CharacterTriggerTest : public engine::testing::WorldFixture {
  protected:
    /// A detect sensor at the origin whose events are written as "<Enter|Exit> <body>".
    CharacterTriggerController& Watched() {
        // With a radius of 2 the sensor fully covers the bodies used below: one centred 0.5 away
        // with a radius of 0.5 reaches out to 1.
        CharacterTriggerController& detect = MakeSensor("Detect", CharacterTriggerType::Detect, {0, 0, 0}, 2);
        detect.OnTrigger.Subscribe([this](engine::Object*, const CharacterTriggerEventArgs& args) {
            events.push_back(fmt::format("{} {}",
                                         args.eventType == TriggerEventType::Enter ? "Enter" : "Exit",
                                         args.other->GetSceneObject().Name()));
        });
        return detect;
    }

    // Defined further down because it creates a TypedSensor, which is declared after this fixture.
    CharacterTriggerController& MakeSensor(const char* name, CharacterTriggerType type, glm::vec3 position,
                                           float radius);

    std::vector<std::string> events;
};

/// Sensors get their kind before their creation step, as the scene would author it.
class TypedSensor : public CharacterTriggerController {
  public:
    // AddComponent passes the type on to this constructor, so the kind is known as soon as the
    // component exists.
    explicit TypedSensor(CharacterTriggerType type) { triggerType = type; }
};

CharacterTriggerController& CharacterTriggerTest::MakeSensor(const char* name, CharacterTriggerType type,
                                                             glm::vec3 position, float radius) {
    engine::SceneObject& object = Create(name);
    object.GetTransform().SetPosition(position);
    // The collider goes on first, so the sensor finds its volume already there, set up as a
    // trigger with its final radius.
    auto& volume = object.AddComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = radius;
    return object.AddComponent<TypedSensor>(type);
}

TEST_F(CharacterTriggerTest, ABodyInsideIsReportedEveryPhysicsStepAndListedOnce) {
    CharacterTriggerController& detect = Watched();
    MakeSensor("Body", CharacterTriggerType::Body, {0.5f, 0, 0}, 0.5f);
    engine::SceneObject& rock = Create("Rock");
    // The box sits at the origin, inside the watched range, so it is the missing sensor and not
    // the distance that keeps it out of the events.
    rock.AddComponent<engine::BoxCollider>();  // no body sensor: neither reported nor listed

    GetWorld().Frame(0.02f);  // the sensor starts, and its first step reports the body arriving
    events.clear();
    GetWorld().Frame(0.06f);  // three physics steps
    // The report repeats per step, 0.06 / 0.02 = 3 times, while the list below still holds the
    // body once.
    EXPECT_EQ(events, (std::vector<std::string>{"Enter Body", "Enter Body", "Enter Body"}));
    ASSERT_EQ(detect.Others().size(), 1u);
    EXPECT_EQ(detect.Others()[0]->GetSceneObject().Name(), "Body");
}

// The physics reports a leave for a collider that is switched off or destroyed, so both bodies leave exactly
// once, and the bodies listed after them stay.
TEST_F(CharacterTriggerTest, DeactivatedAndDestroyedBodiesLeaveOnce) {
    CharacterTriggerController& detect = Watched();
    CharacterTriggerController& first = MakeSensor("First", CharacterTriggerType::Body, {0.5f, 0, 0}, 0.5f);
    CharacterTriggerController& second =
        MakeSensor("Second", CharacterTriggerType::Body, {-0.5f, 0, 0}, 0.5f);
    CharacterTriggerController& third = MakeSensor("Third", CharacterTriggerType::Body, {0, 0, 0.5f}, 0.5f);
    GetWorld().Frame(0.02f);
    ASSERT_EQ(detect.Others().size(), 3u);
    events.clear();

    first.GetSceneObject().SetActive(false);
    // After this the reference `second` must not be used. The checks below find that body by the
    // name stored in the events.
    GetWorld().DestroyImmediate(second.GetSceneObject());
    StepFrames(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Exit First"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Exit Second"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Exit Third"), 0);
    ASSERT_EQ(detect.Others().size(), 1u);
    // Compares the collider itself, so the entry that stays is the third body's and not a leftover
    // of one that left.
    EXPECT_EQ(detect.Others()[0].Get(), third.GetComponent<engine::Collider>());
}

TEST_F(CharacterTriggerTest, ADisabledSensorReportsItsBodiesAsLeaving) {
    CharacterTriggerController& detect = Watched();
    MakeSensor("Body", CharacterTriggerType::Body, {0.5f, 0, 0}, 0.5f);
    GetWorld().Frame(0.02f);
    events.clear();
    detect.SetEnabled(false);
    // No frame runs between the switch and this check: the exit is raised inside SetEnabled, which
    // also empties the list.
    EXPECT_EQ(events, (std::vector<std::string>{"Exit Body"}));
    EXPECT_TRUE(detect.Others().empty());
    GetWorld().Frame(0.02f);
    EXPECT_EQ(events.size(), 1u) << "a disabled sensor reports nothing";
}

TEST_F(CharacterTriggerTest, ResizingAsksForAShapeThatHasTheMeasure) {
    RegisterAllTypes();  // the error names the volume's registered type
    CharacterTriggerController& sphere = MakeSensor("Sphere", CharacterTriggerType::Range, {0, 0, 0}, 1);
    EXPECT_TRUE(sphere.SetRadius(3));
    EXPECT_FLOAT_EQ(sphere.GetRadius(), 3);
    EXPECT_TRUE(sphere.SetCenter({0, 1, 0}));
    EXPECT_EQ(sphere.GetComponent<engine::SphereCollider>()->center, glm::vec3(0, 1, 0));
    // A sphere has a radius and a centre but no box size, so this call returns false and logs the
    // type it could not resize.
    EXPECT_FALSE(sphere.SetSize({1, 1, 1}));
    EXPECT_TRUE(log_.Contains("Unsupported collider type: SphereCollider"));
}

}  // namespace
