/*
 * Holds control points and answers queries about the curve through them, in local or world space.
 * Edits only set curveDirty_ and Curve() rebuilds at the next query, so a run of edits costs one
 * build. A percent is a share of the curve's length, not of the number of points.
 */
#include "platform/path/SplinePath.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/Transform.h"

namespace engine {

namespace {

// Right is level with `upHint` and across `forward`; up completes the frame. A path running along the hint
// keeps `rightHint` as its right.
PathSample Frame(glm::vec3 position, glm::vec3 forward, glm::vec3 upHint, glm::vec3 rightHint, double percent) {
    // Forward +z with up +y gives right +x. Forward and right are perpendicular unit vectors, so
    // the second cross product needs no normalizing.
    const glm::vec3 across = glm::cross(upHint, forward);
    const glm::vec3 right = glm::dot(across, across) > 1e-12f ? glm::normalize(across) : rightHint;
    return {position, forward, glm::cross(forward, right), right, percent};
}

}  // namespace

void SplinePath::SetPoints(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    curveDirty_ = true;
}

bool SplinePath::HasPoint(size_t index) const {
    if (index < points_.size()) return true;
    Log::Error("path '{}' has no control point {} (it has {})", Name(), index, points_.size());
    return false;
}

bool SplinePath::SetPoint(size_t index, glm::vec3 point) {
    if (!HasPoint(index)) return false;
    points_[index] = point;
    curveDirty_ = true;
    return true;
}

void SplinePath::SetClosed(bool closed) {
    // Compared before the assignment, and combined with the old flag so that a pending rebuild is
    // not lost.
    curveDirty_ = curveDirty_ || closed != closed_;
    closed_ = closed;
}

const CatmullRomCurve& SplinePath::Curve() const {
    if (curveDirty_) {
        curve_.Build(points_, closed_);
        curveDirty_ = false;
    }
    return curve_;
}

CatmullRomCurve::Point SplinePath::LocalPoint(double percent) const {
    const CatmullRomCurve& curve = Curve();
    return curve.AtDistance(static_cast<float>(percent * curve.Length()));
}

PathSample SplinePath::EvaluateLocal(double percent) const {
    percent = std::clamp(percent, 0.0, 1.0);
    const CatmullRomCurve::Point point = LocalPoint(percent);
    return Frame(point.position, point.tangent, {0, 1, 0}, {1, 0, 0}, percent);
}

PathSample SplinePath::Evaluate(double percent) const {
    percent = std::clamp(percent, 0.0, 1.0);
    const CatmullRomCurve::Point point = LocalPoint(percent);
    const Transform& transform = GetTransform();
    const glm::mat4& toWorld = transform.LocalToWorldMatrix();
    // A direction takes only the matrix's linear part, without the translation; scale changes its
    // length, hence the normalize.
    const glm::vec3 forward = glm::normalize(glm::mat3(toWorld) * point.tangent);
    // The hints turn with the object, so a rolled path rolls its frames.
    const glm::quat rotation = transform.Rotation();
    return Frame(glm::vec3(toWorld * glm::vec4(point.position, 1)), forward, rotation * glm::vec3(0, 1, 0),
                 rotation * glm::vec3(1, 0, 0), percent);
}

double SplinePath::Project(glm::vec3 worldPoint) const {
    const CatmullRomCurve& curve = Curve();
    if (curve.Length() <= 0) return 0.0;
    // The nearest place is sought in local space, where the curve's table is.
    return curve.NearestDistance(GetTransform().InverseTransformPoint(worldPoint)) / double{curve.Length()};
}

std::optional<double> SplinePath::PointPercent(size_t index) const {
    if (!HasPoint(index)) return std::nullopt;
    const CatmullRomCurve& curve = Curve();
    // With points at 0, 10 and 40 on a straight line, index 1 gives 10 / 40 = 0.25.
    return curve.Length() > 0 ? curve.DistanceAtPoint(index) / double{curve.Length()} : 0.0;
}

std::optional<double> SplinePath::NodePercent(std::string_view name) const {
    const auto node = std::find_if(nodes.begin(), nodes.end(), [name](const PathNode& n) { return n.name == name; });
    if (node == nodes.end()) {
        Log::Warning("path '{}' has no node '{}'", Name(), name);
        return std::nullopt;
    }
    // A node tied to a control point follows it when the points change; otherwise its stored
    // percent is returned as it is.
    return node->point ? PointPercent(*node->point) : node->percent;
}

}  // namespace engine
