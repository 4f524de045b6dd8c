/*
 * Keeps the overlapping trigger pairs from one step to the next and turns the differences into
 * enter and leave events. Update collects the current overlaps and queues the changes, and
 * Dispatch delivers them. Handlers can disable colliders during delivery, so Forget may edit the
 * queue while Dispatch is walking it. Pairs hold raw pointers, so a collider must go through
 * Forget before it is destroyed.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"

namespace engine {
namespace {

/// Tells every component of `receiver`'s object about `other`, stopping if either goes away meanwhile.
void Notify(const Ref<Collider>& receiver, const Ref<Collider>& other, bool enter) {
    // Both references and the component list are read again on each pass, because the handler just
    // called may have destroyed a collider or changed the list.
    for (size_t i = 0;; ++i) {
        Collider* self = receiver.Get();
        Collider* with = other.Get();
        if (self == nullptr || with == nullptr) return;
        const auto& components = self->GetSceneObject().Components();
        if (i >= components.size()) return;
        if (enter) {
            components[i]->OnTriggerEnter(*with);
        } else {
            components[i]->OnTriggerExit(*with);
        }
    }
}

}  // namespace

void TriggerTracker::AddTrigger(Collider& trigger) { triggers_.Add(trigger); }

void TriggerTracker::RemoveTrigger(Collider& trigger) { triggers_.Remove(trigger); }

bool TriggerTracker::Before(const Pair& a, const Pair& b) {
    if (a.trigger != b.trigger) return a.trigger->Serial() < b.trigger->Serial();
    return a.other->Serial() < b.other->Serial();
}

bool TriggerTracker::Involves(const Pair& pair, const Collider& collider) {
    return pair.trigger == &collider || pair.other == &collider;
}

void TriggerTracker::Deliver(const Pair& pair, bool enter) {
    // The references are taken before the first handler runs, since after that the raw pointers
    // may no longer be valid.
    const Ref<Collider> trigger(pair.trigger);
    const Ref<Collider> other(pair.other);
    Notify(trigger, other, enter);
    Notify(other, trigger, enter);
}

void TriggerTracker::Update(BulletWorld& bullet) {
    triggers_.ForEach([&](Collider& trigger) { Collect(bullet, trigger); });
    RecordChanges();
}

void TriggerTracker::Collect(BulletWorld& bullet, Collider& trigger) {
    // The cast relies on every collider in triggers_ having a ghost object.
    auto& ghost = static_cast<btGhostObject&>(*trigger.object_);
    const size_t first = found_.size();
    for (int i = 0; i < ghost.getNumOverlappingObjects(); ++i) {
        btCollisionObject& object = *ghost.getOverlappingObject(i);
        auto* other = static_cast<Collider*>(object.getUserPointer());
        if (&other->GetSceneObject() == &trigger.GetSceneObject()) continue;
        // Two triggers see each other; the pair belongs to the older one.
        if (other->kind_ == Collider::Kind::Trigger && other->Serial() < trigger.Serial()) continue;
        if (bullet.Overlapping(ghost, object)) found_.push_back({&trigger, other});
    }
    // Sorts only this trigger's share. The whole list is in order as long as the triggers are
    // visited by rising serial.
    std::sort(found_.begin() + static_cast<std::ptrdiff_t>(first), found_.end(), Before);
}

// Both lists are sorted, so one merge yields the leaving and entering pairs in event order.
void TriggerTracker::RecordChanges() {
    // Undelivered events from an earlier Update are dropped here, so Dispatch must run between two
    // updates.
    events_.clear();
    nextEvent_ = 0;
    size_t before = 0;
    size_t now = 0;
    while (before < inside_.size() || now < found_.size()) {
        // With A and B inside before and B and C found now, A leaves, B is in both lists and
        // yields nothing, and C enters.
        if (now == found_.size() || (before < inside_.size() && Before(inside_[before], found_[now]))) {
            events_.push_back({inside_[before++], false, true});
        } else if (before == inside_.size() || Before(found_[now], inside_[before])) {
            events_.push_back({found_[now++], true, true});
        } else {
            ++before;
            ++now;
        }
    }
    inside_.swap(found_);
    found_.clear();
}

void TriggerTracker::Dispatch() {
    // Handlers may disable colliders, which cancels or delivers their pending events through Forget.
    while (nextEvent_ < events_.size()) {
        // The index moves on before any handler runs, so a Forget called from one looks only at
        // events still to come.
        Event& event = events_[nextEvent_++];
        if (!event.pending) continue;
        event.pending = false;
        const Pair pair = event.pair;
        Deliver(pair, event.enter);
    }
    events_.clear();
    nextEvent_ = 0;
}

bool TriggerTracker::CancelPendingEnter(const Pair& pair) {
    for (size_t i = nextEvent_; i < events_.size(); ++i) {
        Event& event = events_[i];
        if (event.pending && event.enter && event.pair == pair) {
            event.pending = false;
            return true;
        }
    }
    return false;
}

void TriggerTracker::Forget(Collider& collider) {
    std::vector<Pair> leaving;
    for (const Pair& pair : inside_) {
        // A pair whose enter is still queued was never announced, so cancelling that enter
        // replaces the leave event.
        if (Involves(pair, collider) && !CancelPendingEnter(pair)) leaving.push_back(pair);
    }
    // The pairs are removed before anyone is told, so a nested Forget from a handler cannot
    // announce the same leave twice.
    std::erase_if(inside_, [&collider](const Pair& pair) { return Involves(pair, collider); });
    for (size_t i = nextEvent_; i < events_.size(); ++i) {
        Event& event = events_[i];
        if (!event.pending || !Involves(event.pair, collider)) continue;
        event.pending = false;
        // This pair has already gone from inside_, and its queued leave is delivered now instead
        // of by Dispatch.
        if (!event.enter) leaving.push_back(event.pair);
    }
    if (silent_) return;
    for (const Pair& pair : leaving) Deliver(pair, false);
}

}  // namespace engine
