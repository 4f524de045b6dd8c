#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/promise/Promise.h"

namespace engine {
class Scene;
}

/// One animation waiting in an AnimationQueue.
struct AnimationQueueItem {
    /// Starts the animation and returns its promise. An empty callback counts as an animation that is done.
    std::function<engine::Promise<>()> func;
    /// Resolves after the animation's promise resolved and the item left the queue.
    engine::Promise<> promise;
    /// The scene that was active when the item was queued; its scene objects end with that scene.
    const engine::Scene* scene = nullptr;
};

/// Runs promise-returning animations strictly one after another, in the order they were queued.
class AnimationQueue {
  public:
    using Animation = std::function<engine::Promise<>()>;

    AnimationQueue() = default;
    AnimationQueue(const AnimationQueue&) = delete;
    AnimationQueue& operator=(const AnimationQueue&) = delete;

    /// Appends the animation; it starts at once when the queue was empty, else when the one before it is
    /// done. Returns the item's promise.
    engine::Promise<> Queue(Animation func);
    /// Starts the front item and returns its promise. An animation whose promise is rejected counts as done
    /// (with a logged warning), so one failure does not hold up every later item.
    engine::Promise<> Dequeue();
    /// Drops every item queued in another scene than `current` without starting it, rejecting its promise,
    /// and starts the first remaining item if the running one was dropped. The objects those animations move
    /// ended with their scene; left queued they would hold the queue for ever.
    void Settle(const engine::Scene* current);

    size_t Count() const { return queue.size(); }

  private:
    /// The front item's animation is done: it leaves, its promise resolves, the next one starts.
    void Finish(uint64_t run);

    /// Index 0 is the item that is running.
    std::deque<AnimationQueueItem> queue;
    /// Names the running animation, so that a promise of an animation that was dropped finishes nothing.
    uint64_t currentRun = 0;
    /// Ends with the queue; promises that resolve later find it gone.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};
