/*
 * Checks that a ButtonAction runs its Execute when its button is clicked, and stops doing so when
 * disabled or destroyed. The fixture owns one button on the canvas, MakeAction ties a counting
 * action on another object to it, and Click taps a point on the button.
 */
#include <gmock/gmock.h>

#include "WidgetFixture.h"
#include "platform/ui/Button.h"
#include "ui/ButtonAction.h"

namespace widgettest {
namespace {

class CountingAction : public ButtonAction {
public:
    int executed = 0;
    void Execute() override { ++executed; }
};

class ButtonActionTest : public WidgetFixture {
protected:
    ButtonActionTest() : button(Image("button", Canvas(), {0, 0}).GetSceneObject().AddComponent<engine::Button>()) {}

    // The object is inactive while the button is assigned, so the action first becomes active with
    // its button already set.
    CountingAction& MakeAction(engine::SceneObject& object) {
        object.SetActive(false);
        auto& action = object.AddComponent<CountingAction>();
        action.button = &button;
        object.SetActive(true);
        return action;
    }
    void Click() { Tap({50, 50}); }

    engine::Button& button;
};

TEST_F(ButtonActionTest, ClicksRunTheMostDerivedExecuteOnlyWhileEnabledAndOncePerClickAfterReenabling) {
    CountingAction& action = MakeAction(Create("action"));
    Click();
    EXPECT_EQ(action.executed, 1);

    action.SetEnabled(false);
    Click();
    EXPECT_EQ(action.executed, 1);

    // Switching on twice must not leave two listeners behind: the count goes from 1 to 2, not to
    // 3.
    action.SetEnabled(true);
    action.SetEnabled(false);
    action.SetEnabled(true);
    Click();
    EXPECT_EQ(action.executed, 2);
}

TEST_F(ButtonActionTest, ValidationTakesTheButtonOnTheSameObjectWhenUnset) {
    auto& action = button.GetSceneObject().AddComponent<CountingAction>();
    action.OnValidate();
    EXPECT_EQ(action.button.Get(), &button);
}

TEST_F(ButtonActionTest, AnActionDestroyedBeforeAClickIsNotCalled) {
    CountingAction& action = MakeAction(Create("action"));
    GetWorld().Destroy(action);
    StepFrames(1);
    Click();  // the listener it left on the button must not reach it
}

}  // namespace
}  // namespace widgettest
