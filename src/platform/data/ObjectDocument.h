#pragma once

#include <cstdint>
#include <vector>

#include "platform/data/Json.h"
#include "platform/data/ReadContext.h"
#include "platform/object/Ref.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;
class World;

/// The objects list of scene and template files:
///
///     [{"id": 1, "name": "Gate", "parent": null, "active": true, "layer": "Default", "tag": "Untagged",
///       "transform": {"position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
///       "components": [{"type": "BoxCollider", "id": 2, "enabled": true, "fields": {"isTrigger": true}}]}]
namespace ObjectDocument {

/// What reading made: every object (parents before children) and the roots among them.
struct Built {
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<SceneObject>> roots;
};

/// Creates the listed objects in `scene` (roots under `parent` when given). Call it inside a lifecycle batch: on
/// failure it destroys whatever it made, the context holds the one error, and nothing of it took a step.
bool Read(World& world, Scene& scene, const Json& objects, ReadContext& context, Transform* parent, Built& built);

/// Writes an object and everything below it as an objects list. References inside it become ids, references
/// to assets loaded from files become their paths, and anything else is listed in `externals` and written as
/// {"external": index}. Ids are numbered from `firstId`, so that the list can join a document that already
/// uses the ids below it.
Json Write(const SceneObject& root, std::vector<Ref<Object>>& externals, int64_t firstId = 1);

}  // namespace ObjectDocument

}  // namespace engine
