#pragma once

#include <vector>

#include "platform/data/Reflection.h"

namespace engine {

/// One key of an AnimationCurve: the value at a time and the slopes on either side of it.
struct CurveKey {
    float time = 0;
    float value = 0;
    /// Slope arriving at the key and leaving it, in value per unit of time.
    float inTangent = 0;
    float outTangent = 0;

    static void Reflect(TypeBuilder<CurveKey>& type) {
        type.Field("time", &CurveKey::time)
            .Field("value", &CurveKey::value)
            .Field("inTangent", &CurveKey::inTangent)
            .Field("outTangent", &CurveKey::outTangent);
    }
};

/// A float function of time authored as keys: cubic Hermite segments between keys, held flat before the first
/// key and after the last. Keys must be in increasing time; an empty curve reads 0.
struct AnimationCurve {
    std::vector<CurveKey> keys;

    float Evaluate(float time) const;

    static void Reflect(TypeBuilder<AnimationCurve>& type) { type.Field("keys", &AnimationCurve::keys); }
};

}  // namespace engine
