/*
 * Answers whether a screen point lies over UI by asking the event system for every element under
 * it and keeping those on the wanted layers. The public queries all end in RaycastGui, which
 * refills one shared result list and one shared pointer record instead of creating new ones. The
 * reference it returns is therefore good only until the next query, and PointOverGui reads nothing
 * from it but whether it is empty.
 */
#include "ui/GuiRaycast.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace {
std::vector<engine::UiRaycastResult> WithRoomForTen() {
    std::vector<engine::UiRaycastResult> results;
    results.reserve(10);
    return results;
}
}  // namespace

std::vector<engine::UiRaycastResult> GuiRaycast::tempRaycastResults = WithRoomForTen();
std::optional<GuiRaycast::PointerEventData> GuiRaycast::tempPointerEventData;
engine::Ref<engine::EventSystem> GuiRaycast::tempEventSystem;

bool GuiRaycast::PointerOverGui() {
    engine::World* world = engine::World::Current();
    // Without a world this answers false quietly; going on to RaycastGui would log an error.
    if (world == nullptr) return false;
    const engine::ScreenPoint pointer = world->GetInput().PointerPosition();
    return PointOverGui(glm::vec2(pointer.x, pointer.y), UiLayerMask());
}

bool GuiRaycast::PointOverGui(glm::vec3 screenPosition) {
    return PointOverGui(glm::vec2(screenPosition), UiLayerMask());
}

bool GuiRaycast::PointOverGui(glm::vec2 screenPosition, engine::LayerMask layerMask) {
    return !RaycastGui(screenPosition, layerMask).empty();
}

// A project whose layer table has no "UI" layer has no UI to be over.
engine::LayerMask GuiRaycast::UiLayerMask() {
    const int layer = engine::Layers::NameToLayer("UI");
    return layer < 0 ? engine::LayerMask{0} : engine::Layers::MaskOf(layer);
}

const std::vector<engine::UiRaycastResult>& GuiRaycast::RaycastGui(glm::vec2 screenPosition,
                                                                   engine::LayerMask layerMask) {
    // Cleared before the event system is looked up, so the early return below hands back an empty
    // list and not the previous query's hits.
    tempRaycastResults.clear();
    engine::EventSystem* events = FindEventSystem();
    if (events == nullptr) {
        engine::Log::Error("GuiRaycast: the scene has no UI event system");
        return tempRaycastResults;
    }
    // The first query always enters here, because the stored reference starts unset while `events`
    // is not null; that fills the optional before it is dereferenced below.
    if (tempEventSystem != events) {
        tempEventSystem = events;
        tempPointerEventData = PointerEventData{tempEventSystem, {}};
    }
    tempPointerEventData->position = {screenPosition.x, screenPosition.y};
    events->RaycastAll(tempPointerEventData->position, tempRaycastResults);
    // A mask of 0, which UiLayerMask gives when the layer is absent, removes every hit, so the
    // query answers false.
    std::erase_if(tempRaycastResults, [layerMask](const engine::UiRaycastResult& hit) {
        return (layerMask & engine::Layers::MaskOf(hit.layer)) == 0;
    });
    return tempRaycastResults;
}

engine::EventSystem* GuiRaycast::FindEventSystem() {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return nullptr;
    if (engine::EventSystem* current = engine::EventSystem::Current(*world)) return current;
    return world->FindObjectOfType<engine::EventSystem>();
}
