/*
 * Moves the object each frame by speed times frame time: 20 units per second over 0.05 seconds is
 * 1 unit.
 */
#include "combat/BulletMovement.h"

#include "platform/log/Log.h"
#include "platform/object/Transform.h"

void BulletMovement::Update() {
    if (speed == 0) {
        engine::Log::Info("No speed");
        return;
    }
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + transform.Forward() * (speed * GetTime().DeltaTime()));
}
