/*
 * Checks how RectTransform turns anchors, pivot, position and size into rectangles, and how
 * CanvasScaler picks the number of pixels in a canvas unit. The expected numbers are worked out
 * for a 540×960 reference canvas with its origin at the bottom left. Some tests resize the screen
 * and ask the same elements again, so a rectangle has to follow the current screen. ScreenRect
 * answers in pixels and CanvasRect in canvas units, which is why only the first changes with the
 * scale.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"

namespace engine::testing {
namespace {

using UiRectTransformTest = UiFixture;

// Many expected pixels are thirds rounded to three decimals, so an exact comparison would fail; a
// hundredth of a pixel covers the rounding.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

TEST_F(UiRectTransformTest, AnchorsAndPivotsPlaceRectanglesOnTwoScreenSizes) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect onPortrait;  // 540×960: one pixel per canvas unit
        Rect onWider;     // 720×960, matched on width: 4/3 pixel per unit, the canvas is 540×720 units
    };
    // A size is the anchor span plus sizeDelta, and the pivot sits at anchoredPosition from the
    // anchors. The bottom bar is 540 - 40 = 500 wide and starts at 270 - 250 = 20. On the wider
    // screen the canvas is 720 units high, so the badge reaches from 650 to 700, and 650 × 4/3 =
    // 866.667 pixels.
    const Case cases[] = {
        {"corner badge",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -20},
         {100, 50},
         {420, 890, 100, 50},
         {560, 866.667f, 133.333f, 66.667f}},
        {"bottom bar",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {-40, 80},
         {20, 10, 500, 80},
         {26.667f, 13.333f, 666.667f, 106.667f}},
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {170, 430, 200, 100},
         {226.667f, 413.333f, 266.667f, 133.333f}},
        {"inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {10, 10, 520, 940},
         {13.333f, 13.333f, 693.333f, 933.333f}},
    };
    std::vector<RectTransform*> elements;
    for (const Case& c : cases) {
        RectTransform& rect = Element(c.name, canvas_);
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        elements.push_back(&rect);
    }
    // A label hanging from the centred box's top-left corner follows it.
    RectTransform& label = Element("label", *elements[2], {10, -10}, {50, 20});
    // With anchors and pivot all at the top left, the label's corner is at (170 + 10, 530 - 10) =
    // (180, 520), and its height of 20 puts the bottom at 500.
    label.anchorMin = label.anchorMax = label.pivot = {0, 1};

    for (const bool wider : {false, true}) {
        Resize(wider ? 720 : 540, 960);
        for (size_t i = 0; i < elements.size(); ++i) {
            ExpectRect(elements[i]->ScreenRect(), wider ? cases[i].onWider : cases[i].onPortrait,
                       std::string(cases[i].name) + (wider ? " on the wider screen" : ""));
        }
        ExpectRect(label.ScreenRect(), wider ? Rect{240, 506.667f, 66.667f, 26.667f} : Rect{180, 500, 50, 20},
                   wider ? "label on the wider screen" : "label");
    }
    // The loop ends on the wider screen, so this reads the bar at 4/3 pixel per unit.
    ExpectRect(elements[1]->CanvasRect(), {20, 10, 500, 80}, "canvas units do not change with the screen");
}

TEST_F(UiRectTransformTest, TheScalerFollowsWidthHeightOrABlendOfBoth) {
    struct Case {
        ScaleMode mode;
        float match;
        glm::ivec2 screen;
        float scale;
    };
    // At 1080×960 the width ratio is 2 and the height ratio 1. A half match gives their geometric
    // mean, √2 = 1.41421, where a plain average would give 1.5. ConstantPixelSize ignores the
    // screen and returns scaleFactor.
    const Case cases[] = {
        {ScaleMode::ScaleWithScreenSize, 0, {1080, 1920}, 2},
        {ScaleMode::ScaleWithScreenSize, 1, {1080, 1920}, 2},
        {ScaleMode::ScaleWithScreenSize, 0, {1080, 960}, 2},
        {ScaleMode::ScaleWithScreenSize, 1, {1080, 960}, 1},
        {ScaleMode::ScaleWithScreenSize, 0.5f, {1080, 960}, 1.41421f},
        {ScaleMode::ConstantPixelSize, 0.5f, {1080, 960}, 1.5f},
    };
    auto& scaler = On<CanvasScaler>(canvas_);
    scaler.scaleFactor = 1.5f;
    for (const Case& c : cases) {
        scaler.uiScaleMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // A reference width of 0 gives no usable ratio, so the scale falls back to 1. The identical
    // second call shows that the message is not repeated.
    scaler.referenceResolution = {0, 960};
    EXPECT_EQ(scaler.ScaleFor({540, 960}), 1);
    EXPECT_EQ(scaler.ScaleFor({540, 960}), 1);
    EXPECT_EQ(log_.Lines().size(), 1u) << "a bad reference is reported once, not every frame";
}

TEST_F(UiRectTransformTest, SettingASizeKeepsTheAnchors) {
    RectTransform& bar = Element("bar", canvas_);
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    bar.SetSizeWithCurrentAnchors(RectAxis::Vertical, 40);
    // The anchors span 540 units across, so a width of 300 needs 300 - 540 = -240. Vertically they
    // meet, so sizeDelta is the height itself.
    EXPECT_EQ(bar.sizeDelta, glm::vec2(-240, 40));
    EXPECT_EQ(bar.CanvasRect().width, 300);
    Resize(1080, 1920);
    EXPECT_EQ(bar.CanvasRect().width, 300) << "the canvas is still 540 units wide";
}

TEST_F(UiRectTransformTest, ElementsOffAnyCanvasHaveNoScreenRectangle) {
    SceneObject& loose = Create("loose");
    auto& rect = loose.AddComponent<RectTransform>();
    EXPECT_EQ(rect.GetRootCanvas(), nullptr);
    EXPECT_EQ(rect.ScreenRect(), Rect{});
    // The canvas is two parents up, so the search has to go on past the outer element.
    RectTransform& inner = Element("inner", Element("outer", canvas_));
    EXPECT_EQ(inner.GetRootCanvas(), canvas_.GetComponent<Canvas>());
}

}  // namespace
}  // namespace engine::testing
