#pragma once

#include <glm/glm.hpp>

#include "characters/CharacterTriggerController.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"
#include "platform/physics/Collider.h"
#include "save/ISavedEntityListener.h"

/// Integer hit points that persist through the save system ("health" and "current-health"). The current
/// health stays within [0, health]; the body sensor follows it on and off across 0, so a dead character is no
/// longer seen.
class DamageableCharacter : public engine::Component, public EntitySaveSystem::ISavedEntityListener {
  public:
    engine::GuardedEvent<engine::EventArgs> OnChange;
    engine::GuardedEvent<engine::EventArgs> OnDestroyed;
    engine::GuardedEvent<engine::EventArgs> OnDamage;

    bool IsFriendly() const { return friendly; }
    void SetFriendly(bool value) { friendly = value; }
    int Health() const { return health; }
    void SetHealth(int value) { health = value; }
    bool Invulnerable() const { return invulnerable; }
    void SetInvulnerable(bool value) { invulnerable = value; }
    bool IsTarget() const { return target; }
    void SetIsTarget(bool value) { target = value; }

    int CurrentHealth() const { return currentHealth; }
    /// Clamped to [0, health]; a real change switches the body sensor, marks the state for saving and raises
    /// OnChange.
    void SetCurrentHealth(int value);
    bool IsDead() const { return currentHealth == 0; }
    /// 0 for a character without health.
    float CurrentHealthPercent() const;

    /// Takes `damage` (nothing when negative) unless invulnerable or dead; raises OnDamage after OnChange.
    void Damage(int damage);
    void Kill() { Damage(currentHealth); }
    void ResetHealth() { SetCurrentHealth(health); }
    /// Changes the maximum; `keepRelativeCurrentHealth` keeps the current health's share of it (rounded half
    /// to even).
    void SetHealth(int value, bool keepRelativeCurrentHealth);

    /// The body's point nearest `position`, for an attacker to aim at; the character's own position without a
    /// body.
    glm::vec3 GetNextAttackPosition(glm::vec3 position) const;

    void SaveState(EntitySaveSystem::SavedEntityData& data) override;
    /// A record may come from an old or damaged save: the values are brought back into [0, health] and the
    /// body sensor follows the loaded health.
    void LoadSavedState(EntitySaveSystem::SavedEntityData& data) override;

    static void Reflect(engine::TypeBuilder<DamageableCharacter>& type) {
        type.Field("friendly", &DamageableCharacter::friendly)
            .Field("health", &DamageableCharacter::health)
            .Field("invulnerable", &DamageableCharacter::invulnerable)
            .Field("target", &DamageableCharacter::target)
            .Field("bodyCollider", &DamageableCharacter::bodyCollider)
            .Field("bodyTrigger", &DamageableCharacter::bodyTrigger)
            .Field("priority", &DamageableCharacter::priority)
            .Method("Damage", &DamageableCharacter::Damage)
            .Method("Kill", &DamageableCharacter::Kill)
            .Method("ResetHealth", &DamageableCharacter::ResetHealth);
    }

  protected:
    void Awake() override;
    void OnDestroy() override;

    bool friendly = false;
    int health = 0;
    bool invulnerable = false;
    bool target = true;
    engine::Ref<engine::Collider> bodyCollider;
    engine::Ref<CharacterTriggerController> bodyTrigger;
    /// Not read by the combat components; targeting code may use it.
    int priority = 0;
    int currentHealth = 0;

  private:
    void ShowBodyTrigger();
    /// Marks the state for saving and raises OnChange.
    void Changed();
};
