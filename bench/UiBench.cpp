// UI cost on the CPU: hit tests through the event system and layout rebuilds, with allocations per call.
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "platform/object/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/AllocationCounter.h"

namespace {

// A null parent leaves the element at the root of the world. With both anchors and the pivot at
// (0, 0), `min` is the offset of the element's corner from its parent's and `size` is its whole
// size, so the benchmarks can lay things out with plain numbers.
engine::RectTransform& Element(engine::World& world, engine::RectTransform* parent, glm::vec2 min,
                               glm::vec2 size) {
    engine::SceneObject& object = world.CreateSceneObject("element");
    if (parent != nullptr) object.GetTransform().SetParent(&parent->GetTransform(), false);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = min;
    rect.sizeDelta = size;
    return rect;
}

// The event system is made here too, on an object of its own, because the hit test benchmark
// fetches it with EventSystem::Current and dereferences the result. Call this once for each world.
engine::RectTransform& MakeCanvas(engine::World& world) {
    engine::RectTransform& canvas = Element(world, nullptr, {0, 0}, {0, 0});
    canvas.GetSceneObject().AddComponent<engine::Canvas>();
    canvas.GetSceneObject().AddComponent<engine::CanvasScaler>();
    world.CreateSceneObject("events").AddComponent<engine::EventSystem>();
    return canvas;
}

// Call this straight after the timed loop, with `before` read just ahead of it, since whatever is
// allocated in between is counted. Dividing as doubles keeps fractions: 500 allocations over 1000
// iterations give 0.5.
void CountAllocations(benchmark::State& state, long before) {
    state.counters["allocations_per_call"] =
        static_cast<double>(engine::testing::AllocationCount() - before) /
        static_cast<double>(state.iterations());
}

// 200 elements as a shop screen: 20 panels of a background, a button with a label, three icons, a price
// label, a badge, a bar and its fill and a divider, overlapping the way real screens do.
void BM_HitTest200Elements(benchmark::State& state) {
    engine::World world(BenchSettings());
    engine::RectTransform& canvas = MakeCanvas(world);
    int elements = 0;
    for (int panel = 0; panel < 20; ++panel) {
        // Panels are 44 high and 45 apart, so they never overlap each other: the first covers y 20
        // to 64, the second starts at 65 and the last ends at 919.
        engine::RectTransform& back = Element(world, &canvas, {20, 20 + 45.0f * panel}, {500, 44});
        back.GetSceneObject().AddComponent<engine::UiImage>();
        engine::RectTransform& button = Element(world, &back, {380, 4}, {110, 36});
        button.GetSceneObject().AddComponent<engine::UiImage>();
        button.GetSceneObject().AddComponent<engine::Button>();
        Element(world, &button, {0, 0}, {110, 36}).GetSceneObject().AddComponent<engine::Text>().text = "BUY";
        for (int i = 0; i < 7; ++i)
            Element(world, &back, {10 + 40.0f * i, 4}, {36, 36})
                .GetSceneObject()
                .AddComponent<engine::UiImage>();
        // Background, button, label and the seven images above; change this with them, or the
        // reported count goes wrong.
        elements += 10;
    }
    // Whatever the first frame does with the new elements is done here, outside the timing and the
    // allocation count.
    world.Frame(1.0f / 60);
    engine::EventSystem& events = *engine::EventSystem::Current(world);
    std::vector<engine::UiRaycastResult> hits;
    // The vector is reused by each call and given room up front, so that its growth is not counted
    // as long as a hit test gives 16 results or fewer.
    hits.reserve(16);
    const engine::ScreenPoint points[] = {{430, 480}, {30, 30}, {270, 950}, {100, 500}};
    size_t at = 0;
    const long before = engine::testing::AllocationCount();
    for (auto _ : state) {
        events.RaycastAll(points[at++ % 4], hits);
        benchmark::DoNotOptimize(hits.data());
    }
    CountAllocations(state, before);
    state.counters["elements"] = elements;
}
BENCHMARK(BM_HitTest200Elements)->Unit(benchmark::kMicrosecond);

// A vertical list of 100 rows, each a background with a text label whose height comes from the font.
void BM_RebuildVerticalGroupOf100(benchmark::State& state) {
    engine::World world(BenchSettings());
    engine::RectTransform& canvas = MakeCanvas(world);
    engine::RectTransform& list = Element(world, &canvas, {20, 20}, {500, 4000});
    auto& group = list.GetSceneObject().AddComponent<engine::VerticalLayoutGroup>();
    group.spacing = 4;
    // Rows are not stretched to share out the spare part of the list's 4000 height.
    group.childForceExpandHeight = false;
    for (int i = 0; i < 100; ++i) {
        engine::RectTransform& row = Element(world, &list, {0, 0}, {0, 0});
        row.GetSceneObject().AddComponent<engine::UiImage>();
        auto& label = row.GetSceneObject().AddComponent<engine::Text>();
        label.text = fmt::format("Item {}: a fast road", i);
        label.fontSize = 28;
    }
    world.Frame(1.0f / 60);
    const long before = engine::testing::AllocationCount();
    for (auto _ : state) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
        // Index 99 is the last of the 100 rows, so it must follow the loop above if the number of
        // rows changes.
        benchmark::DoNotOptimize(list.GetTransform().GetChild(99));
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_RebuildVerticalGroupOf100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
