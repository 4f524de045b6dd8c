#pragma once

#include <cstdint>
#include <vector>

#include "platform/data/EnumReflection.h"
#include "platform/data/Reflection.h"
#include "platform/object/AuthoredEvent.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Routine.h"
#include "platform/object/Transform.h"
#include "unlockables/FeatureSwitch.h"
#include "unlockables/TileController.h"

/// Shows a piece of content once a tile, or all (And) or any (Or) of a set of tiles, is open, and a hint
/// otherwise. Re-evaluates one frame after any of them unlocks.
class TileFeatureController : public engine::Component {
  public:
    enum class TileSelectionMode : int32_t { And = 0, Or = 1 };

    engine::AuthoredEvent onChange;

    bool Unlocked() const { return unlocked; }
    void UpdateState();

    static void Reflect(engine::TypeBuilder<TileFeatureController>& type);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { watch.UnwatchAll(); }
    void Start() override { UpdateState(); }

  private:
    engine::Routine UpdateNextFrame();
    bool Evaluate() const;

    /// An editor-time setting.
    bool autoDetect = false;
    engine::Ref<TileController> tile;
    std::vector<engine::Ref<TileController>> tiles;
    TileSelectionMode mode = TileSelectionMode::And;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Transform> hint;
    bool unlocked = false;
    FeatureSwitch watch;
};

template <>
struct engine::EnumReflection<TileFeatureController::TileSelectionMode> {
    using E = TileFeatureController::TileSelectionMode;
    static constexpr std::array members{EnumMember<E>{E::And, "And"}, EnumMember<E>{E::Or, "Or"}};
};
