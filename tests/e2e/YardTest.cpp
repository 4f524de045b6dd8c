/*
 * Plays the yard scene through a simulated joystick, keys and taps. StickInput turns the
 * direction, keys and taps a test sets into input events, and the fixture's WalkTo, Wait and
 * PressKey advance the world through Frame, which checks positions, stack counts and balances
 * after each step. The expected values are kept apart from the game's own, from its events and
 * price tags, so money that appears or vanishes fails in the frame where it happens. Tests that
 * restart the world must call StartYard again, because subscriptions, input and references belong
 * to one world.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "characters/FormationCharacterController.h"
#include "combat/DamageableCharacter.h"
#include "combat/RagdollController.h"
#include "economy/idle/IdleManager.h"
#include "economy/idle/UpgradeController.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSource.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel3D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "resources/AnimationQueueManager.h"
#include "resources/CollectorController.h"
#include "resources/DisplayStackController.h"
#include "support/WorldFixture.h"
#include "types/AllTypes.h"
#include "unlockables/CostProxyController.h"
#include "unlockables/TileController.h"
#include "unlockables/TileUnlockInteractionTrigger.h"
#include "unlockables/UnlockableController.h"
#include "yard/CollectibleSpawner.h"
#include "yard/MotorSwitchKeys.h"
#include "yard/MovingPlatform.h"
#include "yard/SellZoneController.h"
#include "yard/ShopPopup.h"
#include "yard/TrainingDummy.h"

namespace e2e {
namespace {

/// A finger held on the joystick, pushed toward a screen direction the test sets every frame (none lifts it).
class StickInput : public engine::InputSource {
  public:
    // Adds one frame's events in a fixed order: stick, then keys, then taps. held_ is updated
    // before Tap is called, so a tap may begin in the very frame in which the stick is let go.
    void Poll(std::uint64_t /*frame*/, const engine::PointLocator& /*locate*/,
              std::vector<engine::InputEvent>& out) override {
        using Kind = engine::InputEvent::Kind;
        const bool push = glm::length(direction) > 0;
        // The press alone in its frame, so the joystick puts its origin there before the finger moves off.
        if (push && !held_) out.push_back({.kind = Kind::PointerDown, .x = kOrigin.x, .y = kOrigin.y});
        if (!push && held_) out.push_back({.kind = Kind::PointerUp, .x = kOrigin.x, .y = kOrigin.y});
        if (push && held_) {
            // Only the direction counts, not its length: (3, 4) becomes (0.6, 0.8), times 80 is
            // (48, 64), and the finger sits at (318, 364). A zero direction cannot be normalized,
            // but push is false for it, so it never gets here.
            const glm::vec2 at = kOrigin + glm::normalize(direction) * 80.0f;
            out.push_back({.kind = Kind::PointerMove, .x = at.x, .y = at.y});
        }
        held_ = push;
        out.insert(out.end(), keys.begin(), keys.end());
        // Each key event is delivered once. A KeyDown queued without a KeyUp therefore leaves the
        // key held, which the fast-forward test uses.
        keys.clear();
        Tap(out);
    }
    glm::vec2 direction{0};
    /// Key events for the next frame.
    std::vector<engine::InputEvent> keys;
    /// Points to tap, one a frame, while the stick is let go.
    std::vector<glm::vec2> taps;

  private:
    // A tap takes two polls: move and press in the first, release in the second. No new tap starts
    // before the release, so two queued taps last four frames. While the stick is held, waiting
    // taps stay in the queue.
    void Tap(std::vector<engine::InputEvent>& out) {
        using Kind = engine::InputEvent::Kind;
        if (tapping_) {
            out.push_back({.kind = Kind::PointerUp, .x = tapAt_.x, .y = tapAt_.y});
            tapping_ = false;
        } else if (!held_ && !taps.empty()) {
            tapAt_ = taps.front();
            taps.erase(taps.begin());
            out.push_back({.kind = Kind::PointerMove, .x = tapAt_.x, .y = tapAt_.y});
            out.push_back({.kind = Kind::PointerDown, .x = tapAt_.x, .y = tapAt_.y});
            tapping_ = true;
        }
    }

    static constexpr glm::vec2 kOrigin{270, 300};
    bool tapping_ = false;
    glm::vec2 tapAt_{0};
    bool held_ = false;
};

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The yard as the executable runs it, played through the joystick, with every frame checked: no transform
/// goes NaN, each stack holds what its change events add up to, and each balance is what sales and rewards credited
/// less what was paid.
class YardTest : public engine::testing::WorldFixture {
  protected:
    YardTest() { StartYard(); }

    // Sets up a fresh world, in the constructor and again after each RestartWorld. The
    // subscriptions are made before the first frame, so that changes in that frame are counted,
    // and the balances are read after it, so that restored savings become the starting point and
    // not an unexplained gain.
    void StartYard() {
        RegisterAllTypes();
        // The queue's holder went with the world before a restart; a new world makes a new one.
        AnimationQueueManager::applicationIsQuitting = false;
        engine::UiSystem::Of(GetWorld());
        std::string error;
        ASSERT_TRUE(engine::LoadProjectSettings(GetWorld(), error)) << error;
        GetWorld().SetSceneList({{"Yard", "scenes/Yard.scene.json"}});
        ASSERT_TRUE(GetWorld().LoadSceneNow(0, &error)) << error;
        auto input = std::make_unique<StickInput>();
        // The world owns the input once it is handed over; stick_ only borrows it and is pointed
        // at the new one on each call.
        stick_ = input.get();
        GetWorld().SetInputSource(std::move(input));
        Watch(CarriedStack(), carriedCount_);
        Watch(Display(), shownCount_);
        Watch(Antenna(), antennaCount_);
        // A second subscription beside Watch: Watch keeps the net count, this one adds up only
        // what left the antenna. antennaSold_ is not reset here, so tests compare it with an
        // earlier reading.
        Antenna().OnStackChanged.Subscribe([this](engine::Object*, const auto& change) {
            antennaSold_ += static_cast<int>(change.removed.size());
        });
        Find<SellZoneController>("SellZone").OnSell.Subscribe(Book());
        for (const char* zone : {"UpgradeZone", "KilnZone"})
            Find<CostProxyController>(zone).OnSpend.Subscribe(Book());
        Find<UnlockableController>("Bridge").OnSpend.Subscribe(Book());
        for (const char* dummy : {"Dummy1", "Dummy2"}) Find<TrainingDummy>(dummy).OnReward.Subscribe(Book());
        StepFrames(1);
        // What an earlier run saved is the starting balance.
        credits_.clear();
        for (const auto& currency : IdleFramework::IdleManager::Instance()->Currencies())
            credits_[currency->CurrencyData()] = currency->Amount();
        tilePrices_.clear();
        // The nine tiles form a 3 x 3 block. The centre, Tile11, is left out of the price watch.
        for (int tile = 0; tile < 9; ++tile) {
            if (tile != kCentreTile) tilePrices_[TileName(tile)] = TilePrice(TileName(tile));
        }
    }
    /// Books a gain or a spending announced by an event into the credits of its currency.
    std::function<void(engine::Object*, const CurrencyAmountEventArgs&)> Book() {
        // One handler serves all the sources. The amount in the event is added for a Gain and
        // subtracted for any other type, so a spending of 5 lowers the expected balance by 5.
        return [this](engine::Object*, const CurrencyAmountEventArgs& args) {
            const float sign = args.type == CurrencyAmountEventArgs::EventType::Gain ? 1.0f : -1.0f;
            credits_[args.amount.CurrencyData()] += sign * args.amount.Value();
        };
    }
    // Adding to the currency directly raises none of the events that Book listens to, so the
    // credit is entered by hand. Without it the next Frame would report a balance that does not
    // add up.
    void Grant(IdleFramework::CurrencyController& currency, float amount) {
        currency.AddAmount(amount);
        credits_[currency.CurrencyData()] += amount;
    }
    static constexpr int kCentreTile = 4;
    /// Tiles are named by column (west to east) and row (the yard's side first).
    static std::string TileName(int tile) {
        // The index runs down one column before the next: 5 gives 5 / 3 = 1 and 5 % 3 = 2, so
        // "Tile12".
        return "Tile" + std::to_string(tile / 3) + std::to_string(tile % 3);
    }
    /// The price a tile's tag shows; tiles announce no spending, so what their tags count down is what they
    /// took.
    float TilePrice(const std::string& tile) {
        // std::stof throws on text that does not begin with a number. Frame reads each watched tag
        // in every frame, so a tag must still hold a number after its tile is bought.
        return std::stof(Find<engine::Text>(tile + " Tag Price0").text);
    }

    template <class Stack>
    void Watch(Stack& stack, int& count) {
        // Starts from what the stack holds now, so items already there are not missed. After that
        // only events change the count: 3 added and 1 removed raise it by 2. The counter is
        // captured by reference, so it has to be one that lives as long as the subscription, such
        // as a member of the fixture.
        count = stack.Count();
        stack.OnStackChanged.Subscribe([&count](engine::Object*, const auto& change) {
            count += static_cast<int>(change.added.size()) - static_cast<int>(change.removed.size());
        });
    }

    template <class T>
    T& Find(const std::string& objectName) {
        // Searches inactive objects too, so that tests can ask about hidden ones. An object with
        // the right name but without a T is passed over, and the first that has both is returned.
        // The result is a reference and cannot be null, so a miss records a failure and throws,
        // which ends the test. References belong to the current world and must be looked up again
        // after a restart.
        std::vector<engine::Transform*> all;
        GetWorld().FindObjectsOfType(all, true);
        for (engine::Transform* transform : all) {
            if (transform->Name() != objectName) continue;
            if (T* found = transform->GetSceneObject().GetComponent<T>()) return *found;
        }
        ADD_FAILURE() << "no " << objectName;
        throw std::runtime_error(objectName);
    }
    ResourceStackController& CarriedStack() { return *Find<CollectorController>("Player").stack; }
    DisplayStackController& Display() { return Find<DisplayStackController>("Shelf"); }
    ResourceStackController& Antenna() { return *Find<CollectorController>("Helper2").stack; }
    IdleFramework::CurrencyController& Coins() {
        return *IdleFramework::IdleManager::Instance()->MainCurrency();
    }
    IdleFramework::CurrencyController& Gems() {
        // Relies on the order of the currency list: gems are its second entry.
        return *IdleFramework::IdleManager::Instance()->Currencies()[1];
    }
    bool Shown(const std::string& name) {
        // Asks for the state in the hierarchy, so an object that is itself on but has a parent
        // switched off counts as not shown.
        return Find<engine::Transform>(name).GetSceneObject().ActiveInHierarchy();
    }
    glm::vec3 PlayerPosition() { return Find<CollectorController>("Player").GetTransform().Position(); }

    /// One frame, then the checks that hold in every frame.
    void Frame() {
        // The world moves first and everything below looks at the result. A failed ASSERT leaves
        // only this method, so the loops that call it test HasFatalFailure to stop early.
        StepFrames(1);
        std::vector<engine::Transform*> all;
        GetWorld().FindObjectsOfType(all, true);
        for (engine::Transform* transform : all)
            ASSERT_TRUE(Finite(transform->Position())) << transform->Name() << " at frame " << Frame_();
        // Compares each stack's own count with the sum of its change events; a change made without
        // an event, or announced twice, shows up here.
        ASSERT_EQ(CarriedStack().Count(), carriedCount_);
        ASSERT_EQ(Display().Count(), shownCount_);
        ASSERT_EQ(Antenna().Count(), antennaCount_);
        if (everyFrame_) everyFrame_();
        // A price that falls from 30 to 29 means that one coin was paid, so the expected balance
        // falls by 1. The new price is then stored, so that the coin is not charged again in the
        // next frame. This has to come before the balances are compared.
        for (auto& [tile, price] : tilePrices_) {
            const float now = TilePrice(tile);
            credits_[Coins().CurrencyData()] -= price - now;
            price = now;
        }
        // Compared in every frame, so the message gives the frame in which a balance first went
        // wrong.
        for (const auto& currency : IdleFramework::IdleManager::Instance()->Currencies())
            ASSERT_FLOAT_EQ(currency->Amount(), credits_[currency->CurrencyData()])
                << currency->Id() << " at frame " << Frame_();
    }
    uint64_t Frame_() { return GetWorld().GetTime().frameCount; }

    /// Walks by the joystick until the player is within `reach` of `target` on the ground; false after 10 s.
    bool WalkTo(glm::vec3 target, float reach = 0.5f) {
        // Steers straight at the target with no path finding, so a wall in between ends in the
        // "stuck" failure. The limit of 600 frames is 10 s at 60 frames a second.
        for (int frame = 0; frame < 600; ++frame) {
            const glm::vec3 gap = target - PlayerPosition();
            // Height is ignored, since the target may lie above or below the player, as on a
            // platform's deck.
            if (glm::length(glm::vec2(gap.x, gap.z)) < reach) {
                stick_->direction = glm::vec2(0);
                // Letting go needs a frame of its own to reach the world; without it the joystick
                // would still be pushed when the caller goes on.
                Frame();
                return true;
            }
            // The camera looks along +z, so screen right is world +x and screen up is world +z.
            stick_->direction = glm::vec2(gap.x, gap.z);
            Frame();
            if (HasFatalFailure()) return false;
        }
        stick_->direction = glm::vec2(0);
        ADD_FAILURE() << "stuck at " << PlayerPosition().x << ", " << PlayerPosition().z << " on the way to "
                      << target.x << ", " << target.z;
        return false;
    }
    // Returns null when no brick can be collected at the moment; callers then wait a little and
    // ask again.
    CollectibleController* NearestBrick() {
        CollectibleController* nearest = nullptr;
        for (CollectibleController* brick : CollectibleController::GetAllCollectibles()) {
            if (!brick->Collectable()) continue;
            const float distance = glm::distance(brick->GetTransform().Position(), PlayerPosition());
            if (nearest == nullptr ||
                distance < glm::distance(nearest->GetTransform().Position(), PlayerPosition()))
                nearest = brick;
        }
        return nearest;
    }
    /// Walks from the machine to brick after brick until the back is full.
    void FillBack() {
        // Goes to the machine first, then walks to the nearest brick again and again, waiting half
        // a second when none is lying about. The target is copied when a walk starts, so it does
        // not matter if a helper takes that brick meanwhile. After 40 rounds it gives up without a
        // failure, so callers assert that the back is full.
        const glm::vec3 machine = Find<CollectibleSpawner>("BrickMachine").GetTransform().Position();
        WalkTo(machine + glm::vec3(0, 0, -2.2f));
        for (int pickup = 0; pickup < 40 && !CarriedStack().HasMaxItems() && !HasFatalFailure(); ++pickup) {
            if (CollectibleController* brick = NearestBrick()) {
                WalkTo(brick->GetTransform().Position(), 0.3f);
            } else {
                Wait(0.5);
            }
        }
    }
    // Press and release go out in separate frames, so the game sees the key down for one whole
    // frame.
    void PressKey(engine::Key key) {
        stick_->keys.push_back({.kind = engine::InputEvent::Kind::KeyDown, .key = key});
        Frame();
        stick_->keys.push_back({.kind = engine::InputEvent::Kind::KeyUp, .key = key});
        Frame();
    }
    void Wait(double seconds) {
        // Counts 60 frames to the second, so 0.5 s is 30 frames, and stops early once a check has
        // failed.
        for (int frame = 0; frame < seconds * 60 && !HasFatalFailure(); ++frame) Frame();
    }

    // Borrowed from the world; valid until the next restart.
    StickInput* stick_ = nullptr;
    int carriedCount_ = 0;
    int shownCount_ = 0;
    int antennaCount_ = 0;
    /// A test's own look at each frame, after the common checks.
    std::function<void()> everyFrame_;
    /// Items the helper's antenna gave up, which only a sale takes.
    int antennaSold_ = 0;
    /// Per currency: what sales and rewards credited, less what upgrades, tiles and the bridge took.
    std::map<const IdleFramework::CurrencyData*, float> credits_;
    /// The price each locked tile showed last.
    std::map<std::string, float> tilePrices_;
};

// Fills the back, sells at the pad and works out the income from the number of bricks. The helper
// may sell in the same time, so its sales are counted separately and added.
TEST_F(YardTest, BricksFromTheMachineFillTheBackAndSellForCoinsAtThePad) {
    auto& indicator = Find<engine::TextLabel3D>("Max");
    FillBack();
    ASSERT_TRUE(CarriedStack().HasMaxItems());
    Wait(0.1);
    EXPECT_TRUE(indicator.GetSceneObject().ActiveInHierarchy());

    const float before = Coins().Amount();
    // Read together with the balance, so that both cover the same stretch of time.
    const int helperSoldBefore = antennaSold_;
    ASSERT_TRUE(WalkTo(Find<SellZoneController>("SellZone").GetTransform().Position(), 0.4f));
    Wait(4);
    EXPECT_TRUE(CarriedStack().IsEmpty());
    EXPECT_FALSE(indicator.GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(Display().Count(), Display().Size()) << "the shelf keeps the latest sales";
    const int soldByHelper = antennaSold_ - helperSoldBefore;
    // Ten bricks from the back at 5 coins each, and the same for the helper's: if it sold 2, the
    // gain is 12 * 5 = 60.
    EXPECT_FLOAT_EQ(Coins().Amount(), before + (10 + soldByHelper) * 5)
        << "the helper may have sold some too";
    // The text shows the whole balance, not the gain, so this line also needs a start without
    // coins.
    EXPECT_EQ(Find<engine::Text>("CoinText").text, std::to_string((10 + soldByHelper) * 5));
}

TEST_F(YardTest, KeysHandTheCharacterToFirstPersonAndToTheNavigationMotorAndBack) {
    auto& switcher = Find<MotorSwitchKeys>("Player");
    auto& eye = Find<engine::Camera>("EyeCamera");
    // The same key switches the mode on and off again, so each mode is entered and left once, with
    // the joystick mode in between.
    PressKey(engine::Key::F);
    EXPECT_EQ(switcher.Current(), MotorSwitchKeys::kFirstPerson);
    EXPECT_TRUE(eye.IsActiveAndEnabled());
    PressKey(engine::Key::F);
    EXPECT_EQ(switcher.Current(), MotorSwitchKeys::kJoystick);
    EXPECT_FALSE(eye.IsActiveAndEnabled());

    const glm::vec3 zone = Find<SellZoneController>("SellZone").GetTransform().Position();
    const float start = glm::distance(PlayerPosition(), zone);
    PressKey(engine::Key::G);
    EXPECT_EQ(switcher.Current(), MotorSwitchKeys::kNavigation);
    Wait(1.5);
    // The stick is not touched during the wait, so coming more than 1 closer can only be the
    // navigation motor's doing.
    EXPECT_LT(glm::distance(PlayerPosition(), zone), start - 1) << "walked toward the sell zone on its own";
    PressKey(engine::Key::G);
    EXPECT_EQ(switcher.Current(), MotorSwitchKeys::kJoystick);
}

TEST_F(YardTest, HoldingSFastForwardsTheMachine) {
    const int before = Find<CollectibleSpawner>("BrickMachine").LyingCount();
    // Only the press is queued; with no release the key stays down for the whole wait.
    stick_->keys.push_back({.kind = engine::InputEvent::Kind::KeyDown, .key = engine::Key::S});
    Wait(0.5);
    EXPECT_TRUE(IdleFramework::IdleManager::Instance()->FastForward());
    // At one brick a second, half a second brings one at most, so three more can only come from
    // the faster clock.
    EXPECT_GE(Find<CollectibleSpawner>("BrickMachine").LyingCount(), before + 3)
        << "one a second at normal speed";
}

TEST_F(YardTest, PayingTheUpgradeZoneMaxesTheMachineThenTheZoneGoesQuietAndTheKilnOpens) {
    // More than both levels cost, so the money left at the end shows that the zone stopped by
    // itself and not for want of coins.
    Grant(Coins(), 200);
    auto& upgrade = Find<IdleFramework::UpgradeController>("BrickMachine");
    auto& kiln = Find<IdleFramework::UpgradeController>("Kiln");
    EXPECT_TRUE(Shown("Tier0"));
    EXPECT_FALSE(Shown("Tier2"));
    EXPECT_FALSE(Shown("KilnZone")) << "the kiln is for sale only once the machine is at its top";
    EXPECT_FALSE(kiln.Unlocked());
    ASSERT_TRUE(WalkTo(Find<CostProxyController>("UpgradeZone").GetTransform().Position(), 0.3f));
    // The player stays on the pad through both loops. The first ends as soon as level 1 is
    // reached, and payment for level 2 goes on from there.
    for (int frame = 0; frame < 600 && upgrade.Level() < 1 && !HasFatalFailure(); ++frame) Frame();
    EXPECT_EQ(upgrade.Level(), 1);
    EXPECT_TRUE(Shown("Tier1"));
    for (int frame = 0; frame < 600 && upgrade.Level() < 2 && !HasFatalFailure(); ++frame) Frame();
    ASSERT_EQ(upgrade.Level(), upgrade.MaxLevel());
    EXPECT_FALSE(Shown("Tier0"));
    EXPECT_FALSE(Shown("Tier1"));
    EXPECT_TRUE(Shown("Tier2"));
    // The two levels cost 20 and 30, which leaves 150.
    EXPECT_FLOAT_EQ(Coins().Amount(), 200 - 20 - 30);

    Wait(2);
    EXPECT_FLOAT_EQ(Coins().Amount(), 200 - 20 - 30) << "a maxed zone takes nothing more";
    EXPECT_FALSE(Shown("UpgradeZone Tag"));
    EXPECT_TRUE(Shown("UpgradeZone Max"));
    EXPECT_TRUE(Shown("KilnZone"));
    EXPECT_TRUE(kiln.Unlocked());
    EXPECT_EQ(Find<engine::Text>("KilnZone Tag Price0").text, "15");

    RestartWorld();
    StartYard();
    // Everything is looked up again here, because the references taken above belong to the world
    // before the restart.
    EXPECT_EQ(Find<IdleFramework::UpgradeController>("BrickMachine").Level(), 2);
    EXPECT_TRUE(Shown("Tier2"));
    EXPECT_FALSE(Shown("Tier0"));
    EXPECT_TRUE(Shown("UpgradeZone Max"));
    EXPECT_TRUE(Shown("KilnZone"));
}

TEST_F(YardTest, AHalfPaidUpgradeKeepsItsRemainderAcrossARestart) {
    Grant(Coins(), 100);
    const glm::vec3 zone = Find<CostProxyController>("UpgradeZone").GetTransform().Position();
    ASSERT_TRUE(WalkTo(zone, 0.3f));
    // Finds the zone anew on each call, so the same helper serves before and after the restart.
    auto remainder = [this] { return Find<CostProxyController>("UpgradeZone").CurrentCosts().at(0).Value(); };
    // Ends at the first frame in which something was paid. The pad may take more while the player
    // walks off, so the remainder is read only after leaving and checked to lie between 0 and 20.
    for (int frame = 0; frame < 600 && remainder() == 20 && !HasFatalFailure(); ++frame) Frame();
    ASSERT_TRUE(WalkTo(zone + glm::vec3(0, 0, -3)));
    const float left = remainder();
    ASSERT_GT(left, 0);
    ASSERT_LT(left, 20);
    // What left the balance must equal what came off the price: with 14 left, 6 were paid and 94
    // coins remain.
    EXPECT_FLOAT_EQ(Coins().Amount(), 100 - (20 - left));
    Wait(0.5);

    RestartWorld();
    StartYard();
    EXPECT_FLOAT_EQ(remainder(), left);
    EXPECT_EQ(Find<engine::Text>("UpgradeZone Tag Price0").text, std::to_string(static_cast<int>(left)));
    EXPECT_EQ(Find<IdleFramework::UpgradeController>("BrickMachine").Level(), 0);
    ASSERT_TRUE(WalkTo(zone, 0.3f));
    // Waits for the first payment of the second visit; the loop after it waits for the level
    // itself.
    for (int frame = 0; frame < 600 && remainder() == left && !HasFatalFailure(); ++frame) Frame();
    for (int frame = 0; frame < 600 && Find<IdleFramework::UpgradeController>("BrickMachine").Level() < 1 &&
                        !HasFatalFailure();
         ++frame)
        Frame();
    // Both visits together pay 20 once. If 6 had been paid and the restart had forgotten them, 74
    // coins would remain instead of 80.
    EXPECT_FLOAT_EQ(Coins().Amount(), 100 - 20) << "the remainder, not the full price, finished the level";
}

TEST_F(YardTest, UnlockingATileOpensItsEdgesAndBothHoldAcrossARestart) {
    Grant(Coins(), 100);
    // Lists the tiles whose price tag is showing, in index order, so the expected lists must be
    // written column by column.
    auto priced = [this] {
        std::vector<std::string> shown;
        for (int tile = 0; tile < 9; ++tile)
            if (tile != kCentreTile && Shown(TileName(tile) + " Tag")) shown.push_back(TileName(tile));
        return shown;
    };
    // Returns the sides whose hedge still stands, as letters in the order N, E, S, W. A hedge is
    // down when the tile on its far side is open.
    auto standing = [this](const std::string& tile) {
        std::string edges;
        // The row nearest the yard has no hedge on that side.
        for (const char side : std::string(tile.back() == '0' ? "ESW" : "NESW")) {
            if (Find<engine::Transform>(tile + " Hedge" + side).GetSceneObject().ActiveSelf()) edges += side;
        }
        return edges;
    };
    Wait(0.1);
    // Only the four tiles that share an edge with the centre are for sale at first; the corners
    // are not.
    EXPECT_EQ(priced(), (std::vector<std::string>{"Tile01", "Tile10", "Tile12", "Tile21"}));
    EXPECT_EQ(standing("Tile11"), "NESW");
    auto& tile = Find<TileController>("Tile10");
    ASSERT_TRUE(WalkTo(tile.GetTransform().Position(), 0.3f));
    for (int frame = 0; frame < 600 && !tile.Unlocked() && !HasFatalFailure(); ++frame) Frame();
    ASSERT_TRUE(tile.Unlocked());
    EXPECT_FLOAT_EQ(Coins().Amount(), 100 - 30);
    // Run before and after the restart, so it looks each object up by name and does not use the
    // reference above, which belongs to the first world.
    auto expectOpened = [&] {
        EXPECT_TRUE(Find<TileController>("Tile10").Unlocked());
        EXPECT_EQ(standing("Tile11"), "ESW") << "the centre opens toward the new tile";
        // Tile10 lies to the east of Tile00 and to the west of Tile20, so each of them loses the
        // hedge on that side. Tile10 itself loses only its south hedge, toward the centre, since
        // its other neighbours are still locked.
        EXPECT_EQ(standing("Tile00"), "SW");
        EXPECT_EQ(standing("Tile20"), "ES");
        EXPECT_EQ(standing("Tile10"), "EW");
        // The bought tile leaves the list, and its two other neighbours, Tile00 and Tile20, join
        // it.
        EXPECT_EQ(priced(), (std::vector<std::string>{"Tile00", "Tile01", "Tile12", "Tile20", "Tile21"}));
        EXPECT_TRUE(Shown("Tile10 Lawn"));
        EXPECT_FALSE(Shown("Tile10 Dirt"));
    };
    Wait(0.2);
    expectOpened();
    ASSERT_TRUE(WalkTo(Find<TileController>("Tile11").GetTransform().Position(), 0.3f))
        << "the player walks into the centre through the opened edge";

    RestartWorld();
    StartYard();
    Wait(0.1);
    expectOpened();
}

// The bridge has a price in two currencies and opens only once both are paid. The grants exceed
// the prices, 40 coins and 5 gems, so the rests of 60 and 1 show that neither was overcharged.
TEST_F(YardTest, TheBridgeTakesCoinsAndGemsAndOpensTheWayAcross) {
    Grant(Coins(), 100);
    Grant(Gems(), 6);
    auto& bridge = Find<UnlockableController>("Bridge");
    EXPECT_TRUE(Shown("Closed"));
    EXPECT_FALSE(Shown("Deck"));
    EXPECT_EQ(Find<engine::Text>("Bridge Tag Price0").text, "40");
    EXPECT_EQ(Find<engine::Text>("Bridge Tag Price1").text, "5");
    ASSERT_TRUE(WalkTo(Find<engine::Transform>("BridgeZone").Position(), 0.3f));
    for (int frame = 0; frame < 900 && !bridge.Unlocked() && !HasFatalFailure(); ++frame) Frame();
    ASSERT_TRUE(bridge.Unlocked());
    EXPECT_FLOAT_EQ(Coins().Amount(), 100 - 40);
    EXPECT_FLOAT_EQ(Gems().Amount(), 6 - 5);
    Wait(0.1);
    EXPECT_FALSE(Shown("Closed"));
    EXPECT_TRUE(Shown("Deck"));
    EXPECT_FALSE(Shown("BridgeZone")) << "the pay pad goes with the barrier";
    // Walks to a point 3 along x from the bridge's own position, which fails as "stuck" if the
    // barrier still blocks the way although it is hidden.
    ASSERT_TRUE(WalkTo(Find<engine::Transform>("Bridge").Position() + glm::vec3(3, 0, 0)));

    RestartWorld();
    StartYard();
    EXPECT_TRUE(Find<UnlockableController>("Bridge").Unlocked());
    Wait(0.1);
    EXPECT_TRUE(Shown("Deck"));
    EXPECT_FLOAT_EQ(Gems().Amount(), 1);
}

TEST_F(YardTest, ThePlatformCarriesThePlayerStandingOnIt) {
    const engine::Transform& platform = Find<MovingPlatform>("Platform").GetTransform();
    // Worked out once, from where the platform is at the start. The transform above is a live
    // reference, so the same sum later in the ride would give another point.
    const glm::vec3 farEnd = platform.Position() + Find<MovingPlatform>("Platform").offset;
    // Beside the far end, onto the deck while it waits there, then the stick let go.
    ASSERT_TRUE(WalkTo(farEnd + glm::vec3(0, 0, 2.2f)));
    for (int frame = 0;
         frame < 900 && glm::distance(platform.Position(), farEnd) > 0.01f && !HasFatalFailure(); ++frame)
        Frame();
    ASSERT_TRUE(WalkTo(farEnd, 0.3f));
    // The player's place relative to the deck, height included, taken while both are at rest.
    const glm::vec3 offset = PlayerPosition() - platform.Position();
    EXPECT_GT(offset.y, 0.05f) << "on the deck";
    Wait(3);
    // Makes sure the platform has left; on a platform that stood still, the drift check below
    // would prove nothing.
    ASSERT_GT(glm::distance(platform.Position(), farEnd), 2) << "the platform moved on";
    // The change in the relative place: if platform and player both moved by 4, the difference is
    // 0.
    const glm::vec3 drift = PlayerPosition() - platform.Position() - offset;
    EXPECT_LT(glm::length(drift), 0.1f) << "the player kept its place on the deck";
}

TEST_F(YardTest, HelpersFollowInFormationAndTheCarrierSellsWhatItsAntennaPickedUp) {
    // The largest distance on the ground between a helper and the slot it should stand in, so one
    // straggler is enough to fail the check.
    auto farFromSlots = [this] {
        float worst = 0;
        for (const char* name : {"Helper1", "Helper2", "Helper3"}) {
            const auto& helper = Find<FormationCharacterController>(name);
            const glm::vec3 gap = helper.targetPosition - helper.GetTransform().Position();
            worst = std::max(worst, glm::length(glm::vec2(gap.x, gap.z)));
        }
        return worst;
    };
    const glm::vec3 walkedTo{-3, 0, -1};
    ASSERT_TRUE(WalkTo(walkedTo));
    Wait(2);
    EXPECT_LT(farFromSlots(), 1.2f);
    // The walking direction, taken as a straight line from the origin to the point reached.
    const glm::vec3 ahead = glm::normalize(walkedTo);
    // The dot product gives the helper's place along that direction; below -0.8 means more than
    // 0.8 behind the player, however far to the side.
    for (const char* name : {"Helper1", "Helper2", "Helper3"})
        EXPECT_LT(glm::dot(Find<engine::Transform>(name).Position() - PlayerPosition(), ahead), -0.8f)
            << name << " walks behind";

    // The carrier picks up what the player leaves behind, and what it walks past once the player's back is
    // full.
    float lean = 0;
    everyFrame_ = [&] {
        // A column of fewer than two items has nothing on top that could lean.
        if (Antenna().Count() < 2) return;
        // The top item's local position: sideways it is near zero in an upright column and grows
        // as the column bends. The largest value over all frames is kept, because the sway comes
        // and goes.
        const glm::vec3 top = Antenna().GetItemAt(Antenna().Count() - 1)->GetTransform().LocalPosition();
        lean = std::max(lean, glm::length(glm::vec2(top.x, top.z)));
    };
    // Goes on collecting until the antenna holds three. The player's own back may be full by then,
    // but walking to bricks still leads the carrier past them.
    for (int pickup = 0; pickup < 60 && Antenna().Count() < 3 && !HasFatalFailure(); ++pickup) {
        if (CollectibleController* brick = NearestBrick()) {
            WalkTo(brick->GetTransform().Position(), 0.3f);
        } else {
            Wait(0.5);
        }
    }
    ASSERT_GE(Antenna().Count(), 3);
    // A walk with a full column, so that it sways.
    ASSERT_TRUE(WalkTo(PlayerPosition() + glm::vec3(3, 0, -3)));
    EXPECT_GT(lean, 0.05f) << "the column leans while the carrier walks";

    // The player walks in from the west and stops past the middle, so that the carrier behind is on the pad
    // too.
    const glm::vec3 pad = Find<SellZoneController>("SellZone").GetTransform().Position();
    ASSERT_TRUE(WalkTo(pad + glm::vec3(-3, 0, 0)));
    ASSERT_TRUE(WalkTo(pad + glm::vec3(0.8f, 0, 0), 0.3f));
    Wait(5);
    EXPECT_TRUE(Antenna().IsEmpty()) << "the carrier sold at the pad behind the player";
}

TEST_F(YardTest, BannersTakeTurnsOnTheQueue) {
    // Each message as it comes up, with the frames it stayed.
    std::vector<std::pair<std::string, int>> shown;
    auto& banner = Find<engine::Transform>("Banner").GetSceneObject();
    auto& text = Find<engine::Text>("BannerText");
    // Adds an entry when the text changes and counts frames for the latest entry. The same message
    // twice in a row would be counted as one.
    everyFrame_ = [&] {
        if (!banner.ActiveSelf()) return;
        if (shown.empty() || shown.back().first != text.text) shown.emplace_back(text.text, 0);
        ++shown.back().second;
    };
    EXPECT_FALSE(banner.ActiveSelf());
    FillBack();
    ASSERT_TRUE(CarriedStack().HasMaxItems());
    ASSERT_FALSE(shown.empty());
    // Two more while the first is up: they wait their turn.
    Find<IdleFramework::UpgradeController>("BrickMachine").LevelUp();
    // Raised in the same frame as the level-up, so the queue has to keep both and show them in
    // this order.
    Find<TileController>("Tile10").Unlock();
    // Three banners of 72 frames make 216, and 5 s are 300 frames, so the last one has time to go.
    Wait(5);
    using Shown = std::pair<std::string, int>;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, "STACK FULL");
    // 1.2 s at 60 frames a second are 72 frames; a banner that overlapped the next or was cut
    // short would give another number.
    EXPECT_EQ(shown[1], Shown("UPGRADE!", 72)) << "1.2 s each";
    EXPECT_EQ(shown[2], Shown("UNLOCKED!", 72));
    EXPECT_FALSE(banner.ActiveSelf()) << "gone after the last";
}

TEST_F(YardTest, DummiesFallAsRagdollsAndStayDownAfterARestart) {
    auto& dummy = Find<DamageableCharacter>("Dummy1");
    // Looks only at the first body of the ragdoll, and finds it even while it is inactive. The
    // dummy is looked up by name each time, so this works after the restart too.
    auto limp = [this](const char* name) {
        // A ragdoll's bodies are simulated; an animated model's are kinematic.
        const auto* limbs =
            Find<DamageableCharacter>(name).GetSceneObject().GetComponentInChildren<RagdollController>(true);
        return limbs != nullptr && !limbs->Rigidbodies().front()->isKinematic;
    };
    ASSERT_TRUE(WalkTo(dummy.GetTransform().Position() + glm::vec3(-0.8f, 0, 0), 0.2f));
    // Long enough to go on standing there after the fall, which gives a second reward the chance
    // to show up in the gem count.
    Wait(2.5);
    EXPECT_TRUE(dummy.IsDead());
    EXPECT_FALSE(Find<DamageableCharacter>("Dummy2").IsDead());
    EXPECT_TRUE(limp("Dummy1"));
    EXPECT_FALSE(limp("Dummy2"));
    EXPECT_FLOAT_EQ(Gems().Amount(), 3) << "the knock-down pays once, however long the player stays";
    EXPECT_FALSE(Shown("Dummy1 Reward"));
    EXPECT_TRUE(Shown("Dummy2 Reward"));

    RestartWorld();
    StartYard();
    EXPECT_TRUE(Find<DamageableCharacter>("Dummy1").IsDead());
    EXPECT_TRUE(limp("Dummy1"));
    EXPECT_FALSE(limp("Dummy2"));
    // Restoring the dead state must not pay again: another reward would make this 6.
    EXPECT_FLOAT_EQ(Gems().Amount(), 3);
    EXPECT_FALSE(Shown("Dummy1 Reward")) << "loaded dead, its sign stays down";
}

TEST_F(YardTest, TheShopListsTheUpgradesAndClosesByItsButtonAndByWalkingOut) {
    auto& shop = Find<ShopPopup>("Shop Popup");
    const glm::vec3 zone = Find<ShopPopupTrigger>("ShopZone").GetTransform().Position();
    ASSERT_FALSE(shop.IsVisible());
    ASSERT_TRUE(WalkTo(zone, 0.3f));
    Wait(1);
    ASSERT_TRUE(shop.IsVisible());
    ASSERT_EQ(shop.Lines().size(), 2u);
    // Each line gives the name, the level out of the highest, and then the next price, or LOCKED
    // while the upgrade cannot be bought yet.
    EXPECT_EQ(shop.Lines()[0]->text, "Brick machine  Lv 0/2  20");
    EXPECT_EQ(shop.Lines()[1]->text, "Kiln  Lv 0/2  LOCKED");

    const engine::Rect close = Find<engine::RectTransform>("Shop Close Button").ScreenRect();
    // The centre of the button: its left edge plus half the width, and the same for the height.
    // The tap goes out because WalkTo has already let go of the stick.
    stick_->taps.push_back({close.x + close.width / 2, close.y + close.height / 2});
    Wait(1);
    EXPECT_FALSE(shop.IsVisible()) << "closed by its button";
    Wait(1);
    EXPECT_FALSE(shop.IsVisible()) << "stays closed while the player stands on";

    // The shop opens on entering the zone, not on standing in it, so the player has to leave and
    // come back.
    ASSERT_TRUE(WalkTo(zone + glm::vec3(0, 0, -3)));
    ASSERT_TRUE(WalkTo(zone, 0.3f));
    Wait(1);
    ASSERT_TRUE(shop.IsVisible()) << "coming back opens it again";
    ASSERT_TRUE(WalkTo(zone + glm::vec3(0, 0, -3)));
    // Checked with no wait, so the popup has to be closed by the time the walk ends.
    EXPECT_FALSE(shop.IsVisible()) << "closed by walking out";
}

TEST_F(YardTest, ARestartKeepsTheCoins) {
    Grant(Coins(), 120);
    Wait(0.1);
    RestartWorld();
    StartYard();
    EXPECT_FLOAT_EQ(Coins().Amount(), 120);
    Wait(0.1);
    // Checks the label as well as the balance, since the new world has to write the restored
    // amount into its text.
    EXPECT_EQ(Find<engine::Text>("CoinText").text, "120");
}

}  // namespace
}  // namespace e2e
