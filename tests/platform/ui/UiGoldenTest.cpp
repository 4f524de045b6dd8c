/*
 * Builds a complete start screen from UI components, renders it and compares the frame with a
 * stored picture, which covers anchoring, layout, text and sprites together. The helpers build on
 * one another: Element makes an anchored rectangle, Box and Label put an image or a text on it,
 * and RaisedBox stacks two boxes. BuildScreen fills the world with them, and the test then steps
 * frames before it reads the picture. Creation order matters, because later siblings are drawn
 * over earlier ones.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

#include "platform/data/AssetDatabase.h"
#include "platform/render/GraphicsFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace engine::testing {
namespace {

// A start screen: a title, a coin counter, a level card with a filled progress bar and a big play button,
// drawn at half the 540×960 reference size. Set BRICKROAD_UPDATE_GOLDEN=1 to rewrite the stored picture after
// a deliberate change.
class UiGoldenTest : public GraphicsFixture {
  protected:
    static constexpr int kChannelTolerance = 8;
    static constexpr double kOutlierShare = 0.002;

    // The position counts from the anchors and the size is added to the span between them, so
    // anchors (0, 0) to (1, 1) with a zero size fill the parent. A null parent makes a root
    // object.
    RectTransform& Element(const char* name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                           glm::vec2 position, glm::vec2 size) {
        SceneObject& object = Create(name);
        if (parent != nullptr) object.GetTransform().SetParent(parent, false);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }
    // Anchored to the parent's centre, so a position of (0, 0) is the middle; callers that need
    // another corner change the anchors afterwards.
    UiImage& Box(const char* name, RectTransform& parent, glm::vec2 position, glm::vec2 size, Color color) {
        auto& image = Element(name, &parent.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, position, size)
                          .GetSceneObject()
                          .AddComponent<UiImage>();
        image.color = color;
        return image;
    }
    Text& Label(const char* name, RectTransform& parent, const char* text, float size, Color color) {
        auto& label = Element(name, &parent.GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0})
                          .GetSceneObject()
                          .AddComponent<Text>();
        label.text = text;
        label.fontSize = size;
        label.bold = true;
        label.alignment = TextAnchor::MiddleCenter;
        label.color = color;
        return label;
    }
    /// A box with a darker copy under it, offset downwards, as flat mobile UI draws depth.
    UiImage& RaisedBox(const char* name, RectTransform& parent, glm::vec2 position, glm::vec2 size,
                       Color color, Color shadow) {
        // The shadow is made first so that it ends up underneath. It is a sibling of the returned
        // box, so a layout group put on that box does not arrange it.
        Box("shadow", parent, position + glm::vec2(0, -8), size, shadow);
        return Box(name, parent, position, size, color);
    }

    /// A white disc with a soft edge, written as a PNG sprite.
    void WriteDisc(const std::filesystem::path& file) {
        constexpr int kSize = 64;
        // Every byte starts at 255, opaque white; the loop below only rewrites alpha.
        engine::Image disc{kSize, kSize, 4, std::vector<uint8_t>(kSize * kSize * 4, 255)};
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // The half pixel measures from the pixel's centre to the middle of the picture at
                // (32, 32).
                const float distance = std::hypot(static_cast<float>(x) + 0.5f - kSize / 2.0f,
                                                  static_cast<float>(y) + 0.5f - kSize / 2.0f);
                // Alpha falls from full to none over the last pixel of the radius: a distance of
                // 31.25 gives 0.75, stored as 191, and the corner pixels, about 44.5 away, clamp
                // to 0.
                const float coverage = std::clamp(kSize / 2.0f - distance, 0.0f, 1.0f);
                disc.pixels[static_cast<size_t>((y * kSize + x) * 4 + 3)] =
                    static_cast<uint8_t>(coverage * 255);
            }
        }
        // ASSERT_TRUE returns without a value on failure, so this helper and BuildScreen have to
        // return void.
        ASSERT_TRUE(disc.SavePng(file));
    }

    void BuildScreen() {
        SceneObject& camera = Create("camera");
        camera.AddComponent<Camera>().backgroundColor = {0.31f, 0.76f, 0.97f, 1};

        // The root must be set and the disc written before LoadSprite asks for "disc.png", a name
        // relative to this root.
        AssetDatabase::Of(GetWorld()).SetRoot(assets_.Path());
        WriteDisc(assets_.Path() / "disc.png");

        RectTransform& canvas = Element("canvas", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0});
        canvas.GetSceneObject().AddComponent<Canvas>();
        canvas.GetSceneObject().AddComponent<CanvasScaler>();

        // Stretched along the bottom edge: centred 110 up and 220 tall, it covers the lowest 220
        // units.
        auto& ground = Element("ground", &canvas.GetTransform(), {0, 0}, {1, 0}, {0, 110}, {0, 220})
                           .GetSceneObject()
                           .AddComponent<UiImage>();
        ground.color = {0.49f, 0.80f, 0.30f, 1};

        RectTransform& top =
            Element("top", &canvas.GetTransform(), {0.5f, 1}, {0.5f, 1}, {0, -90}, {540, 180});
        Text& title = Label("title", top, "BRICKROAD", 76, {1, 1, 1, 1});
        title.outlineWidth = 0.07f;
        title.outlineColor = {0.05f, 0.30f, 0.55f, 1};

        UiImage& pill = Box("coins", canvas, {0, 0}, {190, 60}, {0, 0, 0, 0.22f});
        RectTransform& pillRect = *pill.GetRectTransform();
        // Moves the pill from the centre to the top right corner. Half its width is 95, so a
        // centre at -115 leaves a gap of 20 to the edge.
        pillRect.anchorMin = pillRect.anchorMax = {1, 1};
        pillRect.anchoredPosition = {-115, -200};
        UiImage& coin = Box("coin", pillRect, {-62, 0}, {44, 44}, {1, 0.80f, 0.18f, 1});
        ASSERT_TRUE(coin.LoadSprite("disc.png"));
        Text& amount = Label("amount", pillRect, "1,250", 34, {1, 1, 1, 1});
        // The label fills the pill; the shift to the right makes room for the coin on the left.
        amount.GetRectTransform()->anchoredPosition = {22, 0};

        UiImage& card =
            RaisedBox("card", canvas, {0, 40}, {440, 296}, {1, 1, 1, 1}, {0.10f, 0.35f, 0.55f, 0.35f});
        auto& cardLayout = card.GetSceneObject().AddComponent<VerticalLayoutGroup>();
        // Padding is left, right, top, bottom. The column needs 44 + 70 + 26 + 40 + 26 + 40 + 40 =
        // 286 of the card's 296 units, so each row gets its preferred height, and with expansion
        // off the last 10 stay empty.
        cardLayout.padding = {40, 40, 44, 40};
        cardLayout.spacing = 26;
        cardLayout.childForceExpandHeight = false;
        RectTransform& cardRect = *card.GetRectTransform();
        Text& level = Label("level", cardRect, "LEVEL 3", 54, {0.22f, 0.28f, 0.31f, 1});
        level.GetSceneObject().AddComponent<LayoutElement>().preferredHeight = 70;
        // The zero size does not matter, because the card's layout group sets the track's
        // rectangle.
        UiImage& track = Box("track", cardRect, {0, 0}, {0, 0}, {0.88f, 0.90f, 0.92f, 1});
        track.GetSceneObject().AddComponent<LayoutElement>().preferredHeight = 40;
        UiImage& fill = Box("fill", *track.GetRectTransform(), {0, 0}, {0, 0}, {0.40f, 0.75f, 0.25f, 1});
        // The track has no layout group, so the fill follows it by its anchors and fillAmount then
        // shows 70% of that width.
        fill.GetRectTransform()->anchorMin = {0, 0};
        fill.GetRectTransform()->anchorMax = {1, 1};
        fill.type = ImageType::Filled;
        fill.fillAmount = 0.7f;
        Text& progress = Label("progress", cardRect, "70% TO NEXT STAGE", 30, {0.45f, 0.50f, 0.55f, 1});
        progress.GetSceneObject().AddComponent<LayoutElement>().preferredHeight = 40;

        UiImage& play =
            RaisedBox("play", canvas, {0, -270}, {380, 120}, {1, 0.60f, 0.10f, 1}, {0.85f, 0.35f, 0.05f, 1});
        play.GetSceneObject().AddComponent<Button>();
        Text& playLabel = Label("play label", *play.GetRectTransform(), "TAP TO PLAY", 50, {1, 1, 1, 1});
        playLabel.outlineWidth = 0.05f;
        playLabel.outlineColor = {0.75f, 0.30f, 0.0f, 1};
    }

    // Derived from the path of this source file, so the picture is kept beside the test and not in
    // the build output.
    static std::filesystem::path GoldenFile() {
        return std::filesystem::path(__FILE__).parent_path() / "golden" / "start_screen.png";
    }

    // A member, so the directory with the sprite lasts for the whole test and not just for
    // BuildScreen.
    TempDirectory assets_;
};

TEST_F(UiGoldenTest, TheStartScreenMatchesTheStoredPicture) {
    BuildScreen();
    StepFrames(3);
    const Image frame = Frame();
    // A wrong size ends the test here, before the pictures are compared.
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    ExpectMatchesGolden(frame, GoldenFile(), kChannelTolerance, kOutlierShare);
}

}  // namespace
}  // namespace engine::testing
