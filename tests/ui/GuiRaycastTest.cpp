/*
 * Checks when GuiRaycast reports a screen point as over the interface. The constructor sets up two
 * images on different layers, and the tests vary the point, the layer mask, the drawing order and
 * the event system that answers the query.
 */
#include <gmock/gmock.h>

#include "WidgetFixture.h"
#include "platform/ui/EventSystem.h"
#include "ui/GuiRaycast.h"

namespace widgettest {
namespace {

class GuiRaycastTest : public WidgetFixture {
protected:
    // The marker starts at x 200, so (50, 50) meets only "ui" and (250, 50) only the marker. The
    // frame is run so that both are in place before a test asks.
    GuiRaycastTest() {
        Image("ui", Canvas(), {0, 0});
        Image("world-marker", Canvas(), {200, 0}, {100, 100}, engine::Layers::kDefault);
        StepFrames(1);
    }
    static constexpr engine::LayerMask kUiMask = engine::Layers::MaskOf(engine::Layers::kUI);
};

TEST_F(GuiRaycastTest, OnlyHitsOnTheMaskLayersCount) {
    struct Case {
        glm::vec2 point;
        engine::LayerMask mask;
        bool over;
    };
    const Case cases[] = {
        {{50, 50}, kUiMask, true},
        {{250, 50}, kUiMask, false},  // an element on a layer outside the mask
        {{250, 50}, engine::Layers::MaskOf(engine::Layers::kDefault), true},
        {{400, 400}, engine::Layers::kEverything, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuiRaycast::PointOverGui(c.point, c.mask), c.over) << c.point.x << ", " << c.point.y;
    }
    // The vec3 form ignores z, and its default mask leaves out the marker's layer.
    EXPECT_TRUE(GuiRaycast::PointOverGui(glm::vec3(50, 50, 999)));
    EXPECT_FALSE(GuiRaycast::PointOverGui(glm::vec3(250, 50, 0)));
}

TEST_F(GuiRaycastTest, AHitOutsideTheMaskDoesNotHideAMaskHitBelowIt) {
    Image("overlay", Canvas(), {0, 0}, {100, 100}, engine::Layers::kDefault);  // drawn over "ui"
    StepFrames(1);
    EXPECT_TRUE(GuiRaycast::PointOverGui(glm::vec2(50, 50), kUiMask));
}

TEST_F(GuiRaycastTest, PointerOverGuiReadsThePointerPosition) {
    // The script line carries the number of the frame in which the pointer moves, hence NextFrame.
    Play(fmt::format("{} move 50 50\n", NextFrame()), 1);
    EXPECT_TRUE(GuiRaycast::PointerOverGui());
    Play(fmt::format("{} move 250 50\n", NextFrame()), 1);
    EXPECT_FALSE(GuiRaycast::PointerOverGui());
}

TEST_F(GuiRaycastTest, FindsAnEventSystemThatIsNotCurrentAndAnswersFalseWithAnErrorWhenThereIsNone) {
    engine::EventSystem* events = engine::EventSystem::Current(GetWorld());
    ASSERT_NE(events, nullptr);
    // A second one enabled and disabled again leaves no current event system, but the first is still there.
    auto& second = Create("second").AddComponent<engine::EventSystem>();
    second.SetEnabled(false);
    ASSERT_EQ(engine::EventSystem::Current(GetWorld()), nullptr);
    EXPECT_TRUE(GuiRaycast::PointOverGui(glm::vec2(50, 50), kUiMask));

    // Both have to go, because the lookup also finds an event system that is disabled.
    GetWorld().DestroyImmediate(events->GetSceneObject());
    GetWorld().DestroyImmediate(second.GetSceneObject());
    EXPECT_FALSE(GuiRaycast::PointOverGui(glm::vec2(50, 50), kUiMask));
    EXPECT_TRUE(log_.Contains("GuiRaycast: the scene has no UI event system"));
}

}  // namespace
}  // namespace widgettest
