/*
 * Builds tweens of plain values from a getter and a setter and adds them to a world's tween
 * system. The getter overloads share one template that looks up the current world; the number
 * runner is given its world and wraps its start value as a getter for the same kind of core.
 */
#include "platform/tween/ValueTweens.h"

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueCore.h"

namespace engine::tween {

namespace {

template <class T>
Tween ToInCurrentWorld(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    World* world = World::Current();
    if (world == nullptr) {
        Log::Error("tween: there is no current world to run a value tween in");
        // This handle has no core, so setters chained onto it do nothing.
        return {};
    }
    return TweenSystem::Of(*world).Make<detail::ValueCore<T>>(duration, std::move(getter), std::move(setter), endValue);
}

}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return ToInCurrentWorld(std::move(getter), std::move(setter), endValue, duration);
}

Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 endValue, float duration) {
    return ToInCurrentWorld(std::move(getter), std::move(setter), endValue, duration);
}

Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 endValue, float duration) {
    return ToInCurrentWorld(std::move(getter), std::move(setter), endValue, duration);
}

Tween Float(World& world, float from, float to, float duration, std::function<void(float)> onValue) {
    // Captures the start by value because the getter runs when the tween starts, after this call
    // has returned. From 2 to 6, an eased progress of 0.25 hands over 3.
    return TweenSystem::Of(world).Make<detail::ValueCore<float>>(
        duration, [from] { return from; }, std::move(onValue), to);
}

}  // namespace engine::tween
