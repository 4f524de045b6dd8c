#include <gtest/gtest.h>

#include "characters/CharacterAnimationController.h"
#include "combat/RagdollActivator.h"
#include "combat/RagdollController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/WorldFixture.h"

namespace {

class RagdollTest : public engine::testing::WorldFixture {
  protected:
    /// A limb with a solid box and a body, under `parent`.
    engine::Rigidbody& Limb(const char* name, engine::SceneObject& parent, glm::vec3 position) {
        engine::SceneObject& limb = Create(name);
        limb.GetTransform().SetParent(&parent.GetTransform(), false);
        limb.GetTransform().SetLocalPosition(position);
        limb.AddComponent<engine::BoxCollider>().size = glm::vec3(0.3f);
        return limb.AddComponent<engine::Rigidbody>();
    }
};

TEST_F(RagdollTest, TheAnimationComponentHandsTheModelsBodiesToPhysicsAndBack) {
    engine::SceneObject& model = Create("Model");
    model.SetActive(false);
    engine::Rigidbody& hips = Limb("Hips", model, {0, 3, 0});
    engine::Rigidbody& head = Limb("Head", hips.GetSceneObject(), {0, 1, 0});
    model.AddComponent<engine::Animator>();
    auto& animation = model.AddComponent<CharacterAnimationController>();
    auto& ragdoll = model.AddComponent<RagdollController>();
    model.SetActive(true);
    EXPECT_EQ(ragdoll.Rigidbodies().size(), 2u);
    EXPECT_TRUE(hips.isKinematic);
    EXPECT_FALSE(head.GetComponent<engine::Collider>()->IsEnabled()) << "the model starts animated";

    animation.EnableRagdoll();
    EXPECT_FALSE(animation.Animator()->IsEnabled());
    EXPECT_FALSE(hips.isKinematic);
    EXPECT_TRUE(head.GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_EQ(head.GetTransform().Parent(), &model.GetTransform()) << "simulated parts hang under the model";
    EXPECT_EQ(head.GetTransform().Position(), glm::vec3(0, 4, 0));
    StepSeconds(0.3);
    EXPECT_LT(hips.GetTransform().Position().y, 3) << "simulated bodies fall";
    EXPECT_NEAR(hips.GetTransform().Position().y + 1, head.GetTransform().Position().y, 1e-3)
        << "the head falls with the hips, not twice as fast through its parent";

    animation.DisableRagdoll();
    EXPECT_TRUE(hips.isKinematic);
    EXPECT_EQ(head.GetTransform().Parent(), &hips.GetTransform());
    EXPECT_EQ(head.GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(animation.Animator()->IsEnabled());
}

TEST_F(RagdollTest, ActivatingSwapsInThePosedCopyAndThrowsItOnce) {
    engine::SceneObject& character = Create("Character");
    character.SetActive(false);
    engine::SceneObject& animated = Create("Animated");
    animated.GetTransform().SetParent(&character.GetTransform(), false);
    engine::SceneObject& arm = Create("Arm");
    arm.GetTransform().SetParent(&animated.GetTransform(), false);
    arm.GetTransform().SetLocalPositionAndRotation({0.4f, 1, 0},
                                                   glm::quat(glm::radians(glm::vec3(0, 0, 45))));
    engine::SceneObject& copy = Create("Ragdoll");
    copy.GetTransform().SetParent(&character.GetTransform(), false);
    copy.SetActive(false);
    engine::Rigidbody& torso = Limb("Torso", copy, {0, 1, 0});
    engine::SceneObject& ragdollArm = Create("RagdollArm");
    ragdollArm.GetTransform().SetParent(&torso.GetTransform(), false);
    Create("Extra").GetTransform().SetParent(&animated.GetTransform(), false);  // the copy has no bone for it

    auto& activator = character.AddComponent<RagdollActivator>();
    activator.originalParent = &animated;
    activator.ragdollParent = &copy;
    activator.ragdollRigidBody = &torso;
    activator.originalBonesRoot = &animated.GetTransform();
    activator.ragdollBonesRoot = &copy.GetTransform();
    int activations = 0;
    activator.onActivateRagdoll.AddListener([&] { ++activations; });
    character.SetActive(true);

    activator.ActivateRagdoll();
    EXPECT_FALSE(animated.ActiveSelf());
    EXPECT_TRUE(copy.ActiveSelf());
    EXPECT_EQ(torso.GetTransform().LocalPosition(), glm::vec3(0.4f, 1, 0)) << "bone 1 of each list pairs up";
    EXPECT_NEAR(glm::distance(torso.Velocity(), glm::vec3(0, 150, 0)), 0, 1e-3)
        << "the default impulse is 15 x 10 up";

    activator.ActivateRagdoll(glm::vec3(1, 0, 0), 100);
    EXPECT_EQ(activations, 1);
    EXPECT_NEAR(torso.Velocity().x, 0, 1e-3) << "a second activation does nothing";
}

}  // namespace
