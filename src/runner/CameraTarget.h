#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

/// A follow point for the camera: every physics step it takes the target's position on the chosen axes.
class CameraTarget : public engine::Component {
public:
    void SetFollow(bool x, bool y, bool z);
    void SetTarget(engine::Transform* newTarget) { target = newTarget; }

    static void Reflect(engine::TypeBuilder<CameraTarget>& type) {
        type.Field("target", &CameraTarget::target)
            .Field("followX", &CameraTarget::followX)
            .Field("followY", &CameraTarget::followY)
            .Field("followZ", &CameraTarget::followZ);
    }

protected:
    void Awake() override { myTransform = &GetTransform(); }
    void FixedUpdate() override;

private:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> myTransform;
    bool followX = false;
    bool followY = false;
    /// z always takes the target's z; the flag is kept for scenes that set it.
    bool followZ = false;
};
