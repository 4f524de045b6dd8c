#pragma once

#include <cstdint>
#include <vector>

#include "platform/data/EnumReflection.h"
#include "platform/data/Reflection.h"
#include "platform/object/AuthoredEvent.h"
#include "platform/object/Component.h"
#include "platform/object/Layers.h"
#include "platform/object/Ref.h"
#include "platform/object/Routine.h"
#include "platform/object/Transform.h"
#include "unlockables/FeatureSwitch.h"
#include "unlockables/UnlockableController.h"

/// Shows a piece of content only while all (And) or any (Or) of a set of unlockables is open, and a hint
/// otherwise. Re-evaluates one frame after any of them unlocks.
class UnlockableFeatureController : public engine::Component {
  public:
    enum class SelectionMode : int32_t { And = 0, Or = 1 };

    engine::AuthoredEvent onChange;

    bool Unlocked() const { return unlocked; }
    void UpdateState();

    static void Reflect(engine::TypeBuilder<UnlockableFeatureController>& type);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { UpdateState(); }

  private:
    engine::Routine UpdateNextFrame();

    std::vector<engine::Ref<UnlockableController>> unlockables;
    SelectionMode mode = SelectionMode::And;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Transform> hint;
    /// Editor-time settings.
    bool autoDetect = false;
    engine::LayerMask autoDetectLayerMask = 0;
    bool unlocked = false;
    FeatureSwitch watch;
};

template <>
struct engine::EnumReflection<UnlockableFeatureController::SelectionMode> {
    using E = UnlockableFeatureController::SelectionMode;
    static constexpr std::array members{EnumMember<E>{E::And, "And"}, EnumMember<E>{E::Or, "Or"}};
};
