/*
 * Tests a player that can be driven by two motors, one steered by the touch joystick and one by
 * mouse and keys, sharing one capsule walker. MakePlayer assembles the character, and
 * SetCurrentMotor chooses the motor by its index in the list. Input arrives as scripted lines
 * through Play, physics steps carry it through the motor to the walker, and the recorder yields
 * the distance of the last step. The final test does the same in a loaded scene.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "JoystickFixture.h"
#include "characters/ArcadeIdleCharacterMotor.h"
#include "characters/CharacterMoveWithPlatform.h"
#include "characters/FPSCharacterMotor.h"
#include "platform/data/AssetDatabase.h"
#include "types/AllTypes.h"

namespace charactertest {
namespace {

/// A player character on the floor: a capsule walker with an arcade motor and a first-person motor (the
/// arcade one first), a model child and a first-person camera child.
class PlayerMotorTest : public JoystickFixture {
  protected:
    // These refer to components inside the world, so a test that restarts the world has to make a
    // new player.
    struct Player {
        AICharacterController& character;
        ArcadeIdleCharacterMotor& arcade;
        FPSCharacterMotor& firstPerson;
        StepRecorder& steps;
        engine::Transform& model;
        engine::Transform& camera;
    };

    Player MakePlayer(glm::vec3 position = {0, kStandingHeight, 0}, glm::vec3 eulerAngles = {0, 0, 0}) {
        // Filled in by the callback below, which MakeCharacter runs before it returns; they are
        // dereferenced right after that.
        ArcadeIdleCharacterMotor* arcade = nullptr;
        FPSCharacterMotor* firstPerson = nullptr;
        StepRecorder* steps = nullptr;
        engine::Transform* model = nullptr;
        engine::Transform* camera = nullptr;
        AICharacterController& character = MakeCharacter("Player", [&](engine::SceneObject& object) {
            // Placed and turned before the motors are added, because the first-person motor takes
            // its starting pitch and yaw from the object.
            object.GetTransform().SetPosition(position);
            object.GetTransform().SetEulerAngles(eulerAngles);
            model = &Child(object, "Model");
            camera = &Child(object, "Camera");
            AddWalking(object);
            object.AddComponent<CharacterMoveWithPlatform>();
            arcade = &object.AddComponent<ArcadeIdleCharacterMotor>();
            firstPerson = &object.AddComponent<FPSCharacterMotor>();
            firstPerson->camera = camera;
            steps = &object.AddComponent<StepRecorder>();
            // The order fixes the indices used by SetCurrentMotor: 0 is the arcade motor, which is
            // active at the start, and 1 is first person.
            return std::vector<CharacterMotor*>{arcade, firstPerson};
        });
        character.character = model;
        return {character, *arcade, *firstPerson, *steps, *model, *camera};
    }

    engine::Transform& Child(engine::SceneObject& parent, const char* name) {
        engine::Transform& child = Create(name).GetTransform();
        child.SetParent(&parent.GetTransform(), false);
        return child;
    }

    static float Yaw(const engine::Transform& t) { return t.EulerAngles().y; }
    /// Euler angles read back in [0, 360); pitches compare as signed angles.
    static float Pitch(const engine::Transform& t) {
        const float x = t.LocalEulerAngles().x;
        // An angle read back as 340 becomes -20, and 280 becomes -80, so it can be compared with
        // the motor's signed pitch.
        return x >= 180 ? x - 360 : x;
    }
};

TEST_F(PlayerMotorTest, TheArcadeMotorWalksWhereTheStickPointsAndTurnsTheModelOnlyWhileItWalks) {
    AddFloor();
    TouchJoystick& stick = MakeJoystick(MakeCanvas());
    Player player = MakePlayer();
    // A yaw other than 0 shows whether a resting stick leaves the model alone or turns it back to
    // a default direction.
    player.model.SetEulerAngles({0, 30, 0});
    Steps(20);
    EXPECT_NEAR(Yaw(player.model), 30, 1e-3f) << "a stick at rest turns nothing";
    EXPECT_NEAR(player.steps.LastStep().x, 0, 1e-6f);

    // The finger goes down and one frame later is 100 pixels to the right. That is the joystick's
    // full radius, so the input becomes {1, 0}.
    Play(fmt::format("{} down 200 300\n{} move 300 300", At(), At(1)));
    Steps(10);
    EXPECT_NEAR(stick.Input().x, 1, 1e-5f);
    // A character that is not backing away walks at its moveBackwardsSpeed, 5.
    EXPECT_NEAR(player.steps.LastStep().x, 5 * kStep, 1e-5f);
    EXPECT_NEAR(player.steps.LastStep().z, 0, 1e-5f);
    EXPECT_NEAR(glm::dot(player.model.Forward(), glm::vec3(1, 0, 0)), 1, 1e-4f) << "the model faces +x";
    EXPECT_NEAR(player.character.Velocity().x, 5, 1e-3f);
}

TEST_F(PlayerMotorTest, SwitchingMotorsBackAndForthLeavesOneSubscriptionAndTheCameraWithTheFirstPersonMotor) {
    AddFloor();
    TouchJoystick& stick = MakeJoystick(MakeCanvas());
    Player player = MakePlayer();
    Steps(1);
    EXPECT_EQ(stick.onInput.ListenerCount(), 1u);
    EXPECT_FALSE(player.camera.GetSceneObject().ActiveSelf());
    // The second round would show a subscription that piles up or a camera state that is not
    // restored after the first full switch.
    for (int round = 0; round < 2; ++round) {
        player.character.SetCurrentMotor(1);
        EXPECT_EQ(stick.onInput.ListenerCount(), 0u) << "first person";
        EXPECT_TRUE(player.camera.GetSceneObject().ActiveSelf());
        // Both motors walk with this one component, so leaving the arcade motor must not leave it
        // switched off.
        EXPECT_TRUE(player.character.GetComponent<CharacterMovement>()->IsEnabled());
        player.character.SetCurrentMotor(0);
        EXPECT_EQ(stick.onInput.ListenerCount(), 1u) << "arcade again";
        EXPECT_FALSE(player.camera.GetSceneObject().ActiveSelf());
    }
    Play(fmt::format("{} down 200 300\n{} move 200 400", At(), At(1)));
    Steps(10);
    EXPECT_NEAR(player.steps.LastStep().z, 5 * kStep, 1e-5f) << "the one subscription drives the walker";
}

TEST_F(PlayerMotorTest, APlatformCarriesTheArcadeWalker) {
    // One unit thick and centred at y -0.5, the platform has its top at 0, where the floor would
    // be. No floor is added, so the platform is all the walker can stand on.
    engine::BoxCollider& platform = AddBox("Platform", {0, -0.5f, 0}, {6, 1, 6});
    Player player = MakePlayer();
    Steps(5);
    // Set by hand, so this tests being carried and not how a platform is detected.
    player.character.SetActivePlatform(&platform.GetTransform());
    for (int i = 0; i < 20; ++i) {
        // The platform moves before each step, 20 * 0.05 = 1 unit in total. The tolerance of 0.06
        // lets the walker lag by one move of 0.05.
        platform.GetTransform().Translate({0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(player.character.GetTransform().Position().x, 1, 0.06f);
    EXPECT_TRUE(player.character.GetComponent<CharacterMovement>()->Grounded());
}

TEST_F(PlayerMotorTest, FirstPersonPitchStopsAtTheClampAngleWhileYawTurnsOn) {
    AddFloor();
    Player player = MakePlayer();
    player.character.SetCurrentMotor(1);
    // 50 pixels a frame up and right: 5 units of each mouse axis, 10 degrees a step at sensitivity 100.
    Play(fmt::format("{} drag 0 0 2000 2000 40", At()));
    Steps(20);
    // Looking up is negative pitch. Eight moves of 10 degrees reach the limit of -80, so after 20
    // steps the clamp has already been holding for a while.
    EXPECT_FLOAT_EQ(player.firstPerson.Pitch(), -80);
    EXPECT_NEAR(Pitch(player.camera), -80, 1e-3f);
    Steps(20);
    EXPECT_FLOAT_EQ(player.firstPerson.Pitch(), -80) << "and stays there";
    // The drag's first frame is its press, which moves nothing: 39 moves of 10 degrees.
    EXPECT_NEAR(player.firstPerson.Yaw(), 390, 1e-2f) << "yaw is not limited";
    // The pitch goes to the camera and the yaw to the body. A pitched body would tilt the walker
    // along with the view.
    EXPECT_NEAR(Pitch(player.character.GetTransform()), 0, 1e-3f) << "the body only turns";
}

TEST_F(PlayerMotorTest, FirstPersonStartsFromTheObjectsPitchAndYawWithoutSnapping) {
    // The negative pitch is the telling case: the engine reads it back as 340, which taken as it
    // stands would lie far outside the clamp range and make the view jump.
    for (const float pitch : {-20.0f, 30.0f}) {
        RestartWorld();
        AddFloor();
        Player player = MakePlayer({0, kStandingHeight, 0}, {pitch, 45, 0});
        player.character.SetCurrentMotor(1);
        // No mouse input is played, so whatever angles appear now come from the start of the motor
        // alone.
        Steps(2);
        EXPECT_NEAR(player.firstPerson.Pitch(), pitch, 1e-3f);
        EXPECT_NEAR(Pitch(player.camera), pitch, 1e-3f);
        EXPECT_NEAR(Yaw(player.character.GetTransform()), 45, 1e-3f);
    }
}

TEST_F(PlayerMotorTest, FirstPersonKeysWalkInTheDirectionTheBodyFaces) {
    AddFloor();
    Player player = MakePlayer({0, kStandingHeight, 0}, {0, 90, 0});
    player.character.SetCurrentMotor(1);
    Steps(5);
    // D walks to the right, so the direction depends on the body's yaw, and a walker moving along
    // world axes would end up on +x instead.
    Play(fmt::format("{} key D", At()));
    Steps(5);
    // The character's moveSpeed, 8; "right" of a body turned 90 degrees is -z.
    EXPECT_NEAR(player.steps.LastStep().z, -8 * kStep, 1e-5f);
    EXPECT_NEAR(player.steps.LastStep().x, 0, 1e-5f);
}

TEST_F(PlayerMotorTest, TheJoystickSceneWalksItsPlayerWhereTheFingerDrags) {
    RegisterAllTypes();
    std::string error;
    // Settings are loaded before the scene, and the scene list before the load by index 0.
    ASSERT_TRUE(engine::LoadProjectSettings(GetWorld(), error)) << error;
    GetWorld().SetSceneList({{"Joystick", "scenes/Joystick.scene.json"}});
    ASSERT_TRUE(GetWorld().LoadSceneNow(0, &error)) << error;
    StepFrames(10);
    AICharacterController* player = GetWorld().FindObjectOfType<AICharacterController>();
    ASSERT_NE(player, nullptr);
    // Measured after ten frames, so any settling of the player at the start is not counted as
    // walking.
    const glm::vec3 start = player->GetTransform().Position();
    // The finger moves 80 pixels right and 90 up, about 120 in all. The input still has a length
    // of 1 at the end, because the stick limits it.
    Play(fmt::format("{} down 170 240\n{} move 250 330", At(), At(1)));
    StepFrames(40);
    const glm::vec3 walked = player->GetTransform().Position() - start;
    EXPECT_GT(walked.x, 0.5f) << "right on the screen";
    EXPECT_GT(walked.z, 0.5f) << "up on the screen";
    EXPECT_NEAR(walked.y, 0, 0.01f) << "on the ground";
    const TouchJoystick* stick = TouchJoystick::Instance();
    ASSERT_NE(stick, nullptr);
    // The script does not lift the finger, so the stick is still held and its graphic must be
    // showing.
    EXPECT_TRUE(stick->joystick->GetSceneObject().ActiveInHierarchy());
    EXPECT_NEAR(glm::length(stick->Input()), 1, 1e-4f);
}

}  // namespace
}  // namespace charactertest
