/*
 * Plays scripted pointer input into a small UI and checks what the event system makes of it:
 * raycast order, clicks, drags, pressed looks, and whether a press belongs to the UI or to the
 * game. Most tests build elements with the fixture's helpers, pass a script to Play, which
 * installs it as the input source and steps frames, then read flags, values or counters written by
 * listeners. Script lines carry the world's own frame numbers, so scripts are built from
 * NextFrame() right before they are played. Listeners capture test locals by reference, so those
 * locals must outlive the stepping.
 */
#include <gmock/gmock.h>

#include <functional>
#include <sstream>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace engine::testing {
namespace {

/// Game code that starts a run on a tap unless the tap was on the UI.
class TapToStart : public Component {
  public:
    int worldTaps = 0;

  protected:
    void Update() override {
        const Input& input = GetWorld().GetInput();
        // Used unchecked on the frame of a press, so a world with this component needs an event
        // system; the fixture's constructor makes one.
        const EventSystem* events = EventSystem::Current(GetWorld());
        // Looks at the flag only in the frame of the press, so the event system has to set it
        // before this Update runs.
        if (input.GetMouseButtonDown() && !events->PointerDownWasOverUI()) ++worldTaps;
    }
};

class UiEventSystemTest : public UiFixture {
  protected:
    // Keeps the order RaycastAll returned, so a test can compare a whole stack of elements at
    // once.
    std::vector<SceneObject*> Hits(glm::vec2 at) {
        std::vector<UiRaycastResult> hits;
        Events().RaycastAll({at.x, at.y}, hits);
        std::vector<SceneObject*> objects;
        for (const UiRaycastResult& hit : hits) objects.push_back(hit.sceneObject);
        return objects;
    }
};

TEST_F(UiEventSystemTest, RaycastsListOverlappingElementsTopMostFirst) {
    UiImage& panel = Image("panel", canvas_, {100, 100}, {300, 300});
    // In canvas units the panel spans 100 to 400 on both axes, this child 100 to 250 and the next
    // 200 to 350, so (220, 220) lies on all three.
    UiImage& first = Image("first", On<RectTransform>(panel), {0, 0}, {150, 150});
    UiImage& second = Image("second", On<RectTransform>(panel), {100, 100}, {150, 150});
    second.GetSceneObject().SetLayer(5);
    // Lies exactly over its parent and would head the list if raycastTarget were left on.
    Image("decoration", On<RectTransform>(second), {0, 0}, {150, 150}).raycastTarget = false;
    // This image and the next fill the screen and come after the panel, so either would show up in
    // the lists, even at (50, 50), if inactive objects or disabled components were hit.
    Image("hidden", canvas_, {0, 0}, {540, 960}).GetSceneObject().SetActive(false);
    Image("switched off", canvas_, {0, 0}, {540, 960}).SetEnabled(false);

    EXPECT_THAT(Hits({220, 220}), ::testing::ElementsAre(&second.GetSceneObject(), &first.GetSceneObject(),
                                                         &panel.GetSceneObject()));
    EXPECT_THAT(Hits({120, 120}), ::testing::ElementsAre(&first.GetSceneObject(), &panel.GetSceneObject()));
    EXPECT_THAT(Hits({50, 50}), ::testing::IsEmpty());
    std::vector<UiRaycastResult> hits;
    Events().RaycastAll({220, 220}, hits);
    EXPECT_EQ(hits[0].layer, 5);
    EXPECT_EQ(hits[0].graphic, &second);
}

TEST_F(UiEventSystemTest, AClickNeedsAPressAndAReleaseOnTheSameInteractableButton) {
    struct Case {
        const char* name;
        std::function<void(Button&, UiImage& elsewhere)> setUp;
        std::string script;  // frames after the next one
        int clicks;
    };
    // The button spans 100 to 200 on both axes, its label 100 to 120, and the other image 400 to
    // 500. A press at (110, 110) therefore lands on the label, a child without a Button, and must
    // still click the button above it.
    const Case cases[] = {
        {"a tap", [](Button&, UiImage&) {}, "0 tap 150 150", 1},
        {"a tap on its label", [](Button&, UiImage&) {}, "0 tap 110 110", 1},
        {"not interactable", [](Button& b, UiImage&) { b.interactable = false; }, "0 tap 150 150", 0},
        {"in a locked group",
         [](Button& b, UiImage&) { b.GetSceneObject().AddComponent<CanvasGroup>().interactable = false; },
         "0 tap 150 150", 0},
        {"released elsewhere", [](Button&, UiImage&) {}, "0 down 150 150\n1 move 450 450\n2 up 450 450", 0},
        {"pressed elsewhere", [](Button&, UiImage&) {}, "0 down 450 450\n1 move 150 150\n2 up 150 150", 0},
        {"covered", [](Button&, UiImage& cover) { cover.GetSceneObject().SetActive(true); }, "0 tap 150 150",
         0},
    };
    for (const Case& c : cases) {
        RestartWorld();
        // The reference canvas_ cannot be rebound after the restart, so each case makes its own
        // canvas and event system.
        RectTransform& canvas = MakeCanvas("canvas");
        Create("events").AddComponent<EventSystem>();
        Button& button = MakeButton("button", canvas, {100, 100}, {100, 100});
        Image("label", On<RectTransform>(button), {0, 0}, {20, 20});
        Image("elsewhere", canvas, {400, 400}, {100, 100});
        // Created last, so it lies over the button once a case activates it; the other cases leave
        // it hidden. This is the image passed to setUp.
        UiImage& cover = Image("cover", canvas, {0, 0}, {540, 960});
        cover.GetSceneObject().SetActive(false);
        int clicks = 0, authored = 0;
        button.onClick.AddListener([&] { ++clicks; });
        // A second listener shows that one click reaches both, once each.
        button.onClick.AddListener([&] { ++authored; });
        c.setUp(button, cover);

        std::string script;
        std::istringstream lines(c.script);
        for (std::string line; std::getline(lines, line);) {
            // Turns relative frames into world frames: with NextFrame() at 4, "1 move 450 450"
            // becomes "5 move 450 450". The rest of the line keeps its leading space.
            const size_t space = line.find(' ');
            script +=
                fmt::format("{}{}\n", NextFrame() + std::stoul(line.substr(0, space)), line.substr(space));
        }
        Play(script, 5);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(authored, c.clicks) << c.name;
    }
}

TEST_F(UiEventSystemTest, InputScriptsTapElementsByNameWhereverTheyAreOnTheScreen) {
    Resize(1080, 1920);  // two pixels per canvas unit
    // Two decoys with the same name, one inactive and one without a size; both come earlier than
    // the real button, so a plain first match by name would pick the wrong one.
    Image("Play", canvas_, {0, 0}, {540, 960}).GetSceneObject().SetActive(false);
    Image("Play", canvas_, {0, 0}, {0, 0});
    // Its centre is (150, 125) in canvas units, which at two pixels per unit gives the (300, 250)
    // expected below.
    Button& button = MakeButton("Play", canvas_, {100, 100}, {100, 50});
    int clicks = 0;
    button.onClick.AddListener([&] {
        ++clicks;
        // With the button hidden, only the decoys are left under this name, so the last lookup
        // finds nothing.
        button.GetSceneObject().SetActive(false);
    });
    UiSystem& ui = UiSystem::Of(GetWorld());
    ASSERT_TRUE(ui.LocateElement("Play"));
    EXPECT_EQ(ui.LocateElement("Play")->x, 300) << "the active one with a size, in pixels";
    EXPECT_EQ(ui.LocateElement("Play")->y, 250);
    EXPECT_FALSE(ui.LocateElement("play"));

    Play(fmt::format("{} tapon Play\n", NextFrame()), 3);
    EXPECT_EQ(clicks, 1) << "pressed and released on the button";
    EXPECT_FALSE(ui.LocateElement("Play"));
}

TEST_F(UiEventSystemTest, ButtonsShowTheirStateOnTheirTargetGraphic) {
    Button& button = MakeButton("button", canvas_, {100, 100}, {100, 100});
    button.colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button.colors.disabledColor = {1, 1, 1, 0.25f};
    // MakeButton does not set targetGraphic, so the button must have chosen one itself by this
    // point.
    const Graphic& look = *button.targetGraphic;
    // The script ends with the pointer down, so the press is still held when the look is read; the
    // next script releases it.
    Play(fmt::format("{} down 150 150\n", NextFrame()), 1);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(look.DisplayedColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    Play(fmt::format("{} up 150 150\n", NextFrame()), 1);
    EXPECT_EQ(look.DisplayedColor(), (Color{1, 1, 1, 1}));
    button.interactable = false;
    StepFrames(1);
    EXPECT_EQ(look.DisplayedColor(), (Color{1, 1, 1, 0.25f})) << "the layout step refreshes the look";
}

TEST_F(UiEventSystemTest, PressesOnTheUiAreMarkedSoWorldInputCanIgnoreThem) {
    auto& game = Create("game").AddComponent<TapToStart>();
    Image("shop button", canvas_, {0, 860}, {100, 100});
    Play(fmt::format("{} down 50 900\n", NextFrame()), 1);
    EXPECT_TRUE(Events().PointerDownWasOverUI());
    EXPECT_TRUE(Events().IsPointerOverUI());
    // The middle of the screen has no element, so the two flags part here: one follows the
    // pointer, the other remembers where the press began.
    Play(fmt::format("{} move 270 480\n{} up 270 480\n", NextFrame(), NextFrame() + 1), 2);
    EXPECT_TRUE(Events().PointerDownWasOverUI())
        << "a drag that began on the UI stays the UI's until released";
    EXPECT_FALSE(Events().IsPointerOverUI());
    // The mark is still set after the frame of the release and goes away in the next one.
    StepFrames(1);
    EXPECT_FALSE(Events().PointerDownWasOverUI());
    EXPECT_EQ(game.worldTaps, 0);

    Tap({270, 480});
    EXPECT_EQ(game.worldTaps, 1) << "the game sees the flag in the frame of the press";
}

TEST_F(UiEventSystemTest, TogglesFlipOnAClickAndShowTheirCheckmarkOnlyWhileOn) {
    UiImage& box = Image("box", canvas_, {100, 100}, {60, 60});
    auto& toggle = box.GetSceneObject().AddComponent<Toggle>();
    UiImage& check = Image("check", On<RectTransform>(box), {10, 10}, {40, 40});
    toggle.graphic = &check;
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&] { changes.push_back(toggle.isOn); });
    Tap({130, 130});
    EXPECT_FALSE(toggle.isOn);
    EXPECT_FALSE(check.IsEnabled());
    Tap({130, 130});
    // Changes the value and hides the checkmark without calling listeners, so the list holds only
    // the two taps: off, then on.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_THAT(changes, ::testing::ElementsAre(false, true));
    EXPECT_FALSE(check.IsEnabled());
}

TEST_F(UiEventSystemTest, SlidersFollowAPressAndADragAlongTheirFillArea) {
    UiImage& track = Image("track", canvas_, {100, 100}, {200, 20});
    auto& slider = track.GetSceneObject().AddComponent<Slider>();
    RectTransform& area = Element("fill area", On<RectTransform>(track), {0, 0}, {200, 20});
    UiImage& fill = Image("fill", area, {0, 0}, {0, 0});
    slider.fillRect = &On<RectTransform>(fill);
    slider.maxValue = 10;
    std::vector<float> values;
    slider.onValueChanged.AddListener([&] { values.push_back(slider.value); });

    // The fill area starts at x = 100 and is 200 wide, so 150 is a quarter of the way: 0.25 * 10 =
    // 2.5. The move to 250 gives 0.75 * 10 = 7.5, although y = 140 is above the track.
    Play(fmt::format("{} down 150 110\n", NextFrame()), 1);
    EXPECT_FLOAT_EQ(slider.value, 2.5f);
    Play(fmt::format("{} move 250 140\n{} up 250 140\n", NextFrame(), NextFrame() + 1), 2);
    EXPECT_FLOAT_EQ(slider.value, 7.5f) << "the drag keeps going off the slider";
    EXPECT_FLOAT_EQ(On<RectTransform>(fill).ScreenRect().width, 150);
    EXPECT_THAT(values, ::testing::ElementsAre(2.5f, 7.5f));

    slider.wholeNumbers = true;
    slider.SetValue(12.4f);
    EXPECT_EQ(slider.value, 10);
    slider.interactable = false;
    // A slider that still listened would drop to the low end here, since (110 - 100) / 200 is only
    // 0.05 of the range.
    Tap({110, 110});
    EXPECT_EQ(slider.value, 10);
}

}  // namespace
}  // namespace engine::testing
