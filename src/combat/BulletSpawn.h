#pragma once

#include <vector>

#include "platform/data/ObjectTemplate.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

/// Spawns an effect at a fire point every frame while the primary pointer button is held.
class BulletSpawn : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> FirePoint;
    std::vector<engine::Ref<engine::ObjectTemplate>> vfx;
    /// The first of `vfx`, chosen before the first frame.
    engine::Ref<engine::ObjectTemplate> EffectToSpawn;

    static void Reflect(engine::TypeBuilder<BulletSpawn>& type) {
        type.Field("FirePoint", &BulletSpawn::FirePoint)
            .Field("vfx", &BulletSpawn::vfx)
            .Field("EffectToSpawn", &BulletSpawn::EffectToSpawn);
    }

  protected:
    void Start() override;
    void Update() override;

  private:
    void SpawnVFX();
};
