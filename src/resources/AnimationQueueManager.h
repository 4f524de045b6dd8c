#pragma once

#include <functional>

#include "core/Singleton.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/World.h"
#include "platform/promise/Promise.h"
#include "resources/AnimationQueue.h"

/// The persistent holder of the game's animation queue. It survives scene loads while the objects its items
/// animate do not, so each load settles what the old scenes queued.
class AnimationQueueManager : public Singleton<AnimationQueueManager> {
  public:
    using Action = std::function<void(engine::Promise<>)>;

    AnimationQueue queue;

    /// Queues `func` unchanged.
    engine::Promise<> Queue(AnimationQueue::Animation func);
    /// Queues `action` with a fresh promise that the action must resolve to let the queue go on.
    engine::Promise<> Queue(Action action);
    /// The same, and the promise resolves by itself `autoResolveDelay` seconds of real time later (also while
    /// the time scale is 0), so the action must not resolve it.
    engine::Promise<> Queue(Action action, float autoResolveDelay);
    /// Queues `action` with a promise that is resolved already: it runs in its turn and the queue does not
    /// wait.
    engine::Promise<> QueueResolved(Action action);

    void OnDestroy() override;

  protected:
    void Awake() override;

  private:
    engine::GuardedEvent<engine::SceneLoadedArgs>::Subscription sceneLoaded = 0;
};
