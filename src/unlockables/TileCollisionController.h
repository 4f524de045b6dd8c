#pragma once

#include <array>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Layers.h"
#include "platform/object/Ref.h"
#include "platform/physics/Collider.h"
#include "unlockables/TileController.h"

namespace engine {
class BoxCollider;
}

/// Finds a tile's neighbours through its four edge colliders and keeps each edge standing while the tile
/// beyond it is missing or locked, so that the standing edges outline the unlocked region. The neighbour
/// beyond an edge is the tile under a box a little smaller than the edge collider, on the layer named "Tile".
class TileCollisionController : public engine::Component {
  public:
    /// Searches the neighbours again and updates the edges.
    void UpdateState();
    /// The same for every enabled controller.
    static void UpdateStateAll();
    void UpdateColliders();

    static void Reflect(engine::TypeBuilder<TileCollisionController>& type) {
        type.Field("tile", &TileCollisionController::tile)
            .Field("colliders", &TileCollisionController::colliders)
            .Field("alwaysUpdate", &TileCollisionController::alwaysUpdate)
            .Method("UpdateState", &TileCollisionController::UpdateState);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void TileUnlocked();
    void UpdateNeighbors();
    /// The tile beyond `edge`, standing the edge up or taking it down to match.
    TileController* EdgeNeighbor(engine::BoxCollider* edge);
    engine::LayerMask LayerMask();

    engine::Ref<TileController> tile;
    /// One edge collider per direction, indexed by TileDirection.
    std::vector<engine::Ref<engine::Collider>> colliders{TileController::kDirections};
    /// Search the neighbours every frame, for grids that move.
    bool alwaysUpdate = false;
    static constexpr std::array<TileDirection, TileController::kDirections> kDirections{
        TileDirection::N, TileDirection::E, TileDirection::S, TileDirection::W};
    engine::LayerMask layerMask = 0;
    std::array<engine::Collider*, 1> results{};
    bool isDirty = false;

    /// Every enabled controller, for UpdateStateAll().
    inline static std::vector<engine::Ref<TileCollisionController>> tiles;
};
