#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

/// An effect that flies straight ahead along its own forward direction at `speed` units per second.
class BulletMovement : public engine::Component {
  public:
    float speed = 0;

    static void Reflect(engine::TypeBuilder<BulletMovement>& type) {
        type.Field("speed", &BulletMovement::speed);
    }

  protected:
    void Update() override;
};
