/*
 * Loads a whole UI screen from JSON and follows it through layout, raycasting and a click. The
 * fixture writes the project files into a temporary asset folder, and each test then supplies the
 * scene text, either as written or with one value spoiled. Loading reads the project settings
 * first, because the scene is picked by its index in scenes.json and its objects name a layer from
 * layers.json. After a step has laid the screen out, the first test compares rectangles, presses
 * the button and checks that both of its click calls took effect.
 */
#include <gmock/gmock.h>

#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSource.h"
#include "platform/object/Layers.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTypes.h"
#include "support/FileBytes.h"
#include "support/WorldFixture.h"

namespace engine::testing {
namespace {

// A results panel as a screen author writes it: a panel laid out by a vertical group, a title, and a button
// with a label whose click retitles the panel and then hides it.
constexpr std::string_view kScreen = R"({"objects": [
  {"id": 1, "name": "Canvas", "layer": "UI", "components": [
    {"type": "RectTransform", "id": 2},
    {"type": "Canvas", "id": 3, "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 1}},
    {"type": "CanvasScaler", "id": 4, "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                 "referenceResolution": [540, 960]}}]},
  {"id": 5, "name": "EventSystem", "components": [{"type": "EventSystem", "id": 6}]},
  {"id": 10, "name": "Panel", "parent": 1, "layer": "UI", "components": [
    {"type": "RectTransform", "id": 11, "fields": {"sizeDelta": [440, 600]}},
    {"type": "UiImage", "id": 12, "fields": {"color": "#FFFFFFEE"}},
    {"type": "CanvasGroup", "id": 13},
    {"type": "VerticalLayoutGroup", "id": 14, "fields": {
      "padding": {"left": 30, "right": 30, "top": 40, "bottom": 40}, "spacing": 24,
      "childAlignment": "UpperCenter", "childForceExpandHeight": false}}]},
  {"id": 20, "name": "Title", "parent": 10, "layer": "UI", "components": [
    {"type": "RectTransform", "id": 21},
    {"type": "Text", "id": 22, "fields": {"text": "LEVEL 3", "fontSize": 48, "bold": true, "alignment": "MiddleCenter",
                                          "color": "#2D2A4A"}}]},
  {"id": 30, "name": "PlayButton", "parent": 10, "layer": "UI", "components": [
    {"type": "RectTransform", "id": 31},
    {"type": "LayoutElement", "id": 32, "fields": {"preferredHeight": 110}},
    {"type": "UiImage", "id": 33, "fields": {"color": "#FF8A1F"}},
    {"type": "Button", "id": 34, "fields": {"colors": {"pressedColor": [0.8, 0.8, 0.8]}, "onClick": [
      {"target": 22, "method": "SetText", "argument": "GO!"},
      {"target": 13, "method": "SetVisible", "argument": false}]}}]},
  {"id": 40, "name": "Label", "parent": 30, "layer": "UI", "components": [
    {"type": "RectTransform", "id": 41, "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Text", "id": 42, "fields": {"text": "TAP TO PLAY", "fontSize": 40, "bold": true,
                                          "alignment": "MiddleCenter", "color": [1, 1, 1], "raycastTarget": false}}]}
]})";

class UiSceneFileTest : public WorldFixture {
  protected:
    UiSceneFileTest() {
        // The component types have to be registered before a scene names them, and the asset root
        // has to be set before anything is loaded.
        RegisterUiTypes();
        AssetDatabase::Of(GetWorld()).SetRoot(assets_.Path());
        Write("layers.json", R"({"layers": {"0": "Default", "5": "UI"}})");
        Write("scenes.json", R"({"scenes": ["scenes/Results.scene.json"]})");
    }
    // Layer names are held outside the world, so the names read from layers.json would otherwise
    // carry over into later tests.
    ~UiSceneFileTest() override { Layers::ResetNames(); }

    void Write(const std::string& path, std::string_view text) {
        std::filesystem::create_directories((assets_.Path() / path).parent_path());
        Spill(assets_.Path() / path, text);
    }
    bool Load(std::string_view screen, std::string& error) {
        Write("scenes/Results.scene.json", screen);
        // The scene is loaded only if the settings were accepted; either step leaves its message
        // in the same error string.
        return LoadProjectSettings(GetWorld(), error) && GetWorld().LoadSceneNow(0, &error);
    }
    template <class T>
    T& Find(std::string_view path) {
        // Paths start below the first root object, which is the Canvas, so they begin with "Panel"
        // and not with "Canvas".
        Transform* found = GetWorld().ActiveScene().RootObjects()[0]->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->GetSceneObject().GetComponent<T>();
    }
    void Tap(glm::vec2 at) {
        // The script names frames by absolute number, so the tap is set for the frame after those
        // the world has already run.
        const uint64_t frame = GetWorld().GetTime().frameCount + 1;
        auto parsed = InputScript::Parse(fmt::format("{} tap {} {}\n", frame, at.x, at.y));
        GetWorld().SetInputSource(std::make_unique<ScriptInputSource>(std::move(*parsed.script)));
        StepFrames(3);
    }

    TempDirectory assets_;
};

TEST_F(UiSceneFileTest, AScreenOfAPanelAButtonAndALabelLoadsLaysOutAndClicks) {
    const Font* bold = Font::Get(FontStyle::Bold);
    // The expected button position is computed from this font's line height, so the test cannot go
    // on without it.
    ASSERT_NE(bold, nullptr) << "DejaVu Sans Bold is not installed (fonts-dejavu-core)";
    std::string error;
    ASSERT_TRUE(Load(kScreen, error)) << error;
    StepFrames(1);

    // A 440×600 panel centred on 540×960 starts at ((540 - 440) / 2, (960 - 600) / 2) = (50, 180),
    // which puts its top at 780.
    EXPECT_EQ(Find<RectTransform>("Panel").ScreenRect(), (Rect{50, 180, 440, 600}));
    EXPECT_EQ(Find<UiImage>("Panel").color, (Color{1, 1, 1, 0xEE / 255.0f}));
    const Text& label = Find<Text>("Panel/PlayButton/Label");
    EXPECT_EQ(label.alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(label.raycastTarget);
    const Button& button = Find<Button>("Panel/PlayButton");
    EXPECT_EQ(button.colors.pressedColor, (Color{0.8f, 0.8f, 0.8f, 1}));
    // The scene gives the button no targetGraphic; it finds the image on its own object.
    EXPECT_EQ(button.targetGraphic.Get(), &Find<UiImage>("Panel/PlayButton"));

    // Below the top padding and the title's line comes the button, as wide as the room between the paddings.
    const float buttonTop = 780 - 40 - bold->LineHeight(48) - 24;
    const Rect buttonRect = Find<RectTransform>("Panel/PlayButton").ScreenRect();
    EXPECT_FLOAT_EQ(buttonRect.y + buttonRect.height, buttonTop);
    // The panel's 440 less 30 of padding on each side.
    EXPECT_EQ(buttonRect.width, 380);
    EXPECT_EQ(buttonRect.height, 110);
    // Anchors from 0 to 1 with a sizeDelta of 0 make the label fill its parent exactly.
    EXPECT_EQ(Find<RectTransform>("Panel/PlayButton/Label").ScreenRect(), buttonRect);

    std::vector<UiRaycastResult> hits;
    // Half of the 540 width and half of the button's 110 height: the middle of the button, where
    // the label lies over it.
    EventSystem::Current(GetWorld())->RaycastAll({270, buttonTop - 55}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].sceneObject->Name(), "PlayButton") << "the label does not take presses";
    // Layer 5 is what layers.json calls "UI"; the sorting order comes from the Canvas fields.
    EXPECT_EQ(hits[0].layer, 5);
    EXPECT_EQ(hits[0].sortingOrder, 1);

    Tap({270, buttonTop - 55});
    // The click runs both onClick entries: SetText on component 22, the title, and
    // SetVisible(false) on component 13, the panel's group.
    EXPECT_EQ(Find<Text>("Panel/Title").text, "GO!");
    EXPECT_FALSE(Find<CanvasGroup>("Panel").blocksRaycasts);
    // The vector still holds the earlier hits, so finding it empty also shows that RaycastAll
    // clears it.
    EventSystem::Current(GetWorld())->RaycastAll({270, buttonTop - 55}, hits);
    EXPECT_TRUE(hits.empty()) << "the hidden panel lets presses through";
}

TEST_F(UiSceneFileTest, AMistakeInAUiFieldNamesItsPlace) {
    std::string screen(kScreen);
    // The 13 characters replaced are the 11 letters of UpperCenter and its two quotes, so the text
    // stays valid JSON and only the value is wrong.
    screen.replace(screen.find("\"UpperCenter\""), 13, "\"TopCentre\"");
    std::string error;
    EXPECT_FALSE(Load(screen, error));
    // Indices in the path count from 0: object 2 is the Panel, after Canvas and EventSystem, and
    // its component 3 is the VerticalLayoutGroup.
    EXPECT_THAT(error,
                ::testing::HasSubstr("/objects/2/components/3/fields/childAlignment: 'TopCentre' is not a "
                                     "member of TextAnchor (UpperLeft, UpperCenter,"));
    // A failed load leaves nothing behind, not even the objects listed before the mistake.
    EXPECT_EQ(GetWorld().SceneObjectCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
