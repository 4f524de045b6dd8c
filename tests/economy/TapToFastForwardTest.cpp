/*
 * Plays scripted pointer and key input against the tap component and reads the outcome from the
 * idle manager. Events are given relative to the next frame, so a script stays valid however many
 * frames ran before it. The points matter: 50,50 lies on the button and 300,400 lies outside it.
 */
#include <fmt/format.h>

#include "economy/idle/IdleManager.h"
#include "economy/idle/TapToFastForward.h"
#include "ui/WidgetFixture.h"

namespace economytest {
namespace {

using IdleFramework::IdleManager;
using IdleFramework::TapToFastForward;

/// A button-sized UI element at the lower-left corner, an idle manager and the tap component.
class TapToFastForwardTest : public widgettest::WidgetFixture {
  protected:
    TapToFastForwardTest() : manager(Create("IdleManager").AddComponent<IdleManager>()) {
        Image("button", Canvas(), {0, 0});
        Create("tap").AddComponent<TapToFastForward>();
        StepFrames(1);
    }
    /// Plays the lines, each "<frame offset> <event>", from the next frame on, for `frames` frames.
    void PlayFromNext(std::initializer_list<std::pair<int, std::string>> lines, int frames) {
        std::string script;
        // Script lines carry absolute frame numbers, so the offset is added to the next frame's
        // number.
        for (const auto& [offset, event] : lines)
            script += fmt::format("{} {}\n", NextFrame() + offset, event);
        Play(script, frames);
    }

    IdleManager& manager;
};

TEST_F(TapToFastForwardTest, ATapOutsideTheInterfaceTurnsFastForwardOnForTheTimeout) {
    PlayFromNext({{0, "down 300 400"}, {1, "up 300 400"}}, 2);
    EXPECT_FALSE(manager.FastForward()) << "on from the frame after the release";
    StepFrames(1);
    EXPECT_TRUE(manager.FastForward());
    EXPECT_EQ(manager.CurrentSpeed(), 10);
    // Still on after 0.25 seconds and off 0.1 seconds later, which places the end of the timeout
    // between the two checks.
    StepSeconds(0.25);
    EXPECT_TRUE(manager.FastForward());
    StepSeconds(0.1);
    EXPECT_FALSE(manager.FastForward());
}

TEST_F(TapToFastForwardTest, ADragOrATapOnTheInterfaceDoesNot) {
    // The drag stays clear of the button from start to end, so it is the movement that keeps it
    // from counting as a tap.
    PlayFromNext({{0, "drag 300 400 360 400 5"}}, 10);
    EXPECT_FALSE(manager.FastForward());
    Tap({50, 50});
    EXPECT_FALSE(manager.FastForward());
}

TEST_F(TapToFastForwardTest, HoldingSCountsEverywhere) {
    PlayFromNext({{0, "move 50 50"}, {0, "key S"}}, 1);
    EXPECT_TRUE(manager.FastForward()) << "over the interface";
    PlayFromNext({{0, "move 300 400"}}, 1);
    EXPECT_TRUE(manager.FastForward());
    PlayFromNext({{0, "keyup S"}}, 1);
    EXPECT_FALSE(manager.FastForward());
}

}  // namespace
}  // namespace economytest
