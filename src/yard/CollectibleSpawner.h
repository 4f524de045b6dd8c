#pragma once

#include <vector>

#include "economy/currency/CurrencyAmount.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "resources/CollectibleGenerator.h"

/// Keeps a generator spitting collectibles: one every `period` seconds (at the economy's speed) while fewer
/// than `maxLying` of the ones it asked for lie uncollected, each carrying `amount`.
class CollectibleSpawner : public engine::Component {
  public:
    engine::Ref<CollectibleGenerator> generator;
    IdleFramework::CurrencyAmount amount;
    float period = 1;
    int maxLying = 6;

    /// The collectibles it asked for that are still waiting to be picked up.
    int LyingCount();

    static void Reflect(engine::TypeBuilder<CollectibleSpawner>& type) {
        type.Field("generator", &CollectibleSpawner::generator)
            .Field("amount", &CollectibleSpawner::amount)
            .Field("period", &CollectibleSpawner::period)
            .Field("maxLying", &CollectibleSpawner::maxLying);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Spawn();

    /// Asked for and not yet made count as lying, so a slow generator is not flooded.
    int pending_ = 0;
    float sinceSpawn_ = 0;
    std::vector<engine::Ref<CollectibleController>> lying_;
};
