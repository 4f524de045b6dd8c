#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class FormationCharacterController;

/// Places member characters on slots relative to an anchor. Members walk to their slots themselves (through
/// their formation state); the layout is recomputed when membership changes, or every frame with
/// `alwaysUpdate`. Members that were destroyed are skipped by the layout and dropped from the list.
class FormationController : public engine::Component {
  public:
    engine::Ref<engine::Transform> content;
    /// The anchor; without one the formation's own transform anchors the layout.
    engine::Ref<engine::Transform> targetTransform;
    /// The layout's offset from the anchor, in the anchor's space.
    glm::vec3 offset{0};
    bool alwaysUpdate = false;

    engine::Transform& currentTargetTransform() const;
    const std::vector<engine::Ref<FormationCharacterController>>& Characters() const { return characters; }
    int numCharacters() const { return static_cast<int>(characters.size()); }

    /// Appends a new member under `content` (keeping its world pose); a member already in is left as it is.
    void AddCharacter(FormationCharacterController& member);
    /// Detaches a member to the scene root (keeping its world pose); a stranger is left as it is.
    void RemoveCharacter(FormationCharacterController& member);
    void SetTargetTransform(engine::Transform* anchor, bool instant);
    /// Puts the member at its slot at once, facing the slot's direction.
    static void UpdateCharacter(FormationCharacterController& member);

    virtual void UpdateFormation(bool /*instant*/) {}

    static void Reflect(engine::TypeBuilder<FormationController>& type) {
        type.Field("content", &FormationController::content)
            .Field("targetTransform", &FormationController::targetTransform)
            .Field("offset", &FormationController::offset)
            .Field("alwaysUpdate", &FormationController::alwaysUpdate);
    }

  protected:
    void Awake() override;
    void Update() override;

    /// Gives `member` the slot at `localPoint` of the anchor; `instant` puts it there at once.
    void AssignSlot(FormationCharacterController& member, glm::vec3 localPoint, bool instant);
    /// The live members, in order of joining; destroyed ones leave the list.
    std::vector<FormationCharacterController*>& LiveMembers();

    std::vector<engine::Ref<FormationCharacterController>> characters;
    bool isDirty = true;

  private:
    std::vector<FormationCharacterController*> live_;
};

/// Rows of columns behind the anchor: each row centred on the offset, the last (shorter) row too.
class ColumnFormationController : public FormationController {
  public:
    /// Spacing between columns along x and between rows along z.
    glm::vec3 distance{1, 0, -1};
    /// Columns per row; 0 or less takes the square root of the member count, rounded up.
    int maxColumns = -1;

    void UpdateFormation(bool instant) override;

    static void Reflect(engine::TypeBuilder<ColumnFormationController>& type) {
        type.Base<FormationController>()
            .Field("distance", &ColumnFormationController::distance)
            .Field("maxColumns", &ColumnFormationController::maxColumns);
    }
};
