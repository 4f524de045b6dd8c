#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"

namespace engine {

/// An offset from the path over a range of its percent.
struct OffsetKey {
    /// x is sideways along the path's right, y along its up.
    glm::vec2 offset{0};
    double start = 0;
    double end = 1;

    static void Reflect(TypeBuilder<OffsetKey>& type) {
        type.Field("offset", &OffsetKey::offset).Field("start", &OffsetKey::start).Field("end", &OffsetKey::end);
    }
};

/// Moves a follower off its path: the keys whose range holds the follower's percent add up. The first key spans
/// the whole path from the start, so a runner steers by writing `keys[0].offset.x`.
struct OffsetModifier {
    std::vector<OffsetKey> keys{OffsetKey{}};

    static void Reflect(TypeBuilder<OffsetModifier>& type) { type.Field("keys", &OffsetModifier::keys); }

    glm::vec2 Evaluate(double percent) const {
        glm::vec2 sum{0};
        for (const OffsetKey& key : keys) {
            if (percent >= key.start && percent <= key.end) sum += key.offset;
        }
        return sum;
    }
};

}  // namespace engine
