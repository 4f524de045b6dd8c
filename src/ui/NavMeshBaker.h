#pragma once

#include <vector>

#include "platform/data/Reflection.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

/// Builds the level's navigation mesh from its walkable objects before the first frame and hands it to the
/// world's navigation, where navigation agents walk it.
class NavMeshBaker : public engine::Component {
  public:
    /// Each needs a MeshFilter with a mesh; one without is skipped with a logged error.
    std::vector<engine::Ref<engine::SceneObject>> objectsToBake;

    /// The settings every bake uses, with the build box centred on `center`.
    static engine::NavMeshBuildSettings BuildSettings(glm::vec3 center);

    static void Reflect(engine::TypeBuilder<NavMeshBaker>& type) {
        type.Field("objectsToBake", &NavMeshBaker::objectsToBake);
    }

  protected:
    void Start() override;

  private:
    /// The mesh of each usable object, placed in the world, in list order.
    std::vector<engine::NavMeshBuildSource> CollectSources() const;
};
