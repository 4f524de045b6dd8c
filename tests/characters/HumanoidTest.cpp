/*
 * Runs the humanoid template through walking, attacking and ragdoll in a world with real physics,
 * navigation and animation. The fixture registers the types and lays the floor and its navigation
 * mesh, and Spawn then loads the template and creates a character from it. The tests act through
 * the character, its animator or its ragdoll and step long enough for clips and physics to play
 * out. The last one loads a whole scene instead and looks at the character lying in it.
 */
#include <string>

#include <gtest/gtest.h>

#include "characters/AICharacterController.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/nav/NavMeshFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "types/AllTypes.h"

namespace {

/// The shipped humanoid template, on a floor with a navigation mesh built at run time.
class HumanoidTest : public engine::testing::WorldFixture {
  protected:
    HumanoidTest() {
        RegisterAllTypes();
        engine::SceneObject& floor = Create("Floor");
        // The box is 0.2 thick, so a centre at y -0.1 puts its top at 0, the height at which
        // characters are spawned.
        floor.GetTransform().SetPosition({0, -0.1f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {20, 0.2f, 20};
        engine::NavigationSystem::Of(GetWorld())
            .SetNavMesh(engine::testing::BuildFrom({engine::testing::Floor()}));
    }

    AICharacterController& Spawn(glm::vec3 position) {
        std::string error;
        auto* humanoid = engine::AssetDatabase::Of(GetWorld())
                             .Load<engine::ObjectTemplate>("characters/humanoid.template.json", error);
        EXPECT_NE(humanoid, nullptr) << error;
        // The quaternion takes w first, so this is the identity and the character starts
        // unrotated.
        engine::SceneObject* made =
            engine::Instantiation::Instantiate(GetWorld(), *humanoid, position, glm::quat(1, 0, 0, 0));
        return *made->GetComponent<AICharacterController>();
    }

    static engine::Animator& AnimatorOf(AICharacterController& character) {
        return *character.Animation()->Animator();
    }
};

TEST_F(HumanoidTest, WalksWithItsWalkClipAndStandsWithItsIdleClip) {
    AICharacterController& character = Spawn({-5, 0, 0});
    StepFrames(1);
    EXPECT_TRUE(AnimatorOf(character).IsInState("Idle"));
    ASSERT_TRUE(character.SetDestination({5, 0, 0}));
    // The way is 10 units long, so after 20 frames the character is still walking. The 4 seconds
    // further down let it arrive and stop.
    StepFrames(20);
    EXPECT_TRUE(AnimatorOf(character).IsInState("Walk"));
    EXPECT_GT(character.character->Forward().x, 0.99f) << "the model faces where it walks";
    StepSeconds(4);
    EXPECT_TRUE(character.HasReached({5, 0, 0}, 0.3f));
    EXPECT_TRUE(AnimatorOf(character).IsInState("Idle"));
}

TEST_F(HumanoidTest, TheAttackClipReportsItsHitAndGoesBackToIdle) {
    AICharacterController& character = Spawn({0, 0, 0});
    StepFrames(1);
    std::vector<std::string> calls;
    // Builds a handler that notes its name when called. The name is captured by value because it
    // is a parameter of `record` and is gone once the handler is returned; `calls` lives on in the
    // test and is captured by reference.
    const auto record = [&](const char* name) {
        return [&calls, name](engine::Object*, const engine::EventArgs&) { calls.emplace_back(name); };
    };
    character.animation->OnAttackBegin.Subscribe(record("Begin"));
    character.animation->OnAttackHit.Subscribe(record("Hit"));
    character.animation->OnAttackDone.Subscribe(record("Done"));
    // Set on the animator directly, so the three events come from playing the clip, with no target
    // or attack logic involved.
    AnimatorOf(character).SetTrigger("Attack");
    StepSeconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Begin", "Hit", "Done"}));
    EXPECT_TRUE(AnimatorOf(character).IsInState("Idle"));
}

TEST_F(HumanoidTest, ItsRagdollFallsToTheGroundAndGivesTheModelBack) {
    AICharacterController& character = Spawn({0, 0, 0});
    StepFrames(1);
    // Both parts are looked up before the ragdoll is switched on, and the same references are used
    // throughout the test.
    engine::Transform& head = *character.character->Find("Hips/Torso/Head");
    auto& torso =
        *character.character->Find("Hips/Torso")->GetSceneObject().GetComponent<engine::Rigidbody>();
    character.animation->EnableRagdoll();
    StepFrames(2);  // the parts are simulated from the next physics step; then a blow topples them
    // The push along +z and the spin about x tip the top of the torso the same way. A velocity
    // change does not depend on the mass of the part.
    torso.AddForce({0, 0, 2}, engine::ForceMode::VelocityChange);
    torso.SetAngularVelocity({4, 0, 0});
    StepSeconds(3);
    // An upright torso has an up vector with y 1. Below 0.7 it leans by more than about 45
    // degrees.
    EXPECT_LT(torso.GetTransform().Up().y, 0.7f) << "the torso toppled";
    EXPECT_LT(head.Position().y, 1.0f) << "the head came down from about 1.8";
    EXPECT_GT(head.Position().y, 0.0f) << "and rests on something, not below the floor";

    character.animation->DisableRagdoll();
    // The old path leads to the same transform again, so the parts are back in their places in the
    // model and were not replaced by copies.
    EXPECT_EQ(character.character->Find("Hips/Torso/Head"), &head);
    StepFrames(2);
    EXPECT_NEAR(head.Position().y, 1.62f, 0.1f) << "animated again, standing";
}

TEST_F(HumanoidTest, TheShowcaseSceneLoadsAndItsRagdollLiesDown) {
    std::string error;
    ASSERT_TRUE(engine::LoadProjectSettings(GetWorld(), error)) << error;
    // The index 0 loaded below refers to this list, so the list has to be set first.
    GetWorld().SetSceneList({{"Characters", "scenes/Characters.scene.json"}});
    ASSERT_TRUE(GetWorld().LoadSceneNow(0, &error)) << error;
    StepFrames(90);
    std::vector<AICharacterController*> characters;
    GetWorld().FindObjectsOfType(characters);
    ASSERT_EQ(characters.size(), 4u);
    // Relies on the ragdoll being the last character found; the name check stops the test if that
    // order changes.
    const auto* ragdoll = characters.back();
    ASSERT_EQ(ragdoll->GetSceneObject().Name(), "Ragdoll");
    // The head is found here as "Head", while on the animated model it is at "Hips/Torso/Head".
    EXPECT_LT(ragdoll->character->Find("Head")->Position().y, 1.0f);
}

}  // namespace
