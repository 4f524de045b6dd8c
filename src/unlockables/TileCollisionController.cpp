/*
 * Blocks the edges of a tile with colliders and opens those that border an unlocked tile. A full
 * update first finds the neighbours with a physics query per edge box and records them in the
 * TileController, then switches the edge colliders from that record. When a tile unlocks, its
 * recorded neighbours repeat only the second step. Enabled controllers enter themselves in
 * `tiles`, through which UpdateStateAll refreshes them together.
 */
#include "unlockables/TileCollisionController.h"

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"

namespace {

/// How much smaller than its edge collider, on each side, the box that looks for a neighbour is.
constexpr float kQueryInset = 0.1f;

void SetActiveWhenDifferent(engine::SceneObject& object, bool active) {
    if (object.ActiveSelf() != active) object.SetActive(active);
}

}  // namespace

void TileCollisionController::Awake() {
    // Makes the first Update do a full pass; without alwaysUpdate, later ones do nothing until the
    // flag is set again.
    isDirty = true;
    if (TileController* owner = tile.Get()) {
        // The listener holds a handle instead of a plain pointer, so an unlock raised after this
        // component is gone does nothing.
        owner->onUnlock.AddListener([self = engine::Ref<TileCollisionController>(this)] {
            if (TileCollisionController* alive = self.Get()) alive->TileUnlocked();
        });
    }
}

void TileCollisionController::OnEnable() {
    tiles.emplace_back(this);
}

void TileCollisionController::OnDisable() {
    // Handles whose controller is gone are dropped as well, so the list does not gather dead
    // entries.
    std::erase_if(tiles, [this](const engine::Ref<TileCollisionController>& entry) {
        return entry.Get() == nullptr || entry.Get() == this;
    });
}

void TileCollisionController::Update() {
    if (!alwaysUpdate && !isDirty) return;
    isDirty = false;
    UpdateState();
}

void TileCollisionController::UpdateState() {
    UpdateNeighbors();
    UpdateColliders();
}

void TileCollisionController::UpdateStateAll() {
    // Switching objects during the loop could run OnEnable or OnDisable and change `tiles`, so the
    // loop walks a copy.
    const std::vector<engine::Ref<TileCollisionController>> snapshot = tiles;
    for (const engine::Ref<TileCollisionController>& entry : snapshot) {
        if (TileCollisionController* controller = entry.Get()) controller->UpdateState();
    }
}

void TileCollisionController::UpdateColliders() {
    TileController* owner = tile.Get();
    if (owner == nullptr || !GetSceneObject().ActiveInHierarchy()) return;
    for (TileDirection direction : kDirections) {
        engine::Collider* edge = colliders[static_cast<size_t>(direction)].Get();
        if (edge == nullptr) continue;
        const TileController* neighbor = owner->Neighbors()[static_cast<size_t>(direction)].Get();
        // An edge with no neighbour stays closed like one that faces a locked tile.
        SetActiveWhenDifferent(edge->GetSceneObject(), neighbor == nullptr || !neighbor->Unlocked());
    }
}

void TileCollisionController::TileUnlocked() {
    TileController* owner = tile.Get();
    if (owner == nullptr) return;
    // The edges of a tile depend on its neighbours' state and not on its own, so an unlock changes
    // the colliders of the neighbours only.
    for (const engine::Ref<TileController>& neighbor : owner->Neighbors()) {
        TileController* alive = neighbor.Get();
        if (alive == nullptr) continue;
        if (auto* controller = alive->GetSceneObject().GetComponent<TileCollisionController>()) {
            controller->UpdateColliders();
        }
    }
}

void TileCollisionController::UpdateNeighbors() {
    TileController* owner = tile.Get();
    if (owner == nullptr) return;
    // Tiles placed or moved since the last physics step are found where they are now.
    engine::PhysicsSystem::Of(GetWorld()).SyncTransforms();
    for (TileDirection direction : kDirections) {
        // An edge that is missing or is not a box becomes null here, and its direction is then
        // recorded with a null neighbour.
        auto* edge = dynamic_cast<engine::BoxCollider*>(colliders[static_cast<size_t>(direction)].Get());
        owner->SetNeighbor(direction, EdgeNeighbor(edge));
    }
}

TileController* TileCollisionController::EdgeNeighbor(engine::BoxCollider* edge) {
    if (edge == nullptr) return nullptr;
    const engine::Transform& transform = edge->GetTransform();
    // OverlapBox takes half extents: an edge size of 2 gives 1 - 0.1 = 0.9. The inset keeps tiles
    // that merely touch the box's sides out of the result. Just the first hit is used.
    const int hits = engine::PhysicsSystem::Of(GetWorld())
                         .OverlapBox(transform.Position(), edge->size * 0.5f - kQueryInset,
                                     transform.Rotation(), results, LayerMask());
    // A hit on the tile layer without a tile above it is scene data out of contract; it counts as no
    // neighbour.
    TileController* neighbor =
        hits > 0 ? results[0]->GetSceneObject().GetComponentInParent<TileController>() : nullptr;
    // Same rule as in UpdateColliders, so the two must change together.
    SetActiveWhenDifferent(edge->GetSceneObject(), neighbor == nullptr || !neighbor->Unlocked());
    return neighbor;
}

engine::LayerMask TileCollisionController::LayerMask() {
    // Looked up on first use and then kept; 0 stands for not yet known.
    if (layerMask == 0) layerMask = engine::Layers::GetMask("Tile");
    return layerMask;
}
