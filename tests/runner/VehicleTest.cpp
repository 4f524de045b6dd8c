/*
 * Exercises the vehicle controller on the fixture's road: its speed while mining and fighting, its
 * death, its hit effects and the swap of roller for weapon. The speed and death tests change the
 * vehicle's or the manager's state and then step frames, because the controller responds during a
 * frame. The hit effect and weapon tests first author extra references onto the finished vehicle
 * and check the result right after the call.
 */
#include <gmock/gmock.h>

#include "VehicleFixture.h"
#include "platform/data/Instantiate.h"

namespace runnertest {
namespace {

using VehicleTest = VehicleFixture;

TEST_F(VehicleTest, MiningSlowsTheVehicleAndTheFightStopsItEvenWhileMining) {
    StartDriving();
    StepFrames(1);
    EXPECT_FLOAT_EQ(follower->followSpeed, 10);
    EXPECT_FALSE(diggingFX->ActiveInHierarchy());

    // Despite the name, the flag takes the speed from 10 to 3 here, not to 5.
    vehicle->halfSpeed = true;
    StepFrames(1);
    EXPECT_FLOAT_EQ(follower->followSpeed, 3);
    EXPECT_TRUE(diggingFX->ActiveInHierarchy());

    vehicle->slowModifier = 0;
    StepFrames(1);
    EXPECT_FLOAT_EQ(follower->followSpeed, 0) << "a stone too strong holds the vehicle";
    EXPECT_TRUE(follower->follow);
    EXPECT_TRUE(diggingFX->ActiveInHierarchy());

    // With the modifier no longer 0, the standstill that follows has to come from the fight.
    vehicle->slowModifier = 1;
    manager->isfighting = true;
    StepFrames(1);
    EXPECT_FLOAT_EQ(follower->followSpeed, 0);
    EXPECT_EQ(follower->followSpeed, 0);
}

TEST_F(VehicleTest, DeathThrowsTheRagdollOnceAndSetsDeadEveryFrame) {
    int deadFrames = 0;
    // The animator re-enters Dead whenever its trigger is set, so ten entries in ten frames mean
    // the trigger was set in every one.
    vehicleAnimator->onStateEntered += [&] { ++deadFrames; };
    StartDriving();
    StepFrames(2);
    // Takes away exactly the power the vehicle has, 7 as authored, which leaves 0 and kills it.
    vehicle->AddPower(-vehicle->Power());
    StepFrames(10);
    EXPECT_EQ(deadFrames, 10);
    EXPECT_TRUE(ragdollBody->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(character->ActiveInHierarchy());
    EXPECT_TRUE(deadFX->ActiveInHierarchy());
    EXPECT_FALSE(diggingFX->ActiveInHierarchy());
    // An impulse repeated over the ten frames would have brought the speed near 1000.
    EXPECT_NEAR(ragdollBody->Velocity().y, 100, 1)
        << "one impulse of 100 on a body of mass 1, not one per frame";
    EXPECT_EQ(follower->followSpeed, 0);
}

TEST_F(VehicleTest, HitEffectsAppearAtTheHitPointForThreeSecondsAndNeedATemplate) {
    const size_t children = vehicle->GetTransform().ChildCount();
    vehicle->HitFx({1, 2, 3});
    StepFrames(1);
    EXPECT_EQ(vehicle->GetTransform().ChildCount(), children) << "no template: nothing";

    engine::SceneObject& spark = Create("Spark");
    auto& effect = engine::Instantiation::MakeTemplate(GetWorld(), spark);
    engine::SceneObject& hitPoint = Create("Hit Point");
    hitPoint.GetTransform().SetParent(&vehicle->GetTransform(), false);
    hitPoint.GetTransform().SetLocalPosition({0, 1, 2});
    Author(*vehicle, R"({"hitFX": 1, "hitFXPosition": 2})", {&effect, &hitPoint.GetTransform()});
    // The argument is the origin, yet the effect must appear at the hit point, so its place comes
    // from the authored hitFXPosition.
    vehicle->HitFx({});
    // The new effect is the last child, after the hit point that was attached earlier.
    engine::Transform& shown = vehicle->GetTransform().GetChild(vehicle->GetTransform().ChildCount() - 1);
    EXPECT_EQ(shown.Name(), "Spark");
    EXPECT_EQ(shown.Position(), hitPoint.GetTransform().Position());
    // The Ref turns false when the effect is destroyed, whereas `shown` would dangle. The checks
    // at 2.9 and 3.1 seconds bracket its lifetime.
    const engine::Ref<engine::Transform> instance(&shown);
    StepSeconds(2.9);
    EXPECT_TRUE(instance);
    StepSeconds(0.2);
    EXPECT_FALSE(instance) << "gone after 3 seconds";
}

TEST_F(VehicleTest, AWeaponTakesTheRollersPlaceAndAMissingOneChangesNothing) {
    engine::SceneObject& weapon = Create("Hammer");
    weapon.SetActive(false);
    weapon.GetTransform().SetParent(&vehicle->GetTransform(), false);
    Author(*vehicle, R"({"weapons": [1]})", {&weapon.GetTransform()});
    // Weapons are counted from 0, so with one in the list index 1 is out of range: it is logged
    // and the roller stays.
    vehicle->ActivateWeapon(1);
    EXPECT_TRUE(roller->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(log_.Contains("vehicle 'Vehicle' has no weapon 1 (it has 1)"));
    vehicle->ActivateWeapon(0);
    EXPECT_FALSE(roller->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(weapon.ActiveInHierarchy());
}

}  // namespace
}  // namespace runnertest
