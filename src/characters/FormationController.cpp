/*
 * Keeps a list of members and turns it into slots around an anchor. Joining or leaving only marks
 * the layout dirty; the next Update then calls the virtual UpdateFormation, which hands each live
 * member a slot through AssignSlot. Only target values are written unless the layout is instant,
 * in which case the member's transforms are set as well. List order decides who gets which slot.
 */
#include "characters/FormationController.h"

#include <algorithm>
#include <cmath>

#include "characters/FormationCharacterController.h"
#include "platform/object/SceneObject.h"

namespace {

/// Turns `transform` to look along `direction` with world up; a direction along up has no heading and changes
/// nothing.
void LookAlong(engine::Transform& transform, glm::vec3 direction) {
    const glm::vec3 up(0, 1, 0);
    // A zero direction also gives a zero cross product, so normalize below never receives a zero
    // vector.
    if (glm::length(glm::cross(direction, up)) < 1e-6f) return;
    transform.SetRotation(glm::quatLookAtLH(glm::normalize(direction), up));
}

}  // namespace

engine::Transform& FormationController::currentTargetTransform() const {
    engine::Transform* anchor = targetTransform.Get();
    return anchor != nullptr ? *anchor : GetTransform();
}

void FormationController::Awake() {
    if (engine::Transform* parent = content.Get()) {
        std::vector<FormationCharacterController*> found;
        parent->GetSceneObject().GetComponentsInChildren(found, true);
        for (FormationCharacterController* member : found) {
            // A member on `content` itself is skipped, since AddCharacter would make that
            // transform its own parent.
            if (&member->GetTransform() != parent) AddCharacter(*member);
        }
    }
    UpdateFormation(false);
}

void FormationController::Update() {
    if (!isDirty && !alwaysUpdate) return;
    // Cleared before the layout, so that a change made during it is kept for the next frame.
    isDirty = false;
    UpdateFormation(false);
}

void FormationController::AddCharacter(FormationCharacterController& member) {
    if (std::find(characters.begin(), characters.end(), &member) != characters.end()) return;
    characters.emplace_back(&member);
    member.GetTransform().SetParent(content.Get(), true);
    member.formation = this;
    isDirty = true;
}

void FormationController::RemoveCharacter(FormationCharacterController& member) {
    const auto found = std::find(characters.begin(), characters.end(), &member);
    if (found == characters.end()) return;
    characters.erase(found);
    member.GetTransform().SetParent(nullptr, true);
    member.formation = nullptr;
    isDirty = true;
}

void FormationController::SetTargetTransform(engine::Transform* anchor, bool instant) {
    // The layout follows at once instead of waiting for Update; a null anchor falls back to the
    // formation's own transform.
    targetTransform = anchor;
    UpdateFormation(instant);
}

void FormationController::UpdateCharacter(FormationCharacterController& member) {
    if (engine::Transform* moved = member.positionTransform.Get()) moved->SetPosition(member.targetPosition);
    if (engine::Transform* turned = member.rotationTransform.Get())
        LookAlong(*turned, member.targetDirection);
}

void FormationController::AssignSlot(FormationCharacterController& member, glm::vec3 localPoint,
                                     bool instant) {
    const engine::Transform& anchor = currentTargetTransform();
    // The point goes through the anchor's transform, so the slots turn with the anchor and all
    // face its forward direction.
    member.targetPosition = anchor.TransformPoint(localPoint);
    member.targetDirection = anchor.Forward();
    if (instant) UpdateCharacter(member);
}

std::vector<FormationCharacterController*>& FormationController::LiveMembers() {
    std::erase_if(characters,
                  [](const engine::Ref<FormationCharacterController>& member) { return !member; });
    // The buffer is reused, so the returned list holds only until the next call.
    live_.clear();
    for (const auto& member : characters) live_.push_back(member.Get());
    return live_;
}

void ColumnFormationController::UpdateFormation(bool instant) {
    const std::vector<FormationCharacterController*>& members = LiveMembers();
    const int count = static_cast<int>(members.size());
    if (count == 0) return;
    // With 5 members and no maximum, the square root 2.24 rounds up to 3 columns.
    const int columns =
        maxColumns > 0 ? maxColumns : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const auto rowStart = [&](int inRow) {
        // Half the row's width to the left of the offset: 3 columns at spacing 1 start at -1, and
        // 2 columns at -0.5.
        return offset.x - distance.x * static_cast<float>(inRow - 1) / 2;
    };
    int inRow = std::min(columns, count);
    int remaining = count;
    float startX = rowStart(inRow);
    int row = 0;
    int column = 0;
    for (FormationCharacterController* member : members) {
        AssignSlot(*member,
                   {startX + distance.x * static_cast<float>(column), offset.y,
                    offset.z + distance.z * static_cast<float>(row)},
                   instant);
        if (++column < inRow) continue;
        remaining -= column;
        // Fewer members left than a full row: the last row shrinks and is centred anew. For 5
        // members in 3 columns, the first row takes x = -1, 0, 1 and the second x = -0.5, 0.5 at z
        // = -1.
        if (remaining < inRow) {
            inRow = remaining;
            startX = rowStart(remaining);
        }
        if (remaining > 0) ++row;
        column = 0;
    }
}
