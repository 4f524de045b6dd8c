/*
 * Checks the part of a character that is independent of how it moves: choosing the current motor,
 * forwarding requests to it, and riding on platforms. Fake motors stand in for real ones; they
 * report a velocity set by the test and record the look and move requests that reach them. The
 * first frame after creation enables the motor at index 0, so tests step once before they rely on
 * it.
 */
#include <gtest/gtest.h>

#include "characters/CharacterFixture.h"
#include "characters/CharacterMoveWithPlatform.h"

namespace charactertest {
namespace {

class CharacterBaseTest : public CharacterFixture {
  protected:
    // Creates a walker with two motors and hands them back through the reference parameters. `a`
    // gets index 0 and `b` index 1, the order in which the lambda returns them.
    AICharacterController& MakeWithMotors(FakeMotor*& a, FakeMotor*& b) {
        return MakeCharacter("Walker", [&](engine::SceneObject& object) {
            a = &object.AddComponent<FakeMotor>();
            b = &object.AddComponent<FakeMotor>();
            return std::vector<CharacterMotor*>{a, b};
        });
    }
};

TEST_F(CharacterBaseTest, OnlyTheFirstMotorRunsFromTheFirstFrameAndSwitchingKeepsOneEnabled) {
    FakeMotor* a = nullptr;
    FakeMotor* b = nullptr;
    AICharacterController& character = MakeWithMotors(a, b);
    EXPECT_FALSE(a->IsEnabled());
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_NE(character.stateMachine(), nullptr) << "a machine is added when the object has none";

    StepFrames(1);
    EXPECT_TRUE(a->IsEnabled());
    EXPECT_FALSE(b->IsEnabled());

    EXPECT_TRUE(character.SetCurrentMotor(1));
    EXPECT_FALSE(a->IsEnabled());
    EXPECT_TRUE(b->IsEnabled());
    // Selecting the current motor again must succeed and leave it enabled; a switch that disabled
    // the old motor last would turn it off here.
    EXPECT_TRUE(character.SetCurrentMotor(1));
    EXPECT_TRUE(b->IsEnabled());

    // With two motors the valid indices are 0 and 1. A refused index is logged and leaves the
    // current motor as it was.
    EXPECT_FALSE(character.SetCurrentMotor(2));
    EXPECT_TRUE(log_.Contains("Invalid motor index"));
    EXPECT_EQ(character.CurrentMotor(), b);
    EXPECT_TRUE(b->IsEnabled());
}

TEST_F(CharacterBaseTest, RequestsGoToTheCurrentMotorAndFailWithoutALiveOne) {
    FakeMotor* a = nullptr;
    FakeMotor* b = nullptr;
    AICharacterController& character = MakeWithMotors(a, b);
    StepFrames(1);
    a->reported = {0, 0, 2};
    EXPECT_EQ(character.Velocity(), glm::vec3(0, 0, 2));
    EXPECT_TRUE(character.IsMoving());
    EXPECT_FLOAT_EQ(character.CurrentSpeed(), 2);
    EXPECT_TRUE(character.MovePosition({1, 0, 0}));
    // The fake motor overrides `MovePosition` but not `SetDestination`, so this request ends in
    // the base class, which refuses it.
    EXPECT_FALSE(character.SetDestination({1, 0, 0})) << "the base motor cannot walk anywhere";

    // The second motor is still alive, yet the character does not fall back to it: speed reads as
    // zero and requests return false until a motor is chosen.
    GetWorld().DestroyImmediate(*a);
    EXPECT_EQ(character.Velocity(), glm::vec3(0));
    EXPECT_FALSE(character.IsMoving());
    EXPECT_FALSE(character.MovePosition({2, 0, 0}));
    EXPECT_FALSE(character.LookAt(glm::vec3(1, 0, 0)));
    EXPECT_FALSE(character.Stop());
}

TEST_F(CharacterBaseTest, LookAtATargetGivesTheDirectionFromTheModelAndAGoneTargetGivesNone) {
    FakeMotor* a = nullptr;
    FakeMotor* b = nullptr;
    AICharacterController& character = MakeWithMotors(a, b);
    StepFrames(1);
    engine::SceneObject& target = Create("Target");
    target.GetTransform().SetPosition({3, 0, 4});
    character.GetTransform().SetPosition({1, 0, 0});

    EXPECT_TRUE(character.LookAt(&target.GetTransform()));
    // The handle is taken before the target is destroyed, so that it can report the loss. A raw
    // pointer kept across the destruction would dangle.
    engine::Ref<engine::Transform> gone(&target.GetTransform());
    GetWorld().DestroyImmediate(target);
    EXPECT_TRUE(character.LookAt(gone.Get()));
    // The first look is target minus character, (3, 0, 4) - (1, 0, 0) = (2, 0, 4). The second
    // comes from the null target and reaches the motor as a zero vector, which stands for no
    // direction.
    EXPECT_EQ(a->looks, (std::vector<glm::vec3>{{2, 0, 4}, {0, 0, 0}}));

    // From (1, 0, 0) to (4, 0, 4) the offsets are 3 and 4, so the distance is exactly 5.
    EXPECT_TRUE(character.HasReached({4, 0, 4}, 5)) << "exactly the distance counts as reached";
    EXPECT_FALSE(character.HasReached({4, 0, 4}, 4.99f));
}

// Makes life a plain flag, so a test can end it without any health logic.
class MortalCharacter : public AICharacterController {
  public:
    bool alive = true;
    bool IsAlive() const override { return alive; }
};

TEST_F(CharacterBaseTest, ACharacterThatIsNotAliveHasNoSpeedWhateverItsMotorReports) {
    // Assembled by hand because `MakeCharacter` adds a plain `AICharacterController`. The object
    // is kept inactive until the motor is in the list, as there.
    engine::SceneObject& object = Create("Mortal");
    object.SetActive(false);
    auto& motor = object.AddComponent<FakeMotor>();
    auto& character = object.AddComponent<MortalCharacter>();
    character.motors.emplace_back(&motor);
    object.SetActive(true);
    StepFrames(1);
    motor.reported = {3, 0, 4};
    EXPECT_FLOAT_EQ(character.CurrentSpeed(), 5);
    // The motor goes on reporting (3, 0, 4), length 5, so the zero can come only from the
    // character's own check.
    character.alive = false;
    EXPECT_FLOAT_EQ(character.CurrentSpeed(), 0);
}

TEST_F(CharacterBaseTest, APlatformCarriesTheCharacterButNotForTinyMoves) {
    engine::SceneObject& platform = Create("Platform");
    FakeMotor* motor = nullptr;
    AICharacterController& character = MakeCharacter("Rider", [&](engine::SceneObject& object) {
        object.AddComponent<CharacterMoveWithPlatform>();
        motor = &object.AddComponent<FakeMotor>();
        return std::vector<CharacterMotor*>{motor};
    });
    character.GetTransform().SetPosition({1, 0, 0});
    StepFrames(1);
    character.SetActivePlatform(&platform.GetTransform());
    EXPECT_EQ(character.ActivePlatform(), &platform.GetTransform());
    StepFrames(1);
    EXPECT_TRUE(motor->moves.empty()) << "a new platform starts from where the character stands";

    // The character stood at (1, 0, 0) relative to a platform at the origin, so moving the
    // platform by 2 along z carries it to (1, 0, 2).
    platform.GetTransform().SetPosition({0, 0, 2});
    StepFrames(1);
    ASSERT_EQ(motor->moves.size(), 1u);
    EXPECT_EQ(motor->moves[0], glm::vec3(1, 0, 2));

    platform.GetTransform().SetPosition({0, 0, 2.0005f});
    StepFrames(1);
    EXPECT_EQ(motor->moves.size(), 1u) << "a carried point that moved under 0.001 moves nothing";
    // The two small moves add up to about 0.001, but each is measured from the point remembered in
    // the frame before, so each counts as 0.0005 and stays under the limit.
    platform.GetTransform().SetPosition({0, 0, 2.001f});
    StepFrames(1);
    EXPECT_EQ(motor->moves.size(), 1u) << "the remembered point was refreshed, so this step is small as well";
}

}  // namespace
}  // namespace charactertest
