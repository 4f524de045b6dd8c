/*
 * Adapts actions that take a promise to the promise-returning animations the queue runs, and
 * settles the queue on each scene load. Actions are wrapped in closures, so nothing in them runs
 * before the item's turn comes.
 */
#include "resources/AnimationQueueManager.h"

#include <utility>

#include "platform/tween/DelayedCall.h"

namespace {

// The action and the queue share the state of one promise, so resolving the action's copy lets the
// queue go on.
engine::Promise<> Run(const AnimationQueueManager::Action& action, engine::Promise<> promise) {
    if (action) action(promise);
    return promise;
}

}  // namespace

void AnimationQueueManager::Awake() {
    sceneLoaded = GetWorld().SceneLoaded.Subscribe(
        [this](engine::Object*, const engine::SceneLoadedArgs& loaded) { queue.Settle(loaded.scene); });
}

void AnimationQueueManager::OnDestroy() {
    Singleton::OnDestroy();
    // The handler captures this manager, so it must not stay subscribed after it.
    GetWorld().SceneLoaded.Unsubscribe(sceneLoaded);
}

engine::Promise<> AnimationQueueManager::Queue(AnimationQueue::Animation func) {
    return queue.Queue(std::move(func));
}

engine::Promise<> AnimationQueueManager::Queue(Action action) {
    // No action would never resolve its promise; the queue counts it as done instead.
    if (!action) return queue.Queue(nullptr);
    return queue.Queue([action = std::move(action)] { return Run(action, engine::Promise<>()); });
}

engine::Promise<> AnimationQueueManager::Queue(Action action, float autoResolveDelay) {
    return queue.Queue([this, action = std::move(action), autoResolveDelay] {
        engine::Promise<> promise;
        // The delay counts from the item's turn: with a delay of 2, an item behind a 5 second
        // animation resolves about 7 seconds after queueing.
        engine::tween::DelayedCall(
            GetWorld(), autoResolveDelay, [promise] { promise.Resolve(); }, true);
        return Run(action, promise);
    });
}

engine::Promise<> AnimationQueueManager::QueueResolved(Action action) {
    return queue.Queue([action = std::move(action)] { return Run(action, engine::Promise<>::Resolved()); });
}
