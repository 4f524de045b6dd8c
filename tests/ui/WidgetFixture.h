#pragma once

#include <memory>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/input/InputSource.h"
#include "platform/object/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/WorldFixture.h"

namespace widgettest {

/// A 540×960 screen canvas on the "UI" layer (one canvas unit per pixel), an event system, and helpers that place
/// images and drive the pointer.
class WidgetFixture : public engine::testing::WorldFixture {
protected:
    WidgetFixture() : canvas_(MakeCanvas()) { Create("events").AddComponent<engine::EventSystem>(); }

    /// An element whose lower-left corner sits at `min` in its parent.
    engine::RectTransform& Element(std::string name, engine::Transform& parent, glm::vec2 min = {0, 0},
                                   glm::vec2 size = {100, 100}, int layer = engine::Layers::kUI) {
        engine::SceneObject& object = Create(std::move(name));
        object.SetLayer(layer);
        object.GetTransform().SetParent(&parent, false);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = min;
        rect.sizeDelta = size;
        return rect;
    }
    /// An element that takes hits.
    engine::UiImage& Image(std::string name, engine::Transform& parent, glm::vec2 min, glm::vec2 size = {100, 100},
                           int layer = engine::Layers::kUI) {
        return Element(std::move(name), parent, min, size, layer).GetSceneObject().AddComponent<engine::UiImage>();
    }
    engine::Transform& Canvas() { return canvas_.GetTransform(); }

    /// Replays an input script whose frame numbers count from the next frame (1) for `frames` frames.
    void Play(const std::string& script, int frames) {
        auto parsed = engine::InputScript::Parse(script);
        ASSERT_TRUE(parsed.script) << parsed.error;
        GetWorld().SetInputSource(std::make_unique<engine::ScriptInputSource>(std::move(*parsed.script)));
        StepFrames(frames);
    }
    /// Down on one frame and up on the next, then one quiet frame.
    void Tap(glm::vec2 at) { Play(fmt::format("{} tap {} {}\n", NextFrame(), at.x, at.y), 3); }
    uint64_t NextFrame() const { return world_->GetTime().frameCount + 1; }

private:
    engine::RectTransform& MakeCanvas() {
        engine::SceneObject& object = Create("canvas");
        object.SetLayer(engine::Layers::kUI);
        auto& rect = object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Canvas>();
        object.AddComponent<engine::CanvasScaler>();
        return rect;
    }

    engine::RectTransform& canvas_;
};

}  // namespace widgettest
