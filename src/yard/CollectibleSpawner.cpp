/*
 * Runs a scaled timer that asks the generator for a collectible whenever a period has passed and
 * there is room. Requests are asynchronous: Spawn counts one as pending, and its outcome either
 * moves it to the lying list or drops it. LyingCount adds both together, and that sum is what the
 * limit is checked against.
 */
#include "yard/CollectibleSpawner.h"

#include <algorithm>

#include "economy/idle/IdleManager.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"

void CollectibleSpawner::Awake() {
    if (!generator) engine::Log::Error("{}: the spawner has no generator; nothing is spawned", Name());
}

int CollectibleSpawner::LyingCount() {
    // Prunes as it counts: collected or destroyed items leave the list here and nowhere else.
    std::erase_if(lying_, [](const engine::Ref<CollectibleController>& collectible) {
        return !collectible || collectible->Collected();
    });
    return static_cast<int>(lying_.size()) + pending_;
}

void CollectibleSpawner::Update() {
    // The economy's speed, so fast-forward makes the machine spit faster.
    const IdleFramework::IdleManager* economy = IdleFramework::IdleManager::Instance();
    sinceSpawn_ += GetWorld().GetTime().DeltaTime() * (economy != nullptr ? economy->CurrentSpeed() : 1.0f);
    if (sinceSpawn_ < period || !generator) return;
    // Restarts even when the limit blocks the spawn, so a pick-up does not trigger an instant
    // replacement; the next try comes a full period later.
    sinceSpawn_ = 0;
    if (LyingCount() < maxLying) Spawn();
}

void CollectibleSpawner::Spawn() {
    ++pending_;
    const engine::Ref<CollectibleSpawner> self(this);
    auto arrived = [self](CollectibleController* collectible) {
        CollectibleSpawner* spawner = self.Get();
        if (spawner == nullptr) return;
        --spawner->pending_;
        if (collectible != nullptr) spawner->lying_.emplace_back(collectible);
    };
    generator->Generate(amount).Then(arrived).Catch([self](const std::string& /*error*/) {
        // A failed request must give its place back, or repeated failures would fill the limit for
        // good.
        if (CollectibleSpawner* spawner = self.Get()) --spawner->pending_;
    });
}
