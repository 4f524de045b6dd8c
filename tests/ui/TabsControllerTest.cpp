/*
 * Exercises tab buttons, their toggles and the pages they switch, inside a simulated world with a
 * screen canvas. The fixture's constructor lays three touching buttons under one strip and three
 * pages under a separate parent, so a test may rearrange them before it builds a controller with
 * MakeStrip. Taps are replayed as pointer input, so they pass through the canvas and the toggle
 * before the controller reacts. Results are read back as vectors of three flags, one for the
 * toggles and one for the pages.
 */
#include <gmock/gmock.h>

#include "WidgetFixture.h"
#include "platform/ui/Toggle.h"
#include "ui/TabButtonController.h"
#include "ui/TabsController.h"

namespace widgettest {
namespace {

class TabsControllerTest : public WidgetFixture {
protected:
    TabsControllerTest() : strip(Element("tabs", Canvas()).GetTransform()), pages(Create("pages").GetTransform()) {
        for (int i = 0; i < 3; ++i) {
            tabs[i] = &MakeTab("tab" + std::to_string(i), {100.0f * i, 0});
            Create("page" + std::to_string(i)).GetTransform().SetParent(&pages);
        }
    }

    /// A tab button made as a scene file makes it: inactive while its fields are set.
    TabButtonController& MakeTab(const std::string& name, glm::vec2 at) {
        engine::UiImage& image = Image(name, strip, at);
        engine::SceneObject& object = image.GetSceneObject();
        object.SetActive(false);
        auto& toggle = object.AddComponent<engine::Toggle>();
        toggle.isOn = false;
        auto& tab = object.AddComponent<TabButtonController>();
        tab.toggle = &toggle;
        object.SetActive(true);
        return tab;
    }

    // The fields are set before activation, and the frame stepped here lets the initial selection
    // reach toggles and pages. Reparent tabs before this call.
    TabsController& MakeStrip(std::vector<engine::Ref<TabButtonController>> buttons, int selected = 0) {
        engine::SceneObject& object = Create("strip");
        object.SetActive(false);
        auto& controller = object.AddComponent<TabsController>();
        controller.tabs = &strip;
        controller.content = &pages;
        controller.buttons = std::move(buttons);
        controller.selectedIndex = selected;
        object.SetActive(true);
        StepFrames(1);
        return controller;
    }

    // Flags follow the order in which the tabs were made, whatever order the controller's list
    // has.
    std::vector<bool> Toggles() const { return {tabs[0]->IsOn(), tabs[1]->IsOn(), tabs[2]->IsOn()}; }
    std::vector<bool> Pages() const {
        return {pages.GetChild(0).GetSceneObject().ActiveSelf(), pages.GetChild(1).GetSceneObject().ActiveSelf(),
                pages.GetChild(2).GetSceneObject().ActiveSelf()};
    }
    // Button 2 spans x from 200 to 300, so its centre is (250, 50).
    static glm::vec2 CentreOf(int tab) { return {100.0f * tab + 50, 50}; }

    engine::Transform& strip;
    engine::Transform& pages;
    TabButtonController* tabs[3] = {};
};

using ::testing::ElementsAre;

TEST_F(TabsControllerTest, FirstFrameShowsTheSelectedPageAndTappingATabShowsItsPageAndSwitchesTheOthersOff) {
    MakeStrip({tabs[0], tabs[1], tabs[2]}, 1);
    EXPECT_THAT(Toggles(), ElementsAre(false, true, false));
    EXPECT_THAT(Pages(), ElementsAre(false, true, false));

    Tap(CentreOf(2));
    EXPECT_THAT(Toggles(), ElementsAre(false, false, true));
    EXPECT_THAT(Pages(), ElementsAre(false, false, true));
}

TEST_F(TabsControllerTest, TheSelectedPageIsTheTappedButtonsPlaceAmongItsSiblingsNotItsPlaceInTheList) {
    // Each tab alone under a holder of its own: every tab is the first of its siblings.
    for (TabButtonController* tab : tabs) {
        engine::Transform& holder = Element(tab->GetSceneObject().Name() + "-holder", strip).GetTransform();
        // The holder's corner lies on the strip's corner, so the tab stays where CentreOf expects
        // it.
        tab->GetTransform().SetParent(&holder, false);
    }
    TabsController& controller = MakeStrip({tabs[0], tabs[1], tabs[2]}, 1);
    Tap(CentreOf(2));
    // Tab 2 is the tapped one, but its sibling index is 0, so page 0 shows and the toggle of list
    // entry 0 switches on.
    EXPECT_EQ(controller.selectedIndex, 0);
    EXPECT_THAT(Pages(), ElementsAre(true, false, false));
    EXPECT_THAT(Toggles(), ElementsAre(true, false, false));
}

TEST_F(TabsControllerTest, AListOutOfSiblingOrderStillShowsExactlyTheSelectedPage) {
    TabsController& controller = MakeStrip({tabs[2], tabs[0], tabs[1]});
    Tap(CentreOf(0));
    // Built from selectedIndex, so the test demands one matching page without fixing which one.
    std::vector<bool> expected(3, false);
    expected[controller.selectedIndex] = true;
    EXPECT_EQ(Pages(), expected);
}

TEST_F(TabsControllerTest, UpdateButtonsListsEveryTabButtonUnderTheStripInactiveOnesToo) {
    TabsController& controller = MakeStrip({});
    // If inactive buttons were skipped, tabs[2] would move up to index 1 and the count would be 2.
    tabs[1]->GetSceneObject().SetActive(false);
    controller.UpdateButtons();
    ASSERT_EQ(controller.buttons.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(controller.buttons[i].Get(), tabs[i]);
}

TEST_F(TabsControllerTest, TabButtonRaisesOnSelectOnlyWhenItsToggleSwitchesOn) {
    int selected = 0;
    tabs[0]->OnSelect.Subscribe([&](engine::Object* sender, const engine::EventArgs&) {
        EXPECT_EQ(sender, tabs[0]);
        ++selected;
    });
    tabs[0]->SetIsOn(true);
    // Already on, so this raises nothing; nor does switching off below.
    tabs[0]->SetIsOn(true);
    tabs[0]->SetIsOn(false);
    EXPECT_EQ(selected, 1);
    Tap(CentreOf(0));
    EXPECT_EQ(selected, 2) << "a tap switches the toggle back on";
    EXPECT_TRUE(tabs[0]->IsOn());
}

}  // namespace
}  // namespace widgettest
