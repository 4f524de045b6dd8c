#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/path/CatmullRomCurve.h"
#include "platform/path/PathSample.h"

namespace engine {

/// A named place on a path that other components refer to by name.
struct PathNode {
    std::string name;
    double percent = 0;
    /// When set, the node sits on this control point and keeps to it when the points change; `percent` is unused.
    std::optional<size_t> point;

    static void Reflect(TypeBuilder<PathNode>& type) {
        type.Field("name", &PathNode::name).Field("percent", &PathNode::percent).Field("point", &PathNode::point);
    }
};

/// A smooth path through control points in this object's local space, open or closed. Percent 0..1 runs along
/// its length uniformly, so following it at a speed covers equal distances in equal times. Lengths are in local
/// units: a path object carries no scale if speeds are to be in world units.
class SplinePath : public Component {
public:
    const std::vector<glm::vec3>& Points() const { return points_; }
    void SetPoints(std::vector<glm::vec3> points);
    /// False, with an error, when there is no control point `index`.
    bool SetPoint(size_t index, glm::vec3 point);
    bool IsClosed() const { return closed_; }
    void SetClosed(bool closed);

    float Length() const { return Curve().Length(); }
    /// The point at `percent` (clamped to 0..1) in world space.
    PathSample Evaluate(double percent) const;
    /// The same in the path's local space, up being its local y.
    PathSample EvaluateLocal(double percent) const;
    /// The percent of the point of the path nearest to `worldPoint`.
    double Project(glm::vec3 worldPoint) const;
    /// The percent at which control point `index` lies; none, with an error, when there is no such point.
    std::optional<double> PointPercent(size_t index) const;
    /// The percent of the node called `name`; none, logged, when there is no such node or its point is gone.
    std::optional<double> NodePercent(std::string_view name) const;

    std::vector<PathNode> nodes;

    static void Reflect(TypeBuilder<SplinePath>& type) {
        type.Property<std::vector<glm::vec3>>("points", &SplinePath::Points, &SplinePath::SetPoints)
            .Property<bool>("closed", &SplinePath::IsClosed, &SplinePath::SetClosed)
            .Field("nodes", &SplinePath::nodes);
    }

private:
    /// False, with an error, when there is no control point `index`.
    bool HasPoint(size_t index) const;
    /// The curve, rebuilt first if the points changed since it was last built.
    const CatmullRomCurve& Curve() const;
    /// The curve point at `percent` (0..1), in local space.
    CatmullRomCurve::Point LocalPoint(double percent) const;

    std::vector<glm::vec3> points_;
    bool closed_ = false;
    mutable CatmullRomCurve curve_;
    mutable bool curveDirty_ = true;
};

}  // namespace engine
