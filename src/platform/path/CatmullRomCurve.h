#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// A centripetal Catmull-Rom curve through control points (no cusps or loops within a segment, even with uneven
/// spacing), with an arc-length table so that distances along it map to points uniformly. Built once per change
/// of the points; queries do not allocate.
class CatmullRomCurve {
public:
    struct Point {
        glm::vec3 position{0};
        /// Unit direction of travel.
        glm::vec3 tangent{0, 0, 1};
    };

    /// An open curve has a segment between each pair of neighbours; a closed one also runs from the last point
    /// back to the first. Fewer than two points make a curve of no length at the first point, if any.
    void Build(const std::vector<glm::vec3>& points, bool closed);

    float Length() const { return distances_.empty() ? 0.0f : distances_.back(); }
    /// The point `distance` along the curve, clamped to its ends.
    Point AtDistance(float distance) const;
    /// Distance along the curve at control point `index` (which must exist).
    float DistanceAtPoint(size_t index) const;
    /// Distance along the curve of its point nearest to `point`.
    float NearestDistance(glm::vec3 point) const;

private:
    /// p(u) = ((a u + b) u + c) u + d for u in 0..1.
    struct Segment {
        glm::vec3 a, b, c, d;
    };
    static constexpr size_t kSamplesPerSegment = 32;

    static Segment MakeSegment(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3);

    std::vector<Segment> segments_;
    // Table entry i is the curve at u = (i % kSamplesPerSegment) / kSamplesPerSegment of segment
    // i / kSamplesPerSegment, and the polyline length up to it.
    std::vector<glm::vec3> samples_;
    std::vector<float> distances_;
};

}  // namespace engine
