/*
 * Mixes the target's position with its own, axis by axis, and stays put without a target.
 */
#include "runner/CameraTarget.h"

#include "platform/object/Transform.h"

void CameraTarget::SetFollow(bool x, bool y, bool z) {
    followX = x;
    followY = y;
    followZ = z;
}

void CameraTarget::FixedUpdate() {
    if (!target || !myTransform) return;
    const glm::vec3 own = myTransform->Position();
    const glm::vec3 followed = target->Position();
    // With only followX set, own (1, 2, 3) and target (5, 6, 7) give (5, 2, 7).
    myTransform->SetPosition({followX ? followed.x : own.x, followY ? followed.y : own.y, followed.z});
}
