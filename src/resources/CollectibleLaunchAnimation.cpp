/*
 * Places the item at its source and throws it with the set force plus a random offset, turned by
 * the source's rotation.
 */
#include "resources/CollectibleLaunchAnimation.h"

#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

engine::Promise<> CollectibleLaunchAnimation::Animate(const GeneratorAnimationData& data) {
    engine::Transform& target = *data.target;
    target.SetPosition(data.from->Position());
    const glm::vec3 spread = glm::abs(randomizeForce);  // a negative spread is the same spread
    const float x = spread_.Range(-spread.x, spread.x);
    const float y = spread_.Range(-spread.y, spread.y);
    const float z = spread_.Range(-spread.z, spread.z);
    if (auto* body = target.GetSceneObject().GetComponent<engine::Rigidbody>()) {
        // With force (0, 5, 0) and randomizeForce (1, 0, 1), y stays 5 while x and z fall between
        // -1 and 1, before the rotation.
        body->AddForce(data.from->Rotation() * (force + glm::vec3(x, y, z)));
    } else {
        engine::Log::Error("{}: a launched item has no rigid body; it stays where it was made",
                           target.GetSceneObject().Name());
    }
    return engine::Promise<>::Resolved();
}
