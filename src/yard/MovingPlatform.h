#pragma once

#include <glm/vec3.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

namespace engine {
class Collider;
}

/// Glides back and forth between where it starts and `offset` from there, easing in and out, `legSeconds` a
/// way, and waits `pauseSeconds` at each end for riders to step on or off. A character that enters one of its
/// triggers rides along (through the character's CharacterMoveWithPlatform) until it leaves.
class MovingPlatform : public engine::Component {
  public:
    glm::vec3 offset{0, 0, 6};
    float legSeconds = 3;
    float pauseSeconds = 1;

    /// Moves before the riders' carry step, so they follow in the same frame.
    int ExecutionOrder() const override { return -20; }

    static void Reflect(engine::TypeBuilder<MovingPlatform>& type) {
        type.Field("offset", &MovingPlatform::offset)
            .Field("legSeconds", &MovingPlatform::legSeconds)
            .Field("pauseSeconds", &MovingPlatform::pauseSeconds);
    }

  protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    /// 0 at the start, 1 at the far end, for a time into the round trip.
    float Along(float time) const;

    glm::vec3 start_{0};
    float time_ = 0;
};
