/*
 * Builds spline paths in a test world and compares vectors component by component, for the path
 * tests that derive from it.
 */
#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/path/SplinePath.h"
#include "support/WorldFixture.h"

namespace engine::testing {

/// A world with a path helper and a bend of unevenly spaced control points.
class PathFixture : public WorldFixture {
protected:
    SplinePath& MakePath(std::vector<glm::vec3> points, bool closed = false) {
        SplinePath& path = Create("path").AddComponent<SplinePath>();
        path.SetPoints(std::move(points));
        path.SetClosed(closed);
        return path;
    }
    static void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    // Neighbours lie from about 4.1 to 11.3 units apart in a straight line, so equal steps from
    // point to point are not equal lengths.
    const std::vector<glm::vec3> bend{{0, 0, 0}, {1, 0, 4}, {6, 1, 6}, {12, 0, 5}, {20, 0, -3}};
};

}  // namespace engine::testing
