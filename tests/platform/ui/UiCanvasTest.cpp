/*
 * Draws canvases into a batch and sends rays and taps at them, on a screen 540 wide and 960 high.
 * The drawing checks read the batch's vertices for the order of colours, the covered area and the
 * number of quads, and the input checks look at which objects are hit and which buttons get the
 * click. Together they cover canvas order, group alpha, filled images and sprite loading.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "UiFixture.h"
#include "../render/BatchMeasures.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Image.h"
#include "platform/ui/CanvasGroup.h"

using engine::testing::CoveredArea;

namespace engine::testing {
namespace {

// The colours of the batch's quads in the order they were added.
std::vector<Color> QuadColors(const Batch2D& batch) {
    // A quad is four vertices in a row, so the step of 4 takes one colour from each. This holds
    // only for batches made of plain quads.
    std::vector<Color> colors;
    for (size_t i = 0; i < batch.Vertices().size(); i += 4) colors.push_back(batch.Vertices()[i].color);
    return colors;
}


// Keeps the order of RaycastAll, in which the topmost object comes first.
std::vector<SceneObject*> HitObjects(EventSystem& events, glm::vec2 at) {
    std::vector<UiRaycastResult> hits;
    events.RaycastAll({at.x, at.y}, hits);
    std::vector<SceneObject*> objects;
    for (const UiRaycastResult& hit : hits) objects.push_back(hit.sceneObject);
    return objects;
}

class UiCanvasTest : public UiFixture {
  protected:
    // Starts from an empty batch on each call, so a test must call it again to see a change it has
    // made.
    Batch2D Drawn() {
        Batch2D batch;
        UiSystem::Of(GetWorld()).DrawCanvases(batch);
        return batch;
    }
    static constexpr Color kRed{1, 0, 0, 1};
    static constexpr Color kGreen{0, 1, 0, 1};
    static constexpr Color kBlue{0, 0, 1, 1};
};

// A camera at the origin looks down +z at a 4 m square canvas 10 m away (400 units at 0.01 m each).
TEST_F(UiCanvasTest, ScreenCanvasesDrawAndTakeHitsAboveWorldSpaceOnes) {
    SceneObject& eye = Create("camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    RectTransform& world = MakeCanvas("world", RenderMode::WorldSpace, 100);
    world.sizeDelta = {400, 400};
    world.GetTransform().SetPosition({0, 0, 10});
    world.GetTransform().SetLocalScale(glm::vec3(0.01f));
    UiImage& sign = Image("sign", world, {0, 0}, {0, 0}, kRed);
    // The sign has a size of zero, so spreading its anchors makes it fill the canvas's 400 by 400
    // units.
    On<RectTransform>(sign).anchorMax = {1, 1};
    RectTransform& low = MakeCanvas("low overlay", RenderMode::ScreenSpaceOverlay, -5);
    // Both images cover 220 to 320 by 430 to 530, so the middle of the screen, 270 by 480, lies in
    // them and in the sign behind.
    UiImage& back = Image("back", low, {220, 430}, {100, 100}, kGreen);
    UiImage& front = Image("front", canvas_, {220, 430}, {100, 100}, kBlue);

    // 4 m at 10 m with a 60° vertical view: 960 px cover 2·10·tan 30° m.
    const float side = 4 / (20 * std::tan(glm::radians(30.0f))) * 960;
    // The view is 20 · tan 30°, about 11.55 m, high at that distance, so the 4 m side takes about
    // 332.6 px.
    const Rect signRect = On<RectTransform>(sign).ScreenRect();
    EXPECT_NEAR(signRect.width, side, 0.1f);
    EXPECT_NEAR(signRect.Center().x, 270, 0.01f);
    EXPECT_NEAR(signRect.Center().y, 480, 0.01f);

    EXPECT_THAT(
        HitObjects(Events(), {270, 480}),
        ::testing::ElementsAre(&front.GetSceneObject(), &back.GetSceneObject(), &sign.GetSceneObject()))
        << "screen canvases by sorting order, then the world-space one whatever its order";
    // Drawing runs from the back to the front, the reverse of the hits.
    EXPECT_THAT(QuadColors(Drawn()), ::testing::ElementsAre(kRed, kGreen, kBlue));

    eye.GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(On<RectTransform>(sign).ScreenRect(), Rect{}) << "behind the camera";
    EXPECT_THAT(HitObjects(Events(), {270, 480}),
                ::testing::ElementsAre(&front.GetSceneObject(), &back.GetSceneObject()));
}

TEST_F(UiCanvasTest, GroupAlphaMultipliesDownUnlessAGroupIgnoresItsParents) {
    RectTransform& outer = Element("outer", canvas_);
    outer.GetSceneObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& inner = Element("inner", outer);
    auto& innerGroup = inner.GetSceneObject().AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    UiImage& image = Image("image", inner, {0, 0}, {10, 10}, {1, 1, 1, 0.8f});
    // 0.8 of the image times 0.5 for each of the two groups is 0.2.
    EXPECT_NEAR(QuadColors(Drawn()).at(0).a, 0.2f, 1e-6f);
    // Only the outer factor falls away; the group's own alpha still counts, which gives 0.8 · 0.5
    // = 0.4.
    innerGroup.ignoreParentGroups = true;
    EXPECT_NEAR(QuadColors(Drawn()).at(0).a, 0.4f, 1e-6f);
    image.SetEnabled(false);
    EXPECT_TRUE(Drawn().Empty());
}

TEST_F(UiCanvasTest, AGroupAtZeroHidesItsChildrenAndLetsPressesThroughWhenAsked) {
    // This button fills the screen and the popup's button lies over its middle, so one tap
    // position tests both: the click counts tell which of them took it.
    Button& below = MakeButton("below", canvas_, {0, 0}, {540, 960});
    RectTransform& popup = Element("popup", canvas_, {0, 0}, {540, 960});
    auto& group = popup.GetSceneObject().AddComponent<CanvasGroup>();
    Button& above = MakeButton("above", popup, {170, 430}, {200, 100});
    int belowClicks = 0, aboveClicks = 0;
    below.onClick.AddListener([&] { ++belowClicks; });
    above.onClick.AddListener([&] { ++aboveClicks; });

    group.alpha = 0;
    // Lets the tap through the popup to the button below; alpha 0 takes care of the drawing.
    group.blocksRaycasts = false;
    EXPECT_EQ(Drawn().Vertices().size(), 4u) << "only the button below is drawn";
    Tap({270, 480});
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(aboveClicks, 0);

    // Brings back both the drawing and the presses: two quads make 8 vertices, and the tap now
    // stops at the upper button.
    group.SetVisible(true);
    EXPECT_EQ(Drawn().Vertices().size(), 8u);
    Tap({270, 480});
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(aboveClicks, 1);
}

TEST_F(UiCanvasTest, FilledImagesCoverTheirShareOfTheRectangle) {
    struct Case {
        ImageType type;
        FillMethod method;
        float amount;
        float share;
    };
    // Radial fills sweep an angle, so a quarter turn is the share that a square's fan matches exactly.
    const Case cases[] = {{ImageType::Filled, FillMethod::Horizontal, 0.9f, 0.9f},
                          {ImageType::Filled, FillMethod::Vertical, 0.9f, 0.9f},
                          {ImageType::Filled, FillMethod::Radial360, 0.75f, 0.75f},
                          {ImageType::Filled, FillMethod::Horizontal, 0, 0},
                          {ImageType::Simple, FillMethod::Horizontal, 0.3f, 1}};
    UiImage& bar = Image("bar", canvas_, {20, 20}, {200, 200});
    // The full square is 40000, so 0.9 must cover 36000 and a radial 0.75 must cover 30000. The
    // Simple case covers everything despite its amount of 0.3, because only Filled images use the
    // amount.
    for (const Case& c : cases) {
        bar.type = c.type;
        bar.fillMethod = c.method;
        bar.fillAmount = c.amount;
        EXPECT_NEAR(CoveredArea(Drawn()), c.share * 200 * 200, 1)
            << static_cast<int>(c.method) << " at " << c.amount;
    }
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.9f);
    const Batch2D batch = Drawn();
    float right = 0;
    // The area cannot tell which side the fill starts from, so this looks for the vertex furthest
    // to the right.
    for (const Vertex2D& vertex : batch.Vertices()) right = std::max(right, vertex.position.x);
    EXPECT_FLOAT_EQ(right, 20 + 180) << "the fill grows from the left edge";
}

TEST_F(UiCanvasTest, SpritesLoadOncePerPathAndGiveTheirSizeToLayouts) {
    TempDirectory assets;
    // Sprite paths such as ui/dot.png are looked up below this root, so it must be set before the
    // first load.
    AssetDatabase::Of(GetWorld()).SetRoot(assets.Path());
    std::filesystem::create_directories(assets.Path() / "ui");
    // Four wide, two high and four bytes a pixel. The namespace is needed because the fixture's
    // Image function hides the type's name.
    engine::Image pixels{4, 2, 4, std::vector<uint8_t>(4 * 2 * 4, 255)};
    ASSERT_TRUE(pixels.SavePng(assets.Path() / "ui" / "dot.png"));

    UiImage& first = Image("first", canvas_, {0, 0}, {50, 50});
    UiImage& second = Image("second", canvas_, {0, 0}, {50, 50});
    ASSERT_TRUE(first.LoadSprite("ui/dot.png"));
    ASSERT_TRUE(second.LoadSprite("ui/dot.png"));
    ASSERT_NE(first.SpriteTexture(), nullptr);
    // The same pointer, not just equal pixels: the second load shares the first one's texture.
    EXPECT_EQ(first.SpriteTexture(), second.SpriteTexture());
    EXPECT_EQ(first.SpriteTexture()->Width(), 4);
    // The preferred height is the sprite's 2 pixels, not the 50 of the rectangle.
    EXPECT_EQ(first.LayoutSizesAlong(RectAxis::Vertical).preferred, 2);
    EXPECT_EQ(Drawn().Ranges().at(0).source.texture, first.SpriteTexture());

    EXPECT_FALSE(first.LoadSprite("ui/missing.png"));
    // This path climbs out of the root and is refused.
    EXPECT_FALSE(first.LoadSprite("../outside.png"));
    EXPECT_EQ(first.sprite, "ui/dot.png") << "a failed load leaves the image as it was";
    // Two lines in all for the two failed loads, so the loads that worked logged nothing.
    EXPECT_EQ(log_.Lines().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
