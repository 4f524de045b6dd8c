#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

/// The end of a level's road. Until the boss fight stands there, reaching it wins the level.
class FinishLine : public engine::Component {
public:
    /// Bound to the runner's path follower reaching the end of the road.
    void Reached();

    static void Reflect(engine::TypeBuilder<FinishLine>& type) { type.Method("Reached", &FinishLine::Reached); }

private:
    bool reached_ = false;
};
