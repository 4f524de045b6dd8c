/*
 * Turns control points into cubic segments and a table of sampled positions with running chord
 * lengths. Build fills the three vectors together and the queries only read them, going from a
 * distance to a table entry to a segment and its parameter, or from a point back to a distance.
 * Table distances are sums of straight chords, so they approximate the true arc length from below.
 */
#include "platform/path/CatmullRomCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

glm::vec3 Position(const auto& segment, float u) {
    return ((segment.a * u + segment.b) * u + segment.c) * u + segment.d;
}
glm::vec3 Derivative(const auto& segment, float u) {
    return (3.0f * segment.a * u + 2.0f * segment.b) * u + segment.c;
}

// Centripetal knot spacing; coincident points get a tiny interval instead of a division by zero.
float KnotInterval(glm::vec3 from, glm::vec3 to) {
    // The square root makes the spacing centripetal: points 4 apart get an interval of 2.
    return std::max(std::sqrt(glm::length(to - from)), 1e-4f);
}

}  // namespace

CatmullRomCurve::Segment CatmullRomCurve::MakeSegment(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
    // The non-uniform Catmull-Rom tangents at p1 and p2, rescaled to the segment's own 0..1, as a cubic Hermite.
    const float t01 = KnotInterval(p0, p1);
    const float t12 = KnotInterval(p1, p2);
    const float t23 = KnotInterval(p2, p3);
    // Scaling the tangent by t12 cancels the division in its (p2 - p1) / t12 term. With equal
    // intervals m1 becomes (p2 - p0) / 2, the uniform Catmull-Rom tangent.
    const glm::vec3 m1 = p2 - p1 + t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12));
    const glm::vec3 m2 = p2 - p1 + t12 * ((p3 - p2) / t23 - (p3 - p1) / (t12 + t23));
    return {2.0f * (p1 - p2) + m1 + m2, -3.0f * (p1 - p2) - 2.0f * m1 - m2, m1, p1};
}

void CatmullRomCurve::Build(const std::vector<glm::vec3>& points, bool closed) {
    segments_.clear();
    samples_.clear();
    distances_.clear();
    const auto count = static_cast<ptrdiff_t>(points.size());
    if (count < 2) {
        samples_ = points;
        distances_.assign(samples_.size(), 0.0f);
        return;
    }
    // An open curve's ends get phantom neighbours mirrored through the end points.
    const auto at = [&](ptrdiff_t i) {
        // `%` keeps the sign of a negative index, hence the added count: with 4 points, -1 gives 3
        // and 5 gives 1.
        if (closed) return points[static_cast<size_t>((i % count + count) % count)];
        if (i < 0) return 2.0f * points[0] - points[1];
        if (i >= count) return 2.0f * points[static_cast<size_t>(count - 1)] - points[static_cast<size_t>(count - 2)];
        return points[static_cast<size_t>(i)];
    };
    const ptrdiff_t segmentCount = closed ? count : count - 1;
    for (ptrdiff_t k = 0; k < segmentCount; ++k)
        segments_.push_back(MakeSegment(at(k - 1), at(k), at(k + 1), at(k + 2)));

    samples_.push_back(segments_.front().d);
    distances_.push_back(0.0f);
    for (const Segment& segment : segments_) {
        // Starts at 1 because u = 0 is already stored as the previous segment's last sample; 3
        // segments give 97 entries.
        for (size_t j = 1; j <= kSamplesPerSegment; ++j) {
            const glm::vec3 next = Position(segment, static_cast<float>(j) / kSamplesPerSegment);
            distances_.push_back(distances_.back() + glm::length(next - samples_.back()));
            samples_.push_back(next);
        }
    }
}

CatmullRomCurve::Point CatmullRomCurve::AtDistance(float distance) const {
    if (segments_.empty()) return {samples_.empty() ? glm::vec3(0) : samples_.front(), {0, 0, 1}};
    distance = std::clamp(distance, 0.0f, Length());
    const auto above = std::upper_bound(distances_.begin(), distances_.end(), distance);
    // The first entry is 0, so `above` is at least entry 1; at the full length it is the end, and
    // the cap selects the last interval. Entry 40 with `within` 0.5 is segment 1 at u = 8.5 / 32.
    const size_t entry = std::min(static_cast<size_t>(above - distances_.begin()), distances_.size() - 1) - 1;
    const float span = distances_[entry + 1] - distances_[entry];
    const float within = span > 0 ? (distance - distances_[entry]) / span : 0.0f;
    const Segment& segment = segments_[entry / kSamplesPerSegment];
    const float u = (static_cast<float>(entry % kSamplesPerSegment) + within) / kSamplesPerSegment;

    glm::vec3 tangent = Derivative(segment, u);
    // The derivative can all but vanish where control points coincide; the chord then gives the
    // direction, or +z if it has no length either.
    if (glm::dot(tangent, tangent) < 1e-12f) tangent = samples_[entry + 1] - samples_[entry];
    const float tangentLength = glm::length(tangent);
    return {Position(segment, u), tangentLength > 0 ? tangent / tangentLength : glm::vec3(0, 0, 1)};
}

float CatmullRomCurve::DistanceAtPoint(size_t index) const {
    if (distances_.empty()) return 0.0f;
    // Point 2 is entry 64. The cap also covers a curve of one point, which has a single entry.
    return distances_[std::min(index * kSamplesPerSegment, distances_.size() - 1)];
}

float CatmullRomCurve::NearestDistance(glm::vec3 point) const {
    float bestSquared = std::numeric_limits<float>::max();
    float best = 0;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const glm::vec3 chord = samples_[i + 1] - samples_[i];
        const float chordSquared = glm::dot(chord, chord);
        const float along =
            chordSquared > 0 ? std::clamp(glm::dot(point - samples_[i], chord) / chordSquared, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 offset = samples_[i] + chord * along - point;
        // Strictly less, so of equally near places the first along the curve wins.
        if (const float squared = glm::dot(offset, offset); squared < bestSquared) {
            bestSquared = squared;
            best = distances_[i] + along * (distances_[i + 1] - distances_[i]);
        }
    }
    return best;
}

}  // namespace engine
