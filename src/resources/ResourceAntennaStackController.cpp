/*
 * Lays out the live items in two passes: the first sums their heights to place the tip, the second
 * stacks them along y while shifting x and z towards the tip.
 */
#include "resources/ResourceAntennaStackController.h"

void ResourceAntennaStackController::UpdateStack() {
    float total = 0;
    ForEachLiveItem([&](const ResourceController& item, int) { total += item.Height(); });
    engine::Transform* container = stackContainer.Get();
    engine::Transform* tip = poleEnd.Get();
    if (container == nullptr) return;
    glm::vec3 bend(0);
    if (tip != nullptr) {
        tip->SetLocalPosition({0, 0, total});
        bend = container->InverseTransformPoint(tip->Position());
    }
    // Items of no height make a column of no height: it stands straight rather than dividing by zero.
    const float inverseTotal = total > 0 ? 1 / total : 0;
    float height = 0;
    glm::vec2 offset(0);
    ForEachLiveItem([&](ResourceController& item, int) {
        item.GetTransform().SetLocalPositionAndRotation({offset.x, height, offset.y}, glm::quat(1, 0, 0, 0));
        height += item.Height();
        const float fraction = height * inverseTotal;
        // Takes effect from the next item, so the first stays at 0; with two items of height 1,
        // the second sits at 0.25 of the bend.
        offset = glm::vec2(bend.x, bend.z) * (fraction * fraction);
    });
}
