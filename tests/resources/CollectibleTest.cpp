/*
 * Checks when a sensor announces collectibles, which ones it passes over, and how collecting
 * raises its events. Watch records the announcements with their physics time, so the tests can
 * tell single steps apart within a frame. The later tests skip the physics and call Collect or
 * CollectAll directly, to check that events are raised once and that handlers may change the set
 * of collectibles during a pass.
 */
#include <gmock/gmock.h>

#include "ResourceFixture.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine::testing {
namespace {

class CollectibleTest : public ResourceFixture {
  protected:
    /// Notes the physics time of every announcement of the sensor.
    void Watch(CollectibleTriggerController& sensor) {
        // fixedTime is the clock of the physics step that raised the event; the frame's time would
        // be the same for two steps in one frame.
        sensor.OnCollectIntent.Subscribe([this](Object*, const CollectEventArgs& args) {
            announced.push_back({args.collectible, GetWorld().GetTime().fixedTime});
        });
    }
    struct Announcement {
        CollectibleController* collectible;
        double at;
    };
    std::vector<Announcement> announced;
};

TEST_F(CollectibleTest, DelayedCollectibleIsFirstAnnouncedAtTheFirstStepAtOrAfterItsDelay) {
    // Frames of 0.03 s hold one or two physics steps, and the delay ends between two steps of one frame: the
    // frame's own clock passes the end before the first of them does.
    StepFrames(1, 0.005f);
    const double created = GetWorld().GetTime().time;
    CollectibleController& late = MakeCollectible({0, 0, 0}, 1);
    CollectibleController& atOnce = MakeCollectible({0, 0, 1}, 0);
    Watch(MakeSensor({0, 0, 0}, 2));
    EXPECT_FALSE(late.Collectable());
    EXPECT_TRUE(atOnce.Collectable());

    StepSeconds(1.2, 0.03f);
    std::vector<double> lateSteps;
    for (const Announcement& seen : announced) {
        if (seen.collectible == &late) lateSteps.push_back(seen.at);
        EXPECT_GE(seen.at, created) << "nothing before the collectibles were made";
    }
    ASSERT_FALSE(lateSteps.empty());
    EXPECT_GE(lateSteps.front(), created + 1 - 1e-6) << "not within its first second";
    // With the lower bound above, this leaves a window one step long, starting at the end of the
    // delay. Steps are evenly spaced, so just one falls inside it, and an announcement one step
    // late fails.
    EXPECT_LT(lateSteps.front(), created + 1 + GetWorld().GetTime().fixedDeltaTime - 1e-6)
        << "at the first physics step at or after the delay, not a frame later";
    EXPECT_EQ(announced.front().collectible, &atOnce) << "a delay of 0 is collectable at once";
}

TEST_F(CollectibleTest, SensorSeesAtMostTenCollectiblesPerStepAndAnnouncesUntakenOnesAgain) {
    // Eleven collectibles at x 0 to 1.0, one more than the limit of ten.
    for (int i = 0; i < 11; ++i) MakeCollectible({0.1f * static_cast<float>(i), 0, 0});
    CollectibleTriggerController& sensor = MakeSensor({0, 0, 0}, 3);
    Watch(sensor);
    StepFrames(2);  // the sensor starts; its first physics step
    announced.clear();
    // The time of the next physics step, worked out before it runs. The announcements of that step
    // are then picked out by their time, however many steps the following frames hold.
    const double step = GetWorld().GetTime().fixedTime + GetWorld().GetTime().fixedDeltaTime;
    StepSeconds(0.1);
    size_t inFirstStep = 0;
    for (const Announcement& seen : announced) inFirstStep += std::abs(seen.at - step) < 1e-9 ? 1 : 0;
    EXPECT_EQ(inFirstStep, 10u);
    // With at most ten announcements in a step, more than 20 need at least three steps, so the
    // same collectibles must have been reported repeatedly.
    EXPECT_GT(announced.size(), 20u) << "announced again every step while they stay";
}

TEST_F(CollectibleTest, SensorSkipsOtherLayersCollectedOnesAndCollidersWithoutACollectible) {
    CollectibleController& hidden = MakeCollectible({0, 0, 0});
    hidden.GetSceneObject().SetLayer(Layers::kIgnoreRaycast);
    CollectibleController& taken = MakeCollectible({0, 0, 0.5f});
    taken.Collect(nullptr);
    Create("rock").AddComponent<SphereCollider>();
    CollectibleController& free = MakeCollectible({0, 0, 1});
    CollectibleTriggerController& sensor = MakeSensor({0, 0, 0}, 3);
    sensor.SetLayerMask(Layers::kDefaultRaycastLayers);
    PhysicsSystem::Of(GetWorld()).SyncTransforms();  // the new layer, for the first query too
    Watch(sensor);
    StepSeconds(0.1);
    ASSERT_FALSE(announced.empty());
    // The hidden and the taken collectible lie nearer to the sensor than the free one, so distance
    // cannot be why they are missing.
    for (const Announcement& seen : announced) EXPECT_EQ(seen.collectible, &free);
}

TEST_F(CollectibleTest, CollectingRaisesOnceAndTheSensorPassesItOnOnce) {
    CollectibleController& coin = MakeCollectible({0, 0, 0});
    // Placed out of reach of the coin, so the events counted below come from the direct calls and
    // not from a physics step.
    CollectibleTriggerController& sensor = MakeSensor({5, 0, 0}, 1);
    int ownEvents = 0;
    int sensorEvents = 0;
    coin.OnCollect.Subscribe([&](Object* sender, const CollectEventArgs& args) {
        EXPECT_EQ(sender, &coin);
        EXPECT_EQ(args.collectible, &coin);
        ++ownEvents;
    });
    sensor.OnCollect.Subscribe([&](Object* sender, const CollectEventArgs& args) {
        EXPECT_EQ(sender, &sensor);
        EXPECT_EQ(args.collectible, &coin);
        ++sensorEvents;
    });
    // The sensor listens to the coin while it collects it, and raises its own event with itself as
    // the sender. The two calls that follow find the coin already collected and must raise
    // nothing.
    sensor.Collect(&coin);
    sensor.Collect(&coin);
    coin.Collect(nullptr);
    EXPECT_TRUE(coin.Collected());
    EXPECT_EQ(ownEvents, 1);
    EXPECT_EQ(sensorEvents, 1);
    // The one subscriber left is the test's own handler; a relay left behind on the coin would
    // make it 2.
    EXPECT_EQ(coin.OnCollect.SubscriberCount(), 1u) << "the sensor's own handler is gone again";
}

TEST_F(CollectibleTest, CollectAllSurvivesHandlersThatDestroyOrDisableTheOthers) {
    CollectibleController& first = MakeCollectible({0, 0, 0});
    CollectibleController& destroyed = MakeCollectible({0, 0, 1});
    CollectibleController& disabled = MakeCollectible({0, 0, 2});
    CollectibleController& last = MakeCollectible({0, 0, 3});
    // The list is shared by the whole class, so a count of 4 also shows that no collectible of an
    // earlier test is left in it.
    ASSERT_EQ(CollectibleController::GetAllCollectibles().size(), 4u);
    first.OnCollect.Subscribe([&](Object*, const CollectEventArgs&) {
        // Runs in the middle of CollectAll, which therefore has to work from the set as it stood
        // at the start and still notice entries that have since been destroyed. The test does not
        // touch the destroyed reference again.
        GetWorld().DestroyImmediate(destroyed.GetSceneObject());
        disabled.SetEnabled(false);
    });
    CollectibleController::CollectAll(nullptr);
    EXPECT_TRUE(first.Collected());
    EXPECT_TRUE(disabled.Collected()) << "it was enabled when the pass began";
    EXPECT_TRUE(last.Collected()) << "nothing after the destroyed one is skipped";
    // Collected ones leave the list too, although their scene objects still exist.
    EXPECT_TRUE(CollectibleController::GetAllCollectibles().empty());

    CollectibleController& later = MakeCollectible({0, 0, 4});
    EXPECT_THAT(CollectibleController::GetAllCollectibles(), ::testing::ElementsAre(&later));
    later.GetSceneObject().SetActive(false);
    EXPECT_TRUE(CollectibleController::GetAllCollectibles().empty());
}

}  // namespace
}  // namespace engine::testing
