/*
 * Checks a zone that opens a popup once the player has stood in it long enough, and closes it when
 * the player leaves. Tests move the player with Enter and Leave, step simulated time, and compare
 * the popup's recorded calls with the zone's progress and its camera view. The fixture builds the
 * zone without a popup, so a test that needs one makes it before entering.
 */
#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "unlockables/PopupTriggerController.h"

namespace popuptest {
namespace {

class ShopTrigger : public PopupTriggerController<ShopPopup> {
  public:
    static void Reflect(engine::TypeBuilder<ShopTrigger>& type) {
        type.Base<PopupTriggerController<ShopPopup>>();
    }
};

class PopupTriggerControllerTest : public PopupFixture {
  protected:
    // Runs ahead of SetUp, where the first trigger of this type is made.
    PopupTriggerControllerTest() { engine::TypeRegistry::Global().Add<ShopTrigger>(); }

    /// A zone that opens the shop after one second, with a camera view, and the player outside it.
    void SetUp() override {
        view_ = &Create("shop view");
        // References are numbered from 1, so `"virtualCamera": 1` names the view's transform, the
        // first entry of the list.
        zone_ = &Make<ShopTrigger>("shop zone", R"({"timeout": 1, "virtualCamera": 1})",
                                   {&view_->GetTransform()});
        MakeTrigger(*zone_);
        player_ = &MakeActor("player");
    }
    // The space in front of the name makes the match exact: "WillShow" counts "1.10 WillShow" but
    // not "1.10 OnWillShow".
    static size_t Count(const ShopPopup& popup, const std::string& call) {
        return static_cast<size_t>(
            std::count_if(popup.calls.begin(), popup.calls.end(),
                          [&](const std::string& c) { return c.ends_with(" " + call); }));
    }
    void Enter() {
        MoveTo(*player_, kInside);
        StepFrames(1);
    }
    // Steps one frame more than Enter; by the time it returns, the tests expect the popup hidden
    // and the view off.
    void Leave() {
        MoveTo(*player_, kOutside);
        StepFrames(2);
    }

    engine::SceneObject* view_ = nullptr;
    ShopTrigger* zone_ = nullptr;
    InteractionActor* player_ = nullptr;
};

TEST_F(PopupTriggerControllerTest, OpensAfterItsTimeHoldsItsTimerWhileOpenAndClosingEndsTheInteraction) {
    ShopPopup& shop = MakePopup();
    EXPECT_FALSE(view_->ActiveSelf()) << "the camera view is off until the popup opens";
    Enter();
    // 0.9 seconds stays short of the one-second timeout, and the 0.2 that follow carry the total
    // to 1.1, past it.
    StepSeconds(0.9);
    EXPECT_FALSE(shop.IsVisible());
    StepSeconds(0.2);
    ASSERT_TRUE(shop.IsVisible());
    EXPECT_TRUE(view_->ActiveSelf());

    // Compared exactly below, since even one further tick of the timer would change it.
    const float held = zone_->Progress();
    StepSeconds(2);
    EXPECT_EQ(zone_->Progress(), held) << "the timer stands still while the popup is open";
    EXPECT_EQ(Count(shop, "WillShow"), 1u);

    Click(shop);
    StepFrames(2);
    EXPECT_FALSE(shop.IsVisible());
    EXPECT_FALSE(zone_->IsInteracting());
    EXPECT_FALSE(view_->ActiveSelf());
    EXPECT_EQ(Count(shop, "OnWillHide"), 1u) << "closing hides once";

    // Twice the timeout, so a timer that had started over would have opened the popup by now.
    StepSeconds(2);
    EXPECT_FALSE(shop.IsVisible()) << "staying inside does not open it again";
    Leave();
    Enter();
    StepSeconds(1.1);
    EXPECT_TRUE(shop.IsVisible());
    EXPECT_EQ(Count(shop, "WillShow"), 2u);
}

TEST_F(PopupTriggerControllerTest, LeavingTheZoneClosesThePopupOnce) {
    ShopPopup& shop = MakePopup();
    Enter();
    StepSeconds(1.1);
    ASSERT_TRUE(shop.IsVisible());
    Leave();
    EXPECT_FALSE(shop.IsVisible());
    EXPECT_FALSE(view_->ActiveSelf());
    // Gives a second hide time to show up in the counts before they are compared with one.
    StepSeconds(1);
    EXPECT_EQ(Count(shop, "OnWillHide"), 1u);
    EXPECT_EQ(Count(shop, "OnDidHide"), 1u);
}

TEST_F(PopupTriggerControllerTest, AnInstantHideLeavesThePlayerInTheZoneWithItsTimerRunning) {
    ShopPopup& shop = MakePopup();
    Enter();
    StepSeconds(1.1);
    shop.Hide(true);
    // Half the timeout: long enough for the timer to move, too short for the popup to open again.
    StepSeconds(0.5);
    EXPECT_TRUE(zone_->IsInteracting())
        << "an instant hide raises no event, so the player is still in the zone";
    EXPECT_GT(zone_->Progress(), 0) << "and the timer runs again";
    EXPECT_EQ(Count(shop, "OnWillHide"), 0u);
}

TEST_F(PopupTriggerControllerTest, WithoutAPopupTheTimeOutIsLoggedAndNothingOpens) {
    Enter();
    StepSeconds(1.1);
    EXPECT_TRUE(log_.Contains("shop zone: no popup to open"));
    EXPECT_FALSE(view_->ActiveSelf());
}

}  // namespace
}  // namespace popuptest
