/*
 * Picks the first listed effect at start and spawns a copy at the fire point in each frame the
 * button is held, so the rate follows the frame rate.
 */
#include "combat/BulletSpawn.h"

#include "platform/data/Instantiate.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"

void BulletSpawn::Start() {
    if (vfx.empty()) {
        engine::Log::Error("bullet spawn '{}' has no effects to spawn", Name());
        return;
    }
    // Replaces a value authored in the scene.
    EffectToSpawn = vfx.front();
}

void BulletSpawn::Update() {
    if (GetWorld().GetInput().GetMouseButton(0)) SpawnVFX();
}

void BulletSpawn::SpawnVFX() {
    const engine::SceneObject* point = FirePoint.Get();
    if (point == nullptr) {
        engine::Log::Info("No Fire Point");
        return;
    }
    const engine::ObjectTemplate* effect = EffectToSpawn.Get();
    if (effect == nullptr) return;
    // Uses the point's position but not its rotation: each copy gets the identity rotation.
    engine::Instantiation::Instantiate(GetWorld(), *effect, point->GetTransform().Position(),
                                       glm::quat(1, 0, 0, 0));
}
