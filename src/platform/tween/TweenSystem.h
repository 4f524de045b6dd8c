#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/object/EngineSystem.h"
#include "platform/tween/CoreArena.h"
#include "platform/tween/TransformMotion.h"
#include "platform/tween/Tween.h"

namespace engine {
class ObjectTable;
class World;
}  // namespace engine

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
        auto core = MakeCore<Core>(std::forward<Args>(args)...);
        core->State().duration = duration;
        return Add(std::move(core));
    }
    /// Makes a tween of one of `transform`'s own values lasting `duration` seconds and adds it; the frame steps
    /// it without a call. `transform` belongs to this system's world.
    Tween Launch(Transform& transform, const detail::TransformMotion& motion, float duration);
    /// Tweens running or waiting on their delay; sequence parts count with their sequence.
    size_t ActiveCount() const;

    /// From this many tweens in the frame the transforms they move are out of the caches, and each step would
    /// wait on the table slot and then on the transform; the walk asks for both some steps ahead. With fewer
    /// they are in the cache and asking costs more than it saves (about even here on a 32 MB last-level cache).
    static constexpr size_t kLongWalk = 50'000;

    void OnMotion(World& world, const Time& time) override;

private:
    /// Tweens in the order they were made, each record at the same index as the core behind its handle.
    struct Store {
        std::vector<detail::TweenRecord> records;
        std::vector<std::shared_ptr<detail::TweenCore>> cores;

        void Append(const detail::TweenRecord& record, std::shared_ptr<detail::TweenCore> core);
        /// Points every core from `first` on at its record, after the records moved.
        void Reattach(size_t first);
        size_t ActiveCount() const;
    };

    template <class Core, class... Args>
    std::shared_ptr<Core> MakeCore(Args&&... args) {
        return std::allocate_shared<Core>(detail::ArenaAllocator<Core>(arena_), std::forward<Args>(args)...);
    }
    void TakeAdded();
    /// Asks for what the walk's step a few records after `at` will read.
    void PrefetchAhead(const detail::TweenRecord* records, size_t at, size_t count) const;

    // Tweens made while the frame walks `running_` wait in `added_`, so callbacks may make tweens freely and
    // the records the walk reads stay where they are. Both keep their capacity, so a frame of running tweens
    // allocates nothing.
    std::shared_ptr<detail::CoreArena> arena_ = std::make_shared<detail::CoreArena>();
    Store running_;
    Store added_;
    /// The world's object table, through which the walk finds each transform tween's transform.
    ObjectTable* table_ = nullptr;
};

}  // namespace engine::tween
