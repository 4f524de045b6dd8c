/*
 * Checks objects that unlock once their costs are paid, and the features and price labels that
 * follow them. UnlockZone builds a saved object with a locked look, an open look and a pay zone,
 * and counts its unlock events. Some tests walk the player in and let payment run over time;
 * others call TryPayAmount or Unlock directly. Restart tests let the save settle, restart the
 * world and rebuild under the same ids, replacing the old pointers. Feature tests watch three
 * unlockables at once and expect a hint to give way to the content.
 */
#include <gmock/gmock.h>

#include "UnlockablesFixture.h"
#include "unlockables/UnlockableController.h"
#include "unlockables/UnlockableFeatureController.h"
#include "unlockables/UnlockableUIController.h"
#include "unlockables/UnlockableUnlockController.h"

namespace unlockabletest {
namespace {

using ::testing::ElementsAre;

class UnlockableTest : public UnlockablesFixture {
  protected:
    // Both looks are separate objects, not children of the zone, so their own active flags show
    // what the unlockable has set.
    struct Unlock {
        UnlockableController* unlockable;
        engine::SceneObject* locked;
        engine::SceneObject* open;
    };

    /// An unlock zone at `at` with these costs (references n name data[n - 1]) and both looks.
    Unlock UnlockZone(const std::string& id, const engine::Json& fields,
                      const std::vector<engine::Object*>& data, glm::vec3 at = {0, 0, 0}) {
        engine::SceneObject& object = SavedObject(id, id);
        object.GetTransform().SetPosition(at);
        Unlock zone{nullptr, &Create(id + " locked"), &Create(id + " open")};
        // The looks are appended after the caller's data, which leaves the numbers used in
        // `fields` valid. With one currency the locked look is 2 and the open one 3; without data
        // they are 1 and 2.
        std::vector<engine::Object*> references = data;
        references.push_back(&zone.locked->GetTransform());
        references.push_back(&zone.open->GetTransform());
        engine::Json authored = fields;
        authored["lockedState"] = references.size() - 1;
        authored["unlockedState"] = references.size();
        zone.unlockable = &object.AddComponent<UnlockableController>();
        Author(*zone.unlockable, authored, references);
        AddTrigger(object, object.AddComponent<UnlockableUnlockController>(), {1, 1, 1});
        object.SetActive(true);
        // Subscribed after activation, so the counters cover what happens from here on. They add
        // up over all zones of a test.
        zone.unlockable->OnUnlock.Subscribe([this](engine::Object*, const engine::EventArgs&) { ++unlocks; });
        zone.unlockable->onUnlock.AddListener([this] { ++authoredUnlocks; });
        return zone;
    }
    // A zone showing both looks, or neither, does not count as open.
    static bool ShowsOpen(const Unlock& zone) {
        return zone.open->ActiveSelf() && !zone.locked->ActiveSelf();
    }

    int unlocks = 0;
    int authoredUnlocks = 0;
};

TEST_F(UnlockableTest, WithoutCostsTheFirstStepUnlocks) {
    Wallet({{"stone", 10}});
    const Unlock zone = UnlockZone("gate", {}, {});
    InteractionActor& player = Player();
    StepFrames(1);
    EXPECT_FALSE(ShowsOpen(zone));
    MoveTo(player, {0, 0, 0});
    StepSeconds(1.5);
    EXPECT_TRUE(ShowsOpen(zone));
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(authoredUnlocks, 1);
}

TEST_F(UnlockableTest, TwoCostsUnlockOnlyWhenBothArePaidAndAnEmptyOneDoesNotStallTheOther) {
    const auto wallet = Wallet({{"stone", 1000}, {"gem", 0}});
    // The second cost names reference 2, the gem, whose balance starts at 0. The stone can be paid
    // in full while the gem part stays at 5.
    const Unlock zone =
        UnlockZone("gate", {{"costs", engine::Json::array({Cost(100), {{"currencyData", 2}, {"value", 5}}})}},
                   {&DataOf(*wallet[0]), &DataOf(*wallet[1])});
    std::vector<std::string> spends;
    zone.unlockable->OnSpend.Subscribe([&](engine::Object*, const CurrencyAmountEventArgs& arguments) {
        spends.push_back(
            fmt::format("{} {}", arguments.amount.CurrencyData()->Id(), arguments.amount.Value()));
    });
    InteractionActor& player = Player();
    StepFrames(1);
    MoveTo(player, {0, 0, 0});
    StepSeconds(3);
    EXPECT_FLOAT_EQ(zone.unlockable->CurrentCosts()[0].Value(), 0);
    EXPECT_FLOAT_EQ(zone.unlockable->CurrentCosts()[1].Value(), 5);
    ASSERT_GE(spends.size(), 4u);
    // Each step reports the costs in their order, so entry 0 is the stone and entry 1 the gem of
    // the same first step.
    EXPECT_EQ(spends[1], "gem 0") << "the empty currency is reported with 0 at every step";
    EXPECT_FALSE(zone.unlockable->Unlocked());

    const size_t before = spends.size();
    StepSeconds(1);
    EXPECT_EQ(spends.size(), before) << "nothing left to pay with: the zone waits";
    // Ten gems against a cost of 5 leave 5. The stone stays at 1000 - 100 = 900, so the part
    // already paid is not charged again.
    wallet[1]->AddAmount(10);
    StepSeconds(1);
    EXPECT_TRUE(zone.unlockable->Unlocked());
    EXPECT_FLOAT_EQ(wallet[1]->Amount(), 5);
    EXPECT_FLOAT_EQ(wallet[0]->Amount(), 900);
}

TEST_F(UnlockableTest, TheRecordIsWrittenFromTheFirstPaymentUnderTheDefaultPrefix) {
    CurrencyController& stone = *Wallet({{"stone", 1000}})[0];
    const Unlock zone = UnlockZone("gate", {{"costs", engine::Json::array({Cost(250)})}}, {&DataOf(stone)});
    Settle(2.5);
    EXPECT_EQ(StoredPreference(), "");
    zone.unlockable->TryPayAmount(40);
    Settle(2.5);
    // The payment of 40 shows on both sides: 1000 - 40 = 960 in the wallet and 250 - 40 = 210
    // still owed. The whole text is compared, so a change of key names, key order or number format
    // breaks existing saves and this check alike.
    EXPECT_EQ(StoredPreference(), R"({"entities":{"wallet_stone":{"data":{"stone_amount":960.0}},)"
                                  R"("gate":{"data":{"unlocked":false,"unlock_cost_stone_value":210.0}}}})");
}

TEST_F(UnlockableTest, RestartsKeepAHalfPaidPriceAndAnUnlockedOneComesBackQuietly) {
    CurrencyController* stone = nullptr;
    // Both worlds are built by the same code, so ids and costs match what was saved. `stone` is
    // captured by reference and moves on to the new world's wallet with each call.
    const auto build = [this, &stone] {
        stone = Wallet({{"stone", 1000}})[0];
        return std::pair{
            UnlockZone("half", {{"costs", engine::Json::array({Cost(250)})}}, {&DataOf(*stone)}),
            UnlockZone("done", {{"costs", engine::Json::array({Cost(50)})}}, {&DataOf(*stone)}, {5, 0, 0})};
    };
    auto [half, done] = build();
    StepFrames(1);
    half.unlockable->TryPayAmount(100);
    // Offers more than the price of 50 and pays only that. With the 100 for the other zone the
    // wallet ends at 1000 - 100 - 50 = 850.
    done.unlockable->TryPayAmount(100);
    ASSERT_TRUE(done.unlockable->Unlocked());
    Settle(2.5);

    RestartWorld();
    // The counters belong to the fixture and outlive the world; without the reset they would still
    // hold the unlock from before the restart.
    unlocks = authoredUnlocks = 0;
    std::tie(half, done) = build();
    InteractionActor& player = Player();
    StepFrames(1);
    EXPECT_FLOAT_EQ(half.unlockable->CurrentCosts()[0].Value(), 150);
    EXPECT_TRUE(done.unlockable->Unlocked());
    EXPECT_TRUE(ShowsOpen(done)) << "the unlocked look is applied before the first frame";
    EXPECT_FALSE(ShowsOpen(half));
    EXPECT_FLOAT_EQ(stone->Amount(), 850);

    // The unlocked zone stands 5 units from the half-paid one, so walking here cannot pay into the
    // other.
    MoveTo(player, {5, 0, 0});
    StepSeconds(2);
    EXPECT_EQ(unlocks + authoredUnlocks, 0);
    EXPECT_FLOAT_EQ(stone->Amount(), 850) << "an unlocked one takes no more money";
}

class UnlockableFeatureTest : public UnlockableTest {
  protected:
    /// A feature over these unlockables, with its content and hint.
    UnlockableFeatureController& Feature(const std::string& mode,
                                         const std::vector<UnlockableController*>& watched) {
        // The members always point at the latest feature's objects, so a test that restarts must
        // call Feature again before it looks at them.
        content = &Create("content");
        hint = &Create("hint");
        engine::SceneObject& object = Create("feature");
        object.SetActive(false);
        auto& feature = object.AddComponent<UnlockableFeatureController>();
        std::vector<engine::Object*> references{&content->GetTransform(), &hint->GetTransform()};
        engine::Json list = engine::Json::array();
        for (UnlockableController* unlockable : watched) {
            references.push_back(unlockable);
            // Content and hint take places 1 and 2, so three unlockables are numbered 3, 4 and 5.
            list.push_back(references.size());
        }
        Author(feature, {{"mode", mode}, {"content", 1}, {"hint", 2}, {"unlockables", list}}, references);
        // Added before activation, so a change raised while the feature wakes is counted too.
        feature.onChange.AddListener([this] { ++changes; });
        object.SetActive(true);
        return feature;
    }
    /// Three unlockables saved under `prefix` + a, b and c.
    std::vector<UnlockableController*> Three(const std::string& prefix = "") {
        // The zones have no costs, so the wallet holds no currencies.
        Wallet({});
        return {UnlockZone(prefix + "a", {}, {}, {10, 0, 0}).unlockable,
                UnlockZone(prefix + "b", {}, {}, {12, 0, 0}).unlockable,
                UnlockZone(prefix + "c", {}, {}, {14, 0, 0}).unlockable};
    }

    engine::SceneObject* content = nullptr;
    engine::SceneObject* hint = nullptr;
    int changes = 0;
};

TEST_F(UnlockableFeatureTest, TheContentShowsOneFrameAfterTheSelectionOpens) {
    struct Case {
        const char* mode;
        int unlockedBeforeOpen;  // how many unlocks leave the content hidden
    };
    // The number of unlocks that must not open the content is also the index of the one that does:
    // the third for "And", the first for "Or".
    for (const Case& c : {Case{"And", 2}, Case{"Or", 0}}) {
        SCOPED_TRACE(c.mode);
        RestartWorld();
        changes = 0;
        // The worlds share one save store: each case saves its own unlockables.
        const std::vector<UnlockableController*> three = Three(c.mode);
        UnlockableFeatureController& feature = Feature(c.mode, three);
        StepFrames(1);
        EXPECT_FALSE(content->ActiveSelf());
        EXPECT_TRUE(hint->ActiveSelf());
        for (int i = 0; i < c.unlockedBeforeOpen; ++i) three[i]->Unlock();
        StepFrames(2);
        EXPECT_FALSE(content->ActiveSelf());

        three[c.unlockedBeforeOpen]->Unlock();
        EXPECT_FALSE(content->ActiveSelf()) << "not at once";
        StepFrames(1);
        EXPECT_TRUE(content->ActiveSelf());
        EXPECT_FALSE(hint->ActiveSelf());
        EXPECT_TRUE(feature.Unlocked());
        // One change for the whole selection, although "And" took three unlocks to get there.
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(UnlockableFeatureTest, ARestartMidSelectionKeepsWhatWasUnlockedAndAFullOneOpensAtOnce) {
    std::vector<UnlockableController*> three = Three();
    Feature("And", three);
    StepFrames(1);
    three[0]->Unlock();
    three[1]->Unlock();
    Settle(2.5);

    // The second world starts with two of three saved and opens with the last one. That unlock is
    // saved as well, so the third world starts with the selection complete.
    RestartWorld();
    three = Three();
    Feature("And", three);
    StepFrames(1);
    EXPECT_FALSE(content->ActiveSelf()) << "two of three";
    three[2]->Unlock();
    StepFrames(1);
    EXPECT_TRUE(content->ActiveSelf());
    Settle(2.5);

    RestartWorld();
    // The second world has already counted its opening; from zero, the single change expected
    // below belongs to the third.
    changes = 0;
    three = Three();
    Feature("And", three);
    StepFrames(1);
    EXPECT_TRUE(content->ActiveSelf()) << "open from the first frame";
    EXPECT_FALSE(hint->ActiveSelf());
    // Opening from a save raises the change as well, once.
    EXPECT_EQ(changes, 1);
}

TEST_F(UnlockableFeatureTest, AnUnlockedButInactiveUnlockableDoesNotOpenIt) {
    const std::vector<UnlockableController*> three = Three();
    Feature("Or", three);
    StepFrames(1);
    // Switched off before it unlocks. In "Or" mode one active unlocked entry would be enough, so
    // the content stays hidden because of the inactive object alone.
    three[1]->GetSceneObject().SetActive(false);
    three[1]->Unlock();
    StepFrames(2);
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_EQ(changes, 0);
}

TEST_F(UnlockableTest, TheCostDisplayShowsTheRemainderAfterEachPortion) {
    CurrencyController& stone = *Wallet({{"stone", 1000}})[0];
    const Unlock zone = UnlockZone("gate", {{"costs", engine::Json::array({Cost(250)})}}, {&DataOf(stone)});
    engine::SceneObject& object = zone.unlockable->GetSceneObject();
    auto& label = Create("label").AddComponent<engine::Text>();
    // UnlockZone has already activated the object. It is switched off again so that the display is
    // added and given its label before it wakes.
    object.SetActive(false);
    Author(object.AddComponent<UnlockableUIController>(),
           {{"costs", engine::Json::array({engine::Json{{"label", 1}}})}}, {&label});
    object.SetActive(true);
    StepFrames(1);
    EXPECT_EQ(label.text, "250");
    zone.unlockable->TryPayAmount(40);
    // No frame is stepped after the payment: the label has to change within TryPayAmount itself,
    // from 250 to 250 - 40 = 210.
    EXPECT_EQ(label.text, "210");
}

}  // namespace
}  // namespace unlockabletest
