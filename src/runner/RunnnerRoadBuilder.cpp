/*
 * Reflects the references a built level keeps to its road and offers EraseRoad as a method
 * callable by name.
 */
#include "runner/RunnnerRoadBuilder.h"

#include "core/ObjectExtensions.h"

namespace RunnerBuilder {

void RunnnerRoadBuilder::Reflect(engine::TypeBuilder<RunnnerRoadBuilder>& type) {
    type.Field("roadData", &RunnnerRoadBuilder::roadData)
        .Field("splineComputer", &RunnnerRoadBuilder::splineComputer)
        .Field("container", &RunnnerRoadBuilder::container)
        .Field("splineMesh", &RunnnerRoadBuilder::splineMesh)
        .Field("spacing", &RunnnerRoadBuilder::spacing)
        .Method("EraseRoad", &RunnnerRoadBuilder::EraseRoad);
}

void RunnnerRoadBuilder::EraseRoad() {
    // Destroys the children but keeps the container itself, so the reference stays usable; without
    // a container nothing happens.
    if (container) ObjectExtensions::DestroyChildren(*container);
}

}  // namespace RunnerBuilder
