/*
 * Exercises a character's health: damage, death, revival, changes of the maximum, and loading and
 * saving. A helper assembles a fighter with a body sensor below it, optionally loads a lower
 * current health, and then begins recording the change and damage events. Tests act on the fighter
 * and compare its health, the order of the events and whether the body sensor's object is active,
 * which it is while the character lives.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/CharacterTriggerController.h"
#include "combat/DamageableCharacter.h"
#include "platform/physics/SphereCollider.h"
#include "save/SavedEntityData.h"
#include "support/WorldFixture.h"

namespace {

class DamageableCharacterTest : public engine::testing::WorldFixture {
  protected:
    // Builds a fighter with the given maximum and current health. Subscribing comes last, so
    // events raised while it is created or loaded are not recorded and a test starts with an empty
    // list.
    DamageableCharacter& Character(int health, int current) {
        engine::SceneObject& object = Create("Fighter");
        // Held inactive while the body and the components are put together; the creation step then
        // runs on a complete fighter when the object is switched on.
        object.SetActive(false);
        engine::SceneObject& body = Create("Body");
        body.GetTransform().SetParent(&object.GetTransform());
        body.AddComponent<engine::SphereCollider>().isTrigger = true;
        trigger = &body.AddComponent<CharacterTriggerController>();
        auto& fighter = object.AddComponent<Fighter>(health, trigger);
        object.SetActive(true);
        // A new fighter starts at its maximum. A lower value goes in through a saved record, the
        // way a loaded game would set it, without raising damage.
        if (current != health) {
            EntitySaveSystem::SavedEntityData record;
            record.SetValue("current-health", current);
            fighter.LoadSavedState(record);
        }
        fighter.OnChange.Subscribe(
            [this](engine::Object*, const engine::EventArgs&) { events.push_back("Change"); });
        fighter.OnDamage.Subscribe(
            [this](engine::Object*, const engine::EventArgs&) { events.push_back("Damage"); });
        return fighter;
    }

    /// Authored as a scene would: the maximum and the body sensor are set before the creation step.
    class Fighter : public DamageableCharacter {
      public:
        // Writes inherited fields, which the test itself cannot reach; this is the reason for the
        // subclass.
        Fighter(int maximum, CharacterTriggerController* sensor) {
            health = maximum;
            bodyTrigger = sensor;
        }
    };

    bool BodyShown() const { return trigger->GetSceneObject().ActiveSelf(); }

    // Belongs to the fighter made last; BodyShown reads it, so Character must have been called
    // before.
    CharacterTriggerController* trigger = nullptr;
    std::vector<std::string> events;
};

TEST_F(DamageableCharacterTest, DamageRaisesChangeThenDamageAndStopsAtZero) {
    DamageableCharacter& fighter = Character(10, 10);
    // Two hits of 3 take 10 down to 4, a share of 0.4. Each hit reports the change before the
    // damage, so a damage listener already sees the new health.
    fighter.Damage(3);
    fighter.Damage(3);
    EXPECT_EQ(fighter.CurrentHealth(), 4);
    EXPECT_EQ(events, (std::vector<std::string>{"Change", "Damage", "Change", "Damage"}));
    EXPECT_FLOAT_EQ(fighter.CurrentHealthPercent(), 0.4f);

    events.clear();
    fighter.Damage(-5);
    EXPECT_EQ(fighter.CurrentHealth(), 4) << "negative damage heals nobody";
    EXPECT_TRUE(events.empty());

    // More than the 4 left: health stops at 0 instead of going to -46.
    fighter.Damage(50);
    EXPECT_EQ(fighter.CurrentHealth(), 0);
    EXPECT_TRUE(fighter.IsDead());
    EXPECT_FALSE(BodyShown());
    events.clear();
    fighter.Damage(1);
    EXPECT_TRUE(events.empty()) << "the dead take no more damage";

    // Also revives: the sensor switched off by death comes back on.
    fighter.ResetHealth();
    EXPECT_EQ(fighter.CurrentHealth(), 10);
    EXPECT_TRUE(BodyShown());
    fighter.Kill();
    EXPECT_TRUE(fighter.IsDead());
}

TEST_F(DamageableCharacterTest, InvulnerableCharactersIgnoreDamageAndHealthIsCappedAtTheMaximum) {
    DamageableCharacter& fighter = Character(10, 10);
    fighter.SetInvulnerable(true);
    fighter.Damage(3);
    EXPECT_EQ(fighter.CurrentHealth(), 10);
    EXPECT_TRUE(events.empty());

    fighter.SetCurrentHealth(15);
    EXPECT_EQ(fighter.CurrentHealth(), 10);
    EXPECT_TRUE(events.empty()) << "capped at the maximum it already had: no change";
    // The fighter is still invulnerable here. That blocks Damage, but not setting the health
    // directly, which is held between 0 and the maximum.
    fighter.SetCurrentHealth(-3);
    EXPECT_EQ(fighter.CurrentHealth(), 0);
}

// keepRelative chooses between keeping the share of health (5 of 10 becomes 10 of 20) and keeping
// the number itself (5 stays 5).
struct SetHealthCase {
    int health;
    int current;
    int newHealth;
    bool keepRelative;
    int expectedCurrent;
};

// The fixture already derives from the test base class, so the parameter is added through the
// interface class; TestWithParam would bring in a second copy of that base.
class SetHealthTest : public DamageableCharacterTest, public ::testing::WithParamInterface<SetHealthCase> {};

TEST_P(SetHealthTest, KeepsTheShareOfHealthRoundedHalfToEvenOrTheHealthItself) {
    const SetHealthCase& c = GetParam();
    DamageableCharacter& fighter = Character(c.health, c.current);
    fighter.SetHealth(c.newHealth, c.keepRelative);
    EXPECT_EQ(fighter.Health(), c.newHealth);
    EXPECT_EQ(fighter.CurrentHealth(), c.expectedCurrent);
    // Exactly one event, even where the current health stays the same, as only the maximum moved,
    // or where it had to be lowered to fit.
    EXPECT_EQ(events, std::vector<std::string>{"Change"});
}

INSTANTIATE_TEST_SUITE_P(Cases, SetHealthTest,
                         ::testing::Values(SetHealthCase{10, 5, 20, true, 10},
                                           SetHealthCase{10, 5, 20, false, 5},
                                           SetHealthCase{10, 5, 5, true, 2},   // 2.5 rounds to the even 2
                                           SetHealthCase{10, 7, 5, true, 4},   // 3.5 rounds to the even 4
                                           SetHealthCase{10, 8, 5, false, 5},  // never above the maximum
                                           SetHealthCase{0, 0, 8, true, 0}));  // no old share to keep

TEST_F(DamageableCharacterTest, ACharacterLoadedDeadHasItsBodySensorOffAndDamagedRecordsAreBroughtInRange) {
    DamageableCharacter& fighter = Character(10, 0);
    EXPECT_TRUE(fighter.IsDead());
    EXPECT_FALSE(BodyShown());

    EntitySaveSystem::SavedEntityData record;
    record.SetValue("health", 12);
    // More than the record's own maximum of 12, so loading lowers it to 12. The same fighter was
    // dead a moment ago, and the load has to switch its sensor back on.
    record.SetValue("current-health", 40);
    fighter.LoadSavedState(record);
    EXPECT_EQ(fighter.Health(), 12);
    EXPECT_EQ(fighter.CurrentHealth(), 12);
    EXPECT_TRUE(BodyShown());

    EntitySaveSystem::SavedEntityData written;
    fighter.SaveState(written);
    // The fallback of 0 differs from the expected value, so a key that was not written fails here.
    EXPECT_EQ(written.GetValue("health", 0), 12);
    EXPECT_EQ(written.GetValue("current-health", 0), 12);
}

}  // namespace
