#pragma once

#include <cmath>

#include "platform/render/Batch2D.h"

namespace engine::testing {

/// Triangle area of a batch, so that fills can be checked by how much they cover.
inline float CoveredArea(const Batch2D& batch) {
    float area = 0;
    const auto& v = batch.Vertices();
    const auto& i = batch.Indices();
    for (size_t k = 0; k + 2 < i.size(); k += 3) {
        const glm::vec2 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace engine::testing
