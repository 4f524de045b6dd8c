/*
 * Keeps a character's hit points and tells listeners and the save system about changes. Damage,
 * Kill and ResetHealth all pass through SetCurrentHealth, which clamps the value and ignores one
 * that changes nothing. Changed then marks the state for saving before it raises OnChange, while
 * loading writes the fields directly and raises nothing.
 */
#include "combat/DamageableCharacter.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterTriggerController.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider.h"
#include "save/SaveManager.h"

void DamageableCharacter::Awake() {
    // Full health is set before the character registers with the save manager, so a state loaded
    // from then on is not overwritten here.
    currentHealth = health;
    EntitySaveSystem::SaveManager::AddListener(*this);
}

void DamageableCharacter::OnDestroy() {
    OnDestroyed.Raise(this, {});
}

void DamageableCharacter::SetCurrentHealth(int value) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const int clamped = std::clamp(value, 0, std::max(health, 0));
    if (clamped == currentHealth) return;
    currentHealth = clamped;
    ShowBodyTrigger();
    Changed();
}

float DamageableCharacter::CurrentHealthPercent() const {
    return health > 0 ? static_cast<float>(currentHealth) / static_cast<float>(health) : 0.0f;
}

void DamageableCharacter::Damage(int damage) {
    // Both operands below are non-negative after this test, so the subtraction cannot overflow.
    // Damage of 0 passes and raises OnDamage without OnChange.
    if (invulnerable || currentHealth == 0 || damage < 0) return;
    SetCurrentHealth(std::max(currentHealth - damage, 0));
    OnDamage.Raise(this, {});
}

void DamageableCharacter::SetHealth(int value, bool keepRelativeCurrentHealth) {
    value = std::max(value, 0);
    // Without an old maximum there is no share to keep, so the current health stays.
    if (keepRelativeCurrentHealth && health > 0) {
        const float share = static_cast<float>(currentHealth) / static_cast<float>(health);
        // With 5 of 10 left and a new maximum of 5, the share 0.5 gives 2.5, which rounds to 2.
        currentHealth = static_cast<int>(std::nearbyint(share * static_cast<float>(value)));
    }
    health = value;
    currentHealth = std::min(currentHealth, health);
    Changed();
}

glm::vec3 DamageableCharacter::GetNextAttackPosition(glm::vec3 position) const {
    if (const engine::Collider* body = bodyCollider.Get()) return body->ClosestPoint(position);
    return GetTransform().Position();
}

void DamageableCharacter::SaveState(EntitySaveSystem::SavedEntityData& data) {
    data.SetValue("health", health);
    data.SetValue("current-health", currentHealth);
}

void DamageableCharacter::LoadSavedState(EntitySaveSystem::SavedEntityData& data) {
    // The maximum is repaired first because it is the upper bound for the current health on the
    // next line.
    health = std::max(data.GetValue("health", health), 0);
    currentHealth = std::clamp(data.GetValue("current-health", currentHealth), 0, health);
    ShowBodyTrigger();
}

void DamageableCharacter::ShowBodyTrigger() {
    if (CharacterTriggerController* trigger = bodyTrigger.Get())
        trigger->GetSceneObject().SetActive(currentHealth > 0);
}

void DamageableCharacter::Changed() {
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    OnChange.Raise(this, {});
}
