#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/object/EngineSystem.h"
#include "platform/tween/CoreArena.h"
#include "platform/tween/Tween.h"

namespace engine {
class World;
}

namespace engine::tween {

/// Advances a world's tweens in the motion step of the frame, in the order they were made.
class TweenSystem final : public EngineSystem {
public:
    /// The world's tween system, added the first time anyone asks.
    static TweenSystem& Of(World& world);

    /// Takes a new tween into the frame; made before this frame's motion step, it first advances in it.
    Tween Add(std::shared_ptr<detail::TweenCore> core);
    /// Makes a tween of kind `Core` lasting `duration` seconds and adds it.
    template <class Core, class... Args>
    Tween Make(float duration, Args&&... args) {
        auto core =
            std::allocate_shared<Core>(detail::ArenaAllocator<Core>(arena_), std::forward<Args>(args)...);
        core->duration = duration;
        return Add(std::move(core));
    }
    /// Tweens running or waiting on their delay; sequence parts count with their sequence.
    size_t ActiveCount() const;

    void OnMotion(World& world, const Time& time) override;

private:
    // Tweens made while the frame walks `running_` wait in `added_`, so callbacks may make tweens freely. Both
    // keep their capacity, so a frame of running tweens allocates nothing.
    std::shared_ptr<detail::CoreArena> arena_ = std::make_shared<detail::CoreArena>();
    std::vector<std::shared_ptr<detail::TweenCore>> running_;
    std::vector<std::shared_ptr<detail::TweenCore>> added_;
};

}  // namespace engine::tween
