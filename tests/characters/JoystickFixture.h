/*
 * Builds the user interface that joystick tests share: a canvas with its event system, plain
 * elements, buttons and a ready joystick. A test calls MakeCanvas first and passes the returned
 * rectangle to the other helpers, which attach their objects to it. Since one canvas unit is one
 * pixel, the positions in a pointer script can be compared directly with sizes and the radius
 * given here.
 */
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "WalkerFixture.h"
#include "characters/TouchJoystick.h"
#include "platform/object/Layers.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace charactertest {

/// A 540×960 screen canvas at one canvas unit per pixel, its event system, and a joystick of radius 100 on it
/// (root, ring and thumb) whose curve lets the output grow with the drag up to a length of 1.
class JoystickFixture : public WalkerFixture {
  protected:
    static constexpr float kRadius = 100;

    engine::RectTransform& MakeCanvas() {
        engine::SceneObject& object = Create("Canvas");
        object.SetLayer(engine::Layers::kUI);
        auto& rect = object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Canvas>();
        object.AddComponent<engine::CanvasScaler>();
        // The event system is created along with the canvas, so one call per world is enough.
        Create("EventSystem").AddComponent<engine::EventSystem>();
        return rect;
    }

    engine::RectTransform& Element(const char* name, engine::RectTransform& parent, glm::vec2 size) {
        engine::SceneObject& object = Create(name);
        object.SetLayer(engine::Layers::kUI);
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.sizeDelta = size;
        return rect;
    }

    /// A button whose lower-left corner is at `min`, on the "UI" layer.
    engine::Button& MakeButton(engine::RectTransform& canvas, glm::vec2 min, glm::vec2 size) {
        engine::RectTransform& rect = Element("Button", canvas, size);
        // With the anchors and the pivot all at the lower-left, the anchored position is the
        // offset from the canvas corner to the button's corner, which is what `min` gives.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = min;
        rect.GetSceneObject().AddComponent<engine::UiImage>();
        return rect.GetSceneObject().AddComponent<engine::Button>();
    }

    TouchJoystick& MakeJoystick(engine::RectTransform& canvas,
                                TouchJoystick::Mode mode = TouchJoystick::Mode::Static) {
        engine::SceneObject& holder = Create("Joystick");
        // Stays inactive until the mode, the curve and the three parts are set, so the joystick
        // does not start half configured.
        holder.SetActive(false);
        holder.GetTransform().SetParent(&canvas.GetTransform(), false);
        holder.AddComponent<engine::RectTransform>();
        auto& stick = holder.AddComponent<TouchJoystick>();
        stick.mode = mode;
        stick.radius = kRadius;
        // Two keys with slope 1 make a straight line from 0 to 1, so halfway along the curve gives
        // 0.5.
        stick.curve.keys = {{0, 0, 1, 1}, {1, 1, 1, 1}};
        // Attached to the canvas and not to the holder, so hiding the stick leaves the object that
        // carries the component active.
        engine::RectTransform& root = Element("Stick", canvas, {0, 0});
        engine::RectTransform& ring = Element("Ring", root, {10, 10});
        engine::RectTransform& thumb = Element("Thumb", root, {80, 80});
        // The ring and the thumb are drawn but do not take pointer hits themselves.
        ring.GetSceneObject().AddComponent<engine::UiImage>().raycastTarget = false;
        thumb.GetSceneObject().AddComponent<engine::UiImage>().raycastTarget = false;
        stick.joystick = &root;
        stick.ring = &ring;
        stick.thumbstick = &thumb;
        holder.SetActive(true);
        return stick;
    }
};

}  // namespace charactertest
