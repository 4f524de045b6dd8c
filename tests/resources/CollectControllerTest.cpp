/*
 * Checks how collectors take resource items in the Collect, Stack and Generate modes, and when the
 * value reaches the currency balance. Most tests call TryCollect directly, while the
 * CollectibleRoadTest ones let a sensor announce a collectible to a collector listening for it.
 * The fixture builds collector, stack and generator and wires them together, then the tests step
 * frames and compare balance, stack count and number of scene objects. The object counts matter as
 * much as the balance, since a finished flight must leave nothing behind.
 */
#include <gmock/gmock.h>

#include "ResourceFixture.h"
#include "resources/CollectibleCollectController.h"
#include "resources/CurrencyCollectAnimation.h"
#include "resources/ResourceCollectController.h"
#include "resources/ResourceGenerator.h"

namespace engine::testing {
namespace {

class CollectControllerTest : public ResourceFixture {
  protected:
    // The currency has to exist before a test makes a collector that credits it or reads
    // Balance().
    CollectControllerTest() { MakeCurrency(); }

    /// A collector of `Collector` type in `mode`, crediting what it takes, with a stack of `stackSize` and a
    /// generator of coin flights to hand.
    template <class Collector>
    Collector& MakeCollector(CollectBehaviourType mode, int stackSize = -1,
                             CollectibleTriggerController* sensor = nullptr) {
        ResourceStackController& stack = MakeStack(stackSize);
        ResourceGenerator& generator = MakeCoinGenerator();
        SceneObject& object = Create("collector");
        object.GetTransform().SetPosition({0, 0, 5});
        // The object stays inactive while its fields are filled in, so the collector is first
        // enabled with its references in place.
        object.SetActive(false);
        auto& collector = object.AddComponent<Collector>();
        // The numbers given for reference fields are positions, counted from 1, in the list of
        // objects at the end: 1 is the kind, 2 the stack and 3 the generator.
        Author(collector,
               {{"resourceType", 1},
                {"behaviour", std::string(EnumName(mode))},
                {"stack", 2},
                {"generator", 3},
                {"addToCurrency", true}},
               {&kind, &stack, &generator});
        // The trigger is assigned in code for the one collector type that listens to a sensor; if
        // constexpr keeps the line from being compiled for the other type. It has to happen before
        // activation, and without a sensor argument the trigger is null.
        if constexpr (std::is_same_v<Collector, CollectibleCollectController>) collector.trigger = sensor;
        object.SetActive(true);
        return collector;
    }
    ResourceGenerator& MakeCoinGenerator() {
        SceneObject& object = Create("generator");
        object.SetActive(false);
        auto& generator = object.AddComponent<ResourceGenerator>();
        Author(generator, {{"prefab", 1}, {"animation", 2}},
               {&ItemTemplate(), &GetWorld().CreateAsset<CurrencyCollectAnimation>()});
        object.SetActive(true);
        return generator;
    }
    ResourceController& MakeCoin(float value, ResourceType* type) {
        ResourceController& item = MakeItem({2, 0, 0}, "coin");
        item.SetAmount(Coins(value));
        item.SetResourceType(type);
        return item;
    }
    float Balance() const { return currency_->Amount(); }
    /// Seconds from now until the balance first changes, in 0.05 s frames; -1 when it does not within 2 s.
    double SecondsUntilCredit() {
        const float before = Balance();
        // The result is a whole number of frames: a credit first seen after the 12th gives 0.05 *
        // 12 = 0.6 s. Only a change is looked for, so the amount has to be checked separately.
        for (int frame = 1; frame <= 40; ++frame) {
            StepFrames(1, 0.05f);
            if (Balance() != before) return 0.05 * frame;
        }
        return -1;
    }

    ResourceType& kind = GetWorld().CreateAsset<ResourceType>("coin");
    ResourceType& otherKind = GetWorld().CreateAsset<ResourceType>("gem");
};

// A collect mode and the seconds from TryCollect to the first change of the balance.
struct ModeCase {
    CollectBehaviourType mode;
    double firstCredit;
};

class CollectModeTest : public CollectControllerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(CollectModeTest, CreditsWhenTheFlightEndsAndInFullAndLeavesNothingAstray) {
    const auto [mode, firstCredit] = GetParam();
    auto& collector = MakeCollector<ResourceCollectController>(mode);
    // Counted before the coin exists, so the Collect and Generate modes must remove the coin
    // itself as well as whatever they create on the way.
    const size_t objectsBefore = GetWorld().SceneObjectCount();
    ResourceController& coin = MakeCoin(25, &otherKind);
    // CanCollect compares the kind but TryCollect does not, so a caller that cares about the kind
    // has to ask first.
    EXPECT_FALSE(collector.CanCollect(&coin)) << "another kind";
    ASSERT_TRUE(collector.TryCollect(&coin)) << "the kind is not tested when taking";
    EXPECT_NEAR(SecondsUntilCredit(), firstCredit, 1e-6);
    // Waits well past the first credit, since the Generate mode pays out in several parts and the
    // total is right only after the last of them.
    StepSeconds(2);
    EXPECT_FLOAT_EQ(Balance(), 25);
    const size_t stacked = mode == CollectBehaviourType::Stack ? 2 : 0;  // the item and its look
    EXPECT_EQ(GetWorld().SceneObjectCount(), objectsBefore + stacked);
}

INSTANTIATE_TEST_SUITE_P(Modes, CollectModeTest,
                         ::testing::Values(ModeCase{CollectBehaviourType::Collect, 0.6},
                                           ModeCase{CollectBehaviourType::Stack, 0.3},
                                           ModeCase{CollectBehaviourType::Generate, 0.3}),
                         [](const auto& info) { return std::string(EnumName(info.param.mode)); });

TEST_F(CollectControllerTest, GenerateModeCreditsBlockByBlockAndEmptiesTheItem) {
    auto& collector = MakeCollector<ResourceCollectController>(CollectBehaviourType::Generate);
    ResourceController& coin = MakeCoin(25, &kind);
    ASSERT_TRUE(collector.TryCollect(&coin));
    // The amount moves to the generator as soon as the item is taken, before a frame has run, so
    // it cannot be credited twice.
    EXPECT_EQ(coin.Amount().Value(), 0) << "its value lives on in the generated items";
    std::vector<float> balances;
    for (int frame = 0; frame < 30; ++frame) {
        StepFrames(1, 0.05f);
        // Stores a balance only when it differs from the one before. 25 splits into ten blocks of
        // 2.5, so the list reads 0, 2.5, 5 and so on up to 25, which makes 11 entries. Blocks
        // start 0.1 s apart, or two frames, so two credits do not fall into one frame and merge.
        // The last starts at 0.9 s and flies for 0.3 s, inside the 1.5 s stepped here.
        if (balances.empty() || balances.back() != Balance()) balances.push_back(Balance());
    }
    EXPECT_EQ(balances.size(), 11u) << "nothing at first, then one credit per block";
    EXPECT_FLOAT_EQ(balances.back(), 25);
}

TEST_F(CollectControllerTest, StackModeTakesWhileTheStackHasRoom) {
    auto& bounded = MakeCollector<ResourceCollectController>(CollectBehaviourType::Stack, 1);
    // No frame runs between the calls, so the slot must count as used as soon as the first item is
    // taken and not when its flight lands.
    EXPECT_TRUE(bounded.TryCollect(&MakeCoin(1, &kind)));
    ResourceController& refused = MakeCoin(1, &kind);
    EXPECT_FALSE(bounded.CanCollect());
    EXPECT_FALSE(bounded.TryCollect(&refused));
    EXPECT_EQ(refused.GetTransform().Parent(), nullptr) << "a refused item is left alone";

    // A size of 0 means no room at all, while -1 means no limit; a check that treats both as
    // "unset" would break one of these cases.
    auto& none = MakeCollector<ResourceCollectController>(CollectBehaviourType::Stack, 0);
    EXPECT_FALSE(none.TryCollect(&MakeCoin(1, &kind)));
    auto& unbounded = MakeCollector<ResourceCollectController>(CollectBehaviourType::Stack, -1);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(unbounded.TryCollect(&MakeCoin(1, &kind)));
    EXPECT_EQ(unbounded.stack->Count(), 20);
}

TEST_F(CollectControllerTest, CollectorWithoutTheReferenceItsModeNeedsRefusesInsteadOfLosingTheItem) {
    SceneObject& object = Create("collector");
    object.SetActive(false);
    auto& collector = object.AddComponent<ResourceCollectController>();
    Author(collector, {{"behaviour", "Generate"}});
    object.SetActive(true);
    EXPECT_TRUE(Logged("has no generator"));
    ResourceController& coin = MakeCoin(5, nullptr);
    EXPECT_FALSE(collector.TryCollect(&coin));
    // The refusal has to come before the amount is taken over, or the 5 would be gone with no item
    // to carry it.
    EXPECT_EQ(coin.Amount().Value(), 5);
}

class CollectibleRoadTest : public CollectControllerTest {
  protected:
    CollectibleTriggerController& sensor = MakeSensor({0, 0, 0}, 2);
};

TEST_F(CollectibleRoadTest, SensorCollectorTakesTheCollectibleAndRemovesIt) {
    auto& collector = MakeCollector<CollectibleCollectController>(CollectBehaviourType::Stack, -1, &sensor);
    CollectibleController& coin = MakeCollectible({1, 0, 0}, 0, 3, &kind);
    ResourceController& item = *coin.resource;
    // The Ref turns false once its target is destroyed, whereas the plain reference coin must not
    // be used after the frames below. The item is fetched beforehand for the same reason.
    const Ref<CollectibleController> held(coin);
    StepFrames(3);
    EXPECT_FALSE(held) << "the collectible is removed";
    EXPECT_EQ(collector.stack->Count(), 1);
    EXPECT_EQ(collector.stack->GetItemAt(0), &item) << "its item lives on in the stack";
    // The item is in the stack already, but its value is credited when the flight of 0.3 s ends.
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Balance(), 3);
}

TEST_F(CollectibleRoadTest, FullStackOrAnotherKindLeavesTheCollectibleWhereItLies) {
    MakeCollector<CollectibleCollectController>(CollectBehaviourType::Stack, 0, &sensor);
    CollectibleController& full = MakeCollectible({1, 0, 0}, 0, 1, &kind);
    CollectibleController& other = MakeCollectible({-1, 0, 0}, 0, 1, &otherKind);
    int announcements = 0;
    sensor.OnCollectIntent.Subscribe([&](Object*, const CollectEventArgs&) { ++announcements; });
    StepSeconds(0.5);
    // Both collectibles are announced in a step, so more than 20 announcements take more than ten
    // steps of refusals.
    EXPECT_GT(announcements, 20) << "announced again every step";
    for (CollectibleController* lying : {&full, &other}) {
        EXPECT_FALSE(lying->Collected());
        // The item still hangs under its collectible, so a refused attempt must not have detached
        // it.
        EXPECT_EQ(lying->resource->GetTransform().Parent(), &lying->GetTransform());
    }
    EXPECT_THAT(full.GetTransform().Position(), NearVec(glm::vec3(1, 0, 0)));
    EXPECT_EQ(Balance(), 0);
}

TEST_F(CollectibleRoadTest, HundredPickupsInTheCollectModeLeaveNoObjectsBehind) {
    auto& collector = MakeCollector<CollectibleCollectController>(CollectBehaviourType::Collect, -1, &sensor);
    // Lets the collector and the sensor start up before the objects are counted.
    StepFrames(2);
    const size_t before = GetWorld().SceneObjectCount();
    for (int i = 0; i < 100; ++i) {
        MakeCollectible({0.01f * static_cast<float>(i % 10), 0, 0}, 0, 1, &kind);
        // A frame follows after ten new collectibles, the most that the sensor reports in one
        // physics step. Any left over are announced again and picked up in the wait after the
        // loop.
        if (i % 10 == 9) StepFrames(1);
    }
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(Balance(), 100);
    EXPECT_EQ(GetWorld().SceneObjectCount(), before);
    EXPECT_TRUE(collector.IsActiveAndEnabled());
}

TEST_F(CollectibleRoadTest, DisabledCollectorStopsListening) {
    auto& collector = MakeCollector<CollectibleCollectController>(CollectBehaviourType::Stack, -1, &sensor);
    collector.SetEnabled(false);
    CollectibleController& coin = MakeCollectible({1, 0, 0}, 0, 1, &kind);
    StepSeconds(0.2);
    EXPECT_FALSE(coin.Collected());
    // The count shows that disabling removes the subscription itself, rather than leaving a
    // handler that ignores the event.
    EXPECT_EQ(sensor.OnCollectIntent.SubscriberCount(), 0u);
    collector.SetEnabled(true);
    StepSeconds(0.1);
    EXPECT_EQ(collector.stack->Count(), 1) << "listening again once enabled";
}

}  // namespace
}  // namespace engine::testing
