#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/AllocationCounter.h"

namespace engine::testing {
namespace {

using UiFrameAllocationTest = UiFixture;

// A shop list of 40 rows, each a button with a price label, plus a slider, tapped and dragged every few
// frames.
TEST_F(UiFrameAllocationTest, SteadyStateFramesWithTapsAndDragsAllocateNothing) {
    RectTransform& list = Element("list", canvas_, {20, 20}, {500, 900});
    list.GetSceneObject().AddComponent<VerticalLayoutGroup>().spacing = 2;
    int clicks = 0;
    for (int i = 0; i < 40; ++i) {
        Button& row = MakeButton("row", list, {0, 0}, {0, 0});
        row.onClick.AddListener([&] { ++clicks; });
        auto& price = Element("price", On<RectTransform>(row)).GetSceneObject().AddComponent<Text>();
        price.SetText(fmt::format("{} coins", 100 * i));
    }
    UiImage& track = Image("track", canvas_, {20, 930}, {500, 20});
    track.GetSceneObject().AddComponent<Slider>();

    std::string script;
    for (uint64_t frame = 10; frame < 200; frame += 6) {
        script += fmt::format("{} tap 270 {}\n{} drag 30 940 500 940 2\n", frame, 30 + frame * 4, frame + 2);
    }
    Play(script, 30);  // the first taps and drags grow the lists they use
    const long before = AllocationCount();
    StepFrames(150);
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_GT(clicks, 20);
}

}  // namespace
}  // namespace engine::testing
