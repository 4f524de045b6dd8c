#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

/// The end of a level's road. With a shop in the scene, reaching it starts the fight: the vehicle stops
/// centred and the shop opens; the attack wins the level until a boss stands there. Without a shop, reaching
/// it wins.
class FinishLine : public engine::Component {
  public:
    /// Bound to the runner's path follower reaching the end of the road.
    void Reached();

    static void Reflect(engine::TypeBuilder<FinishLine>& type) {
        type.Method("Reached", &FinishLine::Reached);
    }

  private:
    void StartFight();

    bool reached_ = false;
};
