#pragma once

#include <array>
#include <cstdint>

#include "platform/object/Ref.h"
#include "unlockables/UnlockableController.h"

enum class TileDirection : int32_t { N = 0, E = 1, S = 2, W = 3 };

/// An unlockable piece of a grid that knows its four neighbours, found at run time by its collision
/// controller.
class TileController : public UnlockableController {
  public:
    static constexpr size_t kDirections = 4;
    using NeighborArray = std::array<engine::Ref<TileController>, kDirections>;

    /// Indexed by TileDirection; an empty slot has no tile beyond that edge.
    const NeighborArray& Neighbors() const { return neighbors; }
    void SetNeighbor(TileDirection direction, TileController* tile) {
        neighbors[static_cast<size_t>(direction)] = tile;
    }

    static void Reflect(engine::TypeBuilder<TileController>& type) {
        type.Base<UnlockableController>().Field("neighbors", &TileController::neighbors);
    }

  private:
    NeighborArray neighbors;
};
