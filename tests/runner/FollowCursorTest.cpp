/*
 * Plays scripted pointer events against a hand on a UI canvas and compares screen rectangles in
 * pixels. MakeHand builds the hand inactive, Author fills its fields from JSON through the type
 * registry, and activation then starts it with those values in place. Input plays one event at a
 * time, so each check sees the effect of a single step. The last two tests use plain scene
 * objects, for the edit-time picture choice and for a hand that has no RectTransform.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/ui/UiFixture.h"
#include "runner/FollowCursor.h"
#include "runner/RunnerTypes.h"

namespace {

class FollowCursorTest : public engine::testing::UiFixture {
  protected:
    // Author looks the type up by name in the global registry, so it has to be registered before a
    // hand is made.
    FollowCursorTest() { RegisterRunnerTypes(); }

    /// An 80 × 120 hand centred on canvas point (100, 100), with a picture stretched over it.
    FollowCursor& MakeHand(const std::string& fields = "{}") {
        engine::RectTransform& rect = Element("hand", canvas_, {0, 0}, {80, 120});
        rect.pivot = {0.5f, 0.5f};
        rect.anchoredPosition = {100, 100};
        // Anchors at the parent's corners and no extra size make the picture take on the hand's
        // rectangle. It is the hand's first child, which is how a later test finds it.
        engine::RectTransform& picture = Element("picture", rect);
        picture.anchorMin = {0, 0};
        picture.anchorMax = {1, 1};
        picture.sizeDelta = {0, 0};
        engine::SceneObject& object = rect.GetSceneObject();
        object.SetActive(false);  // authored before its creation step, as a scene load does
        FollowCursor& follower = object.AddComponent<FollowCursor>();
        Author(follower, fields);
        object.SetActive(true);
        return follower;
    }
    /// Sets authored fields the way a scene file does.
    void Author(FollowCursor& follower, const std::string& fields) {
        const engine::TypeInfo& type = *engine::TypeRegistry::Global().Find("FollowCursor");
        engine::ReadContext context(&GetWorld(), "test");
        const engine::Json authored = engine::Json::parse(fields);
        for (const auto& [name, value] : authored.items()) {
            // A failed ASSERT leaves only this helper, not the test that called it, so that test
            // runs on with the remaining fields unset. An unknown name fails here instead of being
            // skipped.
            ASSERT_NE(type.FindField(name), nullptr) << name;
            ASSERT_TRUE(type.FindField(name)->read(type.fieldOwner(follower), value, context))
                << context.Error();
        }
    }
    // Takes any component and looks up the RectTransform on the same object, which must have one
    // because the result is used unchecked.
    static engine::Rect ScreenRectOf(const engine::Component& component) {
        return component.GetComponent<engine::RectTransform>()->ScreenRect();
    }
    void Input(const std::string& event) { Play(fmt::format("{} {}\n", NextFrame(), event), 1); }
};

TEST_F(FollowCursorTest, TheHandGoesSpeedTimesFrameTimeOfTheWayToThePointerInScreenPixels) {
    // The share of the way covered is speed times frame time, kept between 0 and 1. Speed 30 gives
    // 30 / 60 = 0.5, so from (100, 100) the centre reaches (200, 300). On the 1080 by 1920 screen
    // the same hand starts at pixel (200, 200), and half the way is (250, 350). A negative speed
    // must not push the hand away from the pointer.
    struct Case {
        const char* name;
        const char* fields;
        glm::ivec2 screen;
        glm::vec2 expectedCentre;
    };
    // The pointer moves to pixel (300, 500); frames are 1/60 s.
    const Case cases[] = {
        {"the default speed sits on the pointer", "{}", {540, 960}, {300, 500}},
        {"speed 30 goes half the way", R"({"speed": 30})", {540, 960}, {200, 300}},
        {"a canvas unit of two pixels", "{}", {1080, 1920}, {300, 500}},
        {"half the way from pixel (200, 200)", R"({"speed": 30})", {1080, 1920}, {250, 350}},
        {"speed 0 stays", R"({"speed": 0})", {540, 960}, {100, 100}},
        {"a negative speed stays", R"({"speed": -5})", {540, 960}, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is resized before the hand is made, so its canvas position already maps to
        // the new pixels.
        Resize(c.screen.x, c.screen.y);
        FollowCursor& follower = MakeHand(c.fields);
        Input("move 300 500");
        const glm::vec2 centre = ScreenRectOf(follower).Center();
        EXPECT_NEAR(centre.x, c.expectedCentre.x, 1e-3);
        EXPECT_NEAR(centre.y, c.expectedCentre.y, 1e-3);
        // Each case makes its own hand on the same canvas, so the finished one is switched off
        // before the next.
        follower.GetSceneObject().SetActive(false);
    }
}

TEST_F(FollowCursorTest, TheSecondaryButtonHidesTheHandAndOtherwiseItHasItsScale) {
    FollowCursor& follower = MakeHand(R"({"scale": 1.5})");
    const engine::Component& picture =
        *follower.GetTransform().GetChild(0).GetSceneObject().GetComponent<engine::RectTransform>();
    Input("move 300 500");
    // The size is 80 * 1.5 = 120 by 120 * 1.5 = 180. Centred on (300, 500), the corner is at 300 -
    // 60 = 240 and 500 - 90 = 410.
    EXPECT_EQ(ScreenRectOf(follower), (engine::Rect{240, 410, 120, 180}));
    EXPECT_EQ(ScreenRectOf(picture), ScreenRectOf(follower)) << "the picture is stretched over the hand";

    Input("secondarydown 310 500");
    // Hiding shrinks the hand to no size while the object stays active, so it goes on following,
    // and the picture inside shrinks with it.
    EXPECT_EQ(ScreenRectOf(follower), (engine::Rect{310, 500, 0, 0})) << "hidden, and still following";
    EXPECT_EQ(ScreenRectOf(picture).width, 0);
    // No button event comes with this move, so the hand has to remember that the button is still
    // down.
    Input("move 320 500");
    EXPECT_EQ(ScreenRectOf(follower).width, 0) << "hidden while held";
    Input("secondaryup 320 500");
    EXPECT_EQ(ScreenRectOf(follower), (engine::Rect{260, 410, 120, 180}));
    Input("down 320 500");
    EXPECT_EQ(ScreenRectOf(follower).width, 120) << "the primary button does not hide it";
}

TEST_F(FollowCursorTest, TheEditTimeHookShowsTheChosenOfTheFirstThreePictures) {
    engine::SceneObject& hand = Create("hand");
    std::vector<engine::SceneObject*> pictures;
    // The fourth picture lies outside the choice and has to stay active whichever one is picked.
    for (const char* name : {"female", "cartoon 3d", "cartoon 2d", "other"}) {
        pictures.push_back(&Create(name));
        pictures.back()->GetTransform().SetParent(&hand.GetTransform(), false);
    }
    FollowCursor& follower = hand.AddComponent<FollowCursor>();
    // Reads each picture's own active flag, in the order the children were added.
    const auto shown = [&] {
        std::vector<bool> active;
        for (const engine::SceneObject* picture : pictures) active.push_back(picture->ActiveSelf());
        return active;
    };
    Author(follower, R"({"handVisual": "Cartoon2d"})");
    // Called by hand because no frame is stepped here; setting the field alone is not expected to
    // switch the pictures.
    follower.OnValidate();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, true}));
    Author(follower, R"({"handVisual": "Female"})");
    follower.OnValidate();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
}

TEST_F(FollowCursorTest, AHandThatIsNoUiElementIsReportedAndLeftAlone) {
    engine::SceneObject& hand = Create("plain hand");
    hand.GetTransform().SetPosition({1, 2, 3});
    hand.AddComponent<FollowCursor>();
    // Checked before any frame has run, so the report must come while the component is being added
    // to the active object.
    EXPECT_TRUE(
        log_.Contains("the hand 'plain hand' is not a UI element: FollowCursor needs a RectTransform"));
    // After the report, a pointer move must leave the plain object where it was.
    Input("move 300 500");
    EXPECT_EQ(hand.GetTransform().Position(), glm::vec3(1, 2, 3));
}

}  // namespace
