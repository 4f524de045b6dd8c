#include "resources/AnimationQueue.h"

#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/object/World.h"

engine::Promise<> AnimationQueue::Queue(Animation func) {
    engine::World* world = engine::World::Current();
    queue.push_back(
        {std::move(func), engine::Promise<>(), world != nullptr ? &world->ActiveScene() : nullptr});
    engine::Promise<> promise = queue.back().promise;
    if (queue.size() == 1) Dequeue();
    return promise;
}

engine::Promise<> AnimationQueue::Dequeue() {
    if (queue.empty()) return engine::Promise<>::Resolved();
    const engine::Promise<> promise = queue.front().promise;
    // A copy, because the callback may settle the queue and so drop the item that holds it.
    const Animation func = queue.front().func;
    const uint64_t run = ++currentRun;
    const engine::Promise<> animation = func ? func() : engine::Promise<>::Resolved();
    animation
        .Catch([](const std::string& error) {
            engine::Log::Warning("AnimationQueue: an animation failed ({}); the queue goes on", error);
        })
        .Then([this, run, alive = std::weak_ptr<int>(lifetime)] {
            if (!alive.expired()) Finish(run);
        });
    return promise;
}

void AnimationQueue::Finish(uint64_t run) {
    if (run != currentRun || queue.empty()) return;
    const engine::Promise<> done = queue.front().promise;
    queue.pop_front();
    done.Resolve();
    // The promise's callbacks may have queued more; start the next one only if nothing has started it yet.
    if (!queue.empty() && run == currentRun) Dequeue();
}

void AnimationQueue::Settle(const engine::Scene* current) {
    if (queue.empty() || queue.front().scene == current) return;
    std::deque<AnimationQueueItem> dropped;
    while (!queue.empty() && queue.front().scene != current) {
        dropped.push_back(std::move(queue.front()));
        queue.pop_front();
    }
    const uint64_t droppedRun = ++currentRun;
    for (const AnimationQueueItem& item : dropped) item.promise.Reject("its scene was unloaded");
    // A rejection's callback may have queued, and so started, an item already.
    if (!queue.empty() && currentRun == droppedRun) Dequeue();
}
