/*
 * Turns the running index of each live item into a grid cell and a yaw, filling a whole layer
 * before the next one starts above it.
 */
#include "resources/ResourceLayeredStackController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

void ResourceLayeredStackController::UpdateStack() {
    if (!stackContainer) return;
    yawRandom.Seed(kYawSeed);
    // At least 1, because both counts serve as divisors below.
    const int rows = std::max(1, maxRows);
    const int cols = std::max(1, maxCols);
    const glm::vec3 centring(spacing.x * static_cast<float>(rows - 1) * 0.5f, 0,
                             spacing.z * static_cast<float>(cols - 1) * 0.5f);
    ForEachLiveItem([&](ResourceController& item, int index) {
        // With 2 rows and 3 columns, index 7 gives row 1, column 0, layer 1.
        const int row = index % rows;
        const int col = (index / rows) % cols;
        const int layer = index / (rows * cols);
        const glm::vec3 place = spacing * glm::vec3(row, layer, col) - centring;
        const float yaw = glm::radians(yawRandom.Range(0.0f, 360.0f));
        item.GetTransform().SetLocalPositionAndRotation(place, glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    });
}
