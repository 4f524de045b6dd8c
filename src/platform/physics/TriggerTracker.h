#pragma once

#include <cstddef>
#include <vector>

#include "platform/physics/ColliderList.h"

namespace engine {

class Collider;
struct BulletWorld;

/// Which trigger colliders overlap which other colliders, and the enter and leave events between one physics step
/// and the next. Events go to every component of both objects, ordered by the trigger's creation, then the other's.
class TriggerTracker {
public:
    void AddTrigger(Collider& trigger);
    void RemoveTrigger(Collider& trigger);
    /// Ends every overlap `collider` is in and tells both sides at once (it is being disabled or destroyed); an
    /// enter that was not dispatched yet is dropped instead.
    void Forget(Collider& collider);
    /// Confirms each trigger's broadphase candidates with an exact contact test and records what changed.
    void Update(BulletWorld& bullet);
    void Dispatch();
    /// While set (the world shutting down) forgetting tells nobody.
    void SetSilent(bool silent) { silent_ = silent; }

private:
    struct Pair {
        Collider* trigger;
        Collider* other;
        bool operator==(const Pair&) const = default;
    };
    struct Event {
        Pair pair;
        bool enter;
        bool pending;
    };

    static bool Before(const Pair& a, const Pair& b);
    static bool Involves(const Pair& pair, const Collider& collider);
    static void Deliver(const Pair& pair, bool enter);
    void Collect(BulletWorld& bullet, Collider& trigger);
    void RecordChanges();
    bool CancelPendingEnter(const Pair& pair);

    ColliderList triggers_;
    /// Overlaps as of the last step, sorted like the events.
    std::vector<Pair> inside_;
    std::vector<Pair> found_;
    std::vector<Event> events_;
    size_t nextEvent_ = 0;
    bool silent_ = false;
};

}  // namespace engine
