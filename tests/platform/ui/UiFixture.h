#pragma once

#include <memory>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/input/InputSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "support/WorldFixture.h"

namespace engine::testing {

/// A 540×960 screen with a screen canvas scaled from the same reference size (one canvas unit is one pixel
/// until a test resizes the screen), an event system, and helpers that make elements and drive the pointer.
class UiFixture : public WorldFixture {
  protected:
    UiFixture() : canvas_(MakeCanvas("canvas")) { Create("events").AddComponent<EventSystem>(); }

    RectTransform& MakeCanvas(std::string name, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                              int sortingOrder = 0) {
        SceneObject& object = Create(std::move(name));
        auto& rect = object.AddComponent<RectTransform>();
        auto& canvas = object.AddComponent<Canvas>();
        canvas.renderMode = mode;
        canvas.sortingOrder = sortingOrder;
        if (mode == RenderMode::ScreenSpaceOverlay) object.AddComponent<CanvasScaler>();
        return rect;
    }

    /// An element whose lower-left corner sits at `min` in its parent, anchored at the parent's lower-left
    /// corner.
    RectTransform& Element(std::string name, RectTransform& parent, glm::vec2 min = {0, 0},
                           glm::vec2 size = {100, 100}) {
        SceneObject& object = Create(std::move(name));
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = min;
        rect.sizeDelta = size;
        return rect;
    }

    UiImage& Image(std::string name, RectTransform& parent, glm::vec2 min, glm::vec2 size, Color color = {}) {
        auto& image = Element(std::move(name), parent, min, size).GetSceneObject().AddComponent<UiImage>();
        image.color = color;
        return image;
    }

    Button& MakeButton(std::string name, RectTransform& parent, glm::vec2 min, glm::vec2 size) {
        return Image(std::move(name), parent, min, size).GetSceneObject().AddComponent<Button>();
    }

    template <class T>
    static T& On(Component& component) {
        return *component.GetComponent<T>();
    }

    uint64_t NextFrame() const { return world_->GetTime().frameCount + 1; }

    /// Replays an input script (frames counted as the world counts them) for `frames` frames.
    void Play(const std::string& script, int frames) {
        auto parsed = InputScript::Parse(script);
        ASSERT_TRUE(parsed.script) << parsed.error;
        GetWorld().SetInputSource(std::make_unique<ScriptInputSource>(std::move(*parsed.script)));
        StepFrames(frames);
    }
    /// Down on one frame and up on the next, then one quiet frame.
    void Tap(glm::vec2 at) { Play(fmt::format("{} tap {} {}\n", NextFrame(), at.x, at.y), 3); }

    EventSystem& Events() { return *EventSystem::Current(GetWorld()); }
    void Resize(int width, int height) {
        GetWorld().GetApplication().screenWidth = width;
        GetWorld().GetApplication().screenHeight = height;
    }

    RectTransform& canvas_;
};

}  // namespace engine::testing
