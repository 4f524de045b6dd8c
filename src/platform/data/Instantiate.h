#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/ObjectTemplate.h"

namespace engine {

class SceneObject;
class Transform;
class World;

/// Deep copies of object templates. References inside the template point at the copy; references outside stay.
/// The new hierarchy's creation and enable steps run before these return, parents first.
class Instantiation {
public:
    /// A copy placed at a world position and rotation, under `parent` when given.
    static SceneObject* Instantiate(World& world, const ObjectTemplate& original, glm::vec3 position,
                                    glm::quat rotation, Transform* parent = nullptr);
    /// A copy keeping the template root's local pose, under `parent` when given (in the active scene otherwise).
    static SceneObject* Instantiate(World& world, const ObjectTemplate& original, Transform* parent = nullptr);
    /// A copy of a live object and everything below it.
    static SceneObject* Instantiate(World& world, const SceneObject& original, Transform* parent = nullptr);

    /// A template made in code from a live object, instantiated like one loaded from a file.
    static ObjectTemplate& MakeTemplate(World& world, const SceneObject& original);
    /// Checks a template's objects by building them once without any step, then throwing them away.
    static bool Check(World& world, const ObjectTemplate& original, std::string& error);

private:
    static SceneObject* Build(World& world, const ObjectTemplate& original, Transform* parent, bool runSteps,
                              std::string& error);
};

}  // namespace engine
