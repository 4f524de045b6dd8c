#pragma once

#include <glm/glm.hpp>

namespace engine {

/// A point on a path and the frame of the path there: unit forward along the path, right across it and up.
struct PathSample {
    glm::vec3 position{0};
    glm::vec3 forward{0, 0, 1};
    glm::vec3 up{0, 1, 0};
    glm::vec3 right{1, 0, 0};
    double percent = 0;
};

}  // namespace engine
