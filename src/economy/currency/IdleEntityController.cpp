/*
 * Carries changes through a graph of entities. DependOn subscribes the dependent's Validate to its
 * source's OnInvalidate, and Validate ends in Invalidate, so one change runs on through the
 * dependents. Links that would close a cycle are refused, and destruction takes the remaining
 * subscriptions back.
 */
#include "economy/currency/IdleEntityController.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace IdleFramework {

void IdleEntityController::Invalidate() {
    // DependOn keeps its own links free of cycles, but OnInvalidate is public, so a handler
    // subscribed elsewhere can still lead back here.
    if (invalidating_) {
        engine::Log::Error(
            "[{}] '{}': its invalidation came back to it through a dependency cycle; stopped here",
            EntityType(), id);
        return;
    }
    invalidating_ = true;
    OnInvalidate.Raise(this, {});
    invalidating_ = false;
}

void IdleEntityController::Validate() {
    Invalidate();
}

bool IdleEntityController::DependsOn(const IdleEntityController& source) const {
    for (const Dependency& dependency : sources_) {
        const IdleEntityController* direct = dependency.source.Get();
        if (direct == nullptr) continue;
        // If C depends on B and B on A, C finds A through B. The recursion ends because DependOn
        // admits no cycle.
        if (direct == &source || direct->DependsOn(source)) return true;
    }
    return false;
}

bool IdleEntityController::DependOn(IdleEntityController& source) {
    if (&source == this || source.DependsOn(*this)) {
        engine::Log::Error("[{}] '{}': refused to depend on '{}', which would make it depend on itself",
                           EntityType(), id, source.id);
        return false;
    }
    const auto subscription = source.OnInvalidate.Subscribe(
        [self = engine::Ref<IdleEntityController>(this)](engine::Object*, const auto&) {
            if (IdleEntityController* dependent = self.Get()) dependent->Validate();
        });
    // Links are not merged: depending twice on one source stores two subscriptions, and each
    // StopDependingOn call drops one.
    sources_.push_back({engine::Ref<IdleEntityController>(source), subscription});
    return true;
}

bool IdleEntityController::StopDependingOn(const IdleEntityController& source) {
    const auto link = std::find_if(sources_.begin(), sources_.end(), [&source](const Dependency& dependency) {
        return dependency.source.Get() == &source;
    });
    if (link == sources_.end()) return false;
    // Needs the subscription held in the link, so it comes before the erase.
    if (IdleEntityController* alive = link->source.Get()) alive->OnInvalidate.Unsubscribe(link->subscription);
    sources_.erase(link);
    return true;
}

void IdleEntityController::OnDestroy() {
    for (const Dependency& dependency : sources_) {
        if (IdleEntityController* source = dependency.source.Get())
            source->OnInvalidate.Unsubscribe(dependency.subscription);
    }
    sources_.clear();
}

}  // namespace IdleFramework
