#include "resources/CollectibleController.h"

#include <algorithm>

#include "platform/object/Time.h"

namespace {

/// The clock a pickup is judged by: the physics step's own time inside a step, the frame's otherwise.
double Now(const engine::Time& time) {
    return time.inFixedStep ? time.fixedTime : time.time;
}

}  // namespace

bool CollectibleController::Collectable() const {
    // A step that lands on the end of the delay counts as after it, whatever the rounding of the sum.
    constexpr double kRounding = 1e-6;
    return Now(GetTime()) + kRounding >= collectableFrom;
}

void CollectibleController::Awake() {
    collectableFrom = Now(GetTime()) + std::max(collectDelay, 0.0f);
}

void CollectibleController::OnEnable() {
    const engine::Ref<CollectibleController> self(this);
    if (std::find(collectibles.begin(), collectibles.end(), self) == collectibles.end())
        collectibles.push_back(self);
}

void CollectibleController::OnDisable() {
    std::erase(collectibles, engine::Ref<CollectibleController>(this));
}

void CollectibleController::Collect(engine::Transform* /*target*/) {
    if (collected) return;
    collected = true;
    OnCollect.Raise(this, CollectEventArgs(this));
}

void CollectibleController::CollectAll(engine::Transform* target) {
    const std::vector<engine::Ref<CollectibleController>> pass = collectibles;
    for (const auto& entry : pass) {
        if (CollectibleController* collectible = entry.Get()) collectible->Collect(target);
    }
    // Only what this pass collected leaves: a collectible enabled by a handler meanwhile stays listed.
    std::erase_if(collectibles, [&](const auto& entry) {
        return !entry || std::find(pass.begin(), pass.end(), entry) != pass.end();
    });
}

std::vector<CollectibleController*> CollectibleController::GetAllCollectibles() {
    std::vector<CollectibleController*> all;
    for (const auto& entry : collectibles) {
        if (CollectibleController* collectible = entry.Get()) all.push_back(collectible);
    }
    return all;
}
