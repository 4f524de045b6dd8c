#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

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
#include "resources/CollectorController.h"
#include "resources/DisplayStackController.h"
#include "support/WorldFixture.h"
#include "types/AllTypes.h"
#include "yard/CollectibleSpawner.h"
#include "yard/MotorSwitchKeys.h"
#include "yard/SellZoneController.h"
#include "yard/ShopPopup.h"
#include "yard/UpgradeBuyZone.h"

namespace e2e {
namespace {

/// A finger held on the joystick, pushed toward a screen direction the test sets every frame (none lifts it).
class StickInput : public engine::InputSource {
  public:
    void Poll(std::uint64_t /*frame*/, const engine::PointLocator& /*locate*/,
              std::vector<engine::InputEvent>& out) override {
        using Kind = engine::InputEvent::Kind;
        const bool push = glm::length(direction) > 0;
        // The press alone in its frame, so the joystick puts its origin there before the finger moves off.
        if (push && !held_) out.push_back({.kind = Kind::PointerDown, .x = kOrigin.x, .y = kOrigin.y});
        if (!push && held_) out.push_back({.kind = Kind::PointerUp, .x = kOrigin.x, .y = kOrigin.y});
        if (push && held_) {
            const glm::vec2 at = kOrigin + glm::normalize(direction) * 80.0f;
            out.push_back({.kind = Kind::PointerMove, .x = at.x, .y = at.y});
        }
        held_ = push;
        out.insert(out.end(), keys.begin(), keys.end());
        keys.clear();
        Tap(out);
    }
    glm::vec2 direction{0};
    /// Key events for the next frame.
    std::vector<engine::InputEvent> keys;
    /// Points to tap, one a frame, while the stick is let go.
    std::vector<glm::vec2> taps;

  private:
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
/// goes NaN, each stack holds what its change events add up to, and the balance is what the sales credited.
class YardTest : public engine::testing::WorldFixture {
  protected:
    YardTest() { StartYard(); }

    void StartYard() {
        RegisterAllTypes();
        engine::UiSystem::Of(GetWorld());
        std::string error;
        ASSERT_TRUE(engine::LoadProjectSettings(GetWorld(), error)) << error;
        GetWorld().SetSceneList({{"Yard", "scenes/Yard.scene.json"}});
        ASSERT_TRUE(GetWorld().LoadSceneNow(0, &error)) << error;
        auto input = std::make_unique<StickInput>();
        stick_ = input.get();
        GetWorld().SetInputSource(std::move(input));
        Watch(CarriedStack(), carriedCount_);
        Watch(Display(), shownCount_);
        Find<SellZoneController>("SellZone")
            .OnSell.Subscribe([this](engine::Object*, const CurrencyAmountEventArgs& args) {
                credits_ += args.amount.Value();
            });
        Find<UpgradeBuyZone>("UpgradeZone")
            .OnBuy.Subscribe([this](engine::Object*, const CurrencyAmountEventArgs& args) {
                credits_ -= args.amount.Value();
            });
        StepFrames(1);
        // What an earlier run saved is the starting balance.
        credits_ = Coins().Amount();
    }

    template <class Stack>
    void Watch(Stack& stack, int& count) {
        count = stack.Count();
        stack.OnStackChanged.Subscribe([&count](engine::Object*, const auto& change) {
            count += static_cast<int>(change.added.size()) - static_cast<int>(change.removed.size());
        });
    }

    template <class T>
    T& Find(const std::string& objectName) {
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
    IdleFramework::CurrencyController& Coins() {
        return *IdleFramework::IdleManager::Instance()->MainCurrency();
    }
    glm::vec3 PlayerPosition() { return Find<CollectorController>("Player").GetTransform().Position(); }

    /// One frame, then the checks that hold in every frame.
    void Frame() {
        StepFrames(1);
        std::vector<engine::Transform*> all;
        GetWorld().FindObjectsOfType(all, true);
        for (engine::Transform* transform : all)
            ASSERT_TRUE(Finite(transform->Position())) << transform->Name() << " at frame " << Frame_();
        ASSERT_EQ(CarriedStack().Count(), carriedCount_);
        ASSERT_EQ(Display().Count(), shownCount_);
        ASSERT_FLOAT_EQ(Coins().Amount(), credits_);
    }
    uint64_t Frame_() { return GetWorld().GetTime().frameCount; }

    /// Walks by the joystick until the player is within `reach` of `target` on the ground; false after 10 s.
    bool WalkTo(glm::vec3 target, float reach = 0.5f) {
        for (int frame = 0; frame < 600; ++frame) {
            const glm::vec3 gap = target - PlayerPosition();
            if (glm::length(glm::vec2(gap.x, gap.z)) < reach) {
                stick_->direction = glm::vec2(0);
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
    void PressKey(engine::Key key) {
        stick_->keys.push_back({.kind = engine::InputEvent::Kind::KeyDown, .key = key});
        Frame();
        stick_->keys.push_back({.kind = engine::InputEvent::Kind::KeyUp, .key = key});
        Frame();
    }
    void Wait(double seconds) {
        for (int frame = 0; frame < seconds * 60 && !HasFatalFailure(); ++frame) Frame();
    }

    StickInput* stick_ = nullptr;
    int carriedCount_ = 0;
    int shownCount_ = 0;
    /// What the sales credited, less what the upgrades cost.
    float credits_ = 0;
};

TEST_F(YardTest, BricksFromTheMachineFillTheBackAndSellForCoinsAtThePad) {
    const glm::vec3 machine = Find<CollectibleSpawner>("BrickMachine").GetTransform().Position();
    ASSERT_TRUE(WalkTo(machine + glm::vec3(0, 0, -2.2f)));
    auto& indicator = Find<engine::TextLabel3D>("Max");
    for (int pickup = 0; pickup < 40 && !CarriedStack().HasMaxItems() && !HasFatalFailure(); ++pickup) {
        if (CollectibleController* brick = NearestBrick()) {
            WalkTo(brick->GetTransform().Position(), 0.3f);
        } else {
            Wait(0.5);
        }
    }
    ASSERT_TRUE(CarriedStack().HasMaxItems());
    Wait(0.1);
    EXPECT_TRUE(indicator.GetSceneObject().ActiveInHierarchy());

    const float before = Coins().Amount();
    ASSERT_TRUE(WalkTo(Find<SellZoneController>("SellZone").GetTransform().Position(), 0.4f));
    Wait(4);
    EXPECT_TRUE(CarriedStack().IsEmpty());
    EXPECT_FALSE(indicator.GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(Display().Count(), Display().Size()) << "the shelf keeps the latest sales";
    EXPECT_FLOAT_EQ(Coins().Amount(), before + 10 * 5);
    EXPECT_EQ(Find<engine::Text>("CoinText").text, "50");
}

TEST_F(YardTest, KeysHandTheCharacterToFirstPersonAndToTheNavigationMotorAndBack) {
    auto& switcher = Find<MotorSwitchKeys>("Player");
    auto& eye = Find<engine::Camera>("EyeCamera");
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
    EXPECT_LT(glm::distance(PlayerPosition(), zone), start - 1) << "walked toward the sell zone on its own";
    PressKey(engine::Key::G);
    EXPECT_EQ(switcher.Current(), MotorSwitchKeys::kJoystick);
}

TEST_F(YardTest, HoldingSFastForwardsTheMachine) {
    const int before = Find<CollectibleSpawner>("BrickMachine").LyingCount();
    stick_->keys.push_back({.kind = engine::InputEvent::Kind::KeyDown, .key = engine::Key::S});
    Wait(0.5);
    EXPECT_TRUE(IdleFramework::IdleManager::Instance()->FastForward());
    EXPECT_GE(Find<CollectibleSpawner>("BrickMachine").LyingCount(), before + 3)
        << "one a second at normal speed";
}

TEST_F(YardTest, StandingInTheUpgradeZoneMaxesTheMachineAndSwitchesItsLook) {
    Coins().AddAmount(200);
    credits_ += 200;
    auto& upgrade = Find<IdleFramework::UpgradeController>("BrickMachine");
    auto shown = [this](const char* tier) {
        return Find<engine::Transform>(tier).GetSceneObject().ActiveInHierarchy();
    };
    EXPECT_TRUE(shown("Tier0"));
    EXPECT_FALSE(shown("Tier2"));
    ASSERT_TRUE(WalkTo(Find<UpgradeBuyZone>("UpgradeZone").GetTransform().Position(), 0.3f));
    Wait(1);
    EXPECT_EQ(upgrade.Level(), 1);
    EXPECT_TRUE(shown("Tier1"));
    Wait(2.5);
    EXPECT_EQ(upgrade.Level(), upgrade.MaxLevel());
    EXPECT_FALSE(shown("Tier0"));
    EXPECT_FALSE(shown("Tier1"));
    EXPECT_TRUE(shown("Tier2"));
    EXPECT_FLOAT_EQ(Coins().Amount(), 200 - 20 - 30) << "20, then 10 more";

    RestartWorld();
    StartYard();
    EXPECT_EQ(Find<IdleFramework::UpgradeController>("BrickMachine").Level(), 2);
    EXPECT_TRUE(shown("Tier2"));
    EXPECT_FALSE(shown("Tier0"));
}

TEST_F(YardTest, DummiesFallAsRagdollsAndStayDownAfterARestart) {
    auto& dummy = Find<DamageableCharacter>("Dummy1");
    auto limp = [this](const char* name) {
        // A ragdoll's bodies are simulated; an animated model's are kinematic.
        const auto* limbs =
            Find<DamageableCharacter>(name).GetSceneObject().GetComponentInChildren<RagdollController>(true);
        return limbs != nullptr && !limbs->Rigidbodies().front()->isKinematic;
    };
    ASSERT_TRUE(WalkTo(dummy.GetTransform().Position() + glm::vec3(-0.8f, 0, 0), 0.2f));
    Wait(2.5);
    EXPECT_TRUE(dummy.IsDead());
    EXPECT_FALSE(Find<DamageableCharacter>("Dummy2").IsDead());
    EXPECT_TRUE(limp("Dummy1"));
    EXPECT_FALSE(limp("Dummy2"));

    RestartWorld();
    StartYard();
    EXPECT_TRUE(Find<DamageableCharacter>("Dummy1").IsDead());
    EXPECT_TRUE(limp("Dummy1"));
    EXPECT_FALSE(limp("Dummy2"));
}

TEST_F(YardTest, TheShopListsTheUpgradesAndClosesByItsButtonAndByWalkingOut) {
    auto& shop = Find<ShopPopup>("Shop Popup");
    const glm::vec3 zone = Find<ShopPopupTrigger>("ShopZone").GetTransform().Position();
    ASSERT_FALSE(shop.IsVisible());
    ASSERT_TRUE(WalkTo(zone, 0.3f));
    Wait(1);
    ASSERT_TRUE(shop.IsVisible());
    ASSERT_EQ(shop.Lines().size(), 1u);
    EXPECT_EQ(shop.Lines()[0]->text, "Brick machine  Lv 0/2  20");

    const engine::Rect close = Find<engine::RectTransform>("Shop Close Button").ScreenRect();
    stick_->taps.push_back({close.x + close.width / 2, close.y + close.height / 2});
    Wait(1);
    EXPECT_FALSE(shop.IsVisible()) << "closed by its button";
    Wait(1);
    EXPECT_FALSE(shop.IsVisible()) << "stays closed while the player stands on";

    ASSERT_TRUE(WalkTo(zone + glm::vec3(0, 0, -3)));
    ASSERT_TRUE(WalkTo(zone, 0.3f));
    Wait(1);
    ASSERT_TRUE(shop.IsVisible()) << "coming back opens it again";
    ASSERT_TRUE(WalkTo(zone + glm::vec3(0, 0, -3)));
    EXPECT_FALSE(shop.IsVisible()) << "closed by walking out";
}

TEST_F(YardTest, ARestartKeepsTheCoins) {
    Coins().AddAmount(120);
    credits_ += 120;
    Wait(0.1);
    RestartWorld();
    StartYard();
    EXPECT_FLOAT_EQ(Coins().Amount(), 120);
    Wait(0.1);
    EXPECT_EQ(Find<engine::Text>("CoinText").text, "120");
}

}  // namespace
}  // namespace e2e
