/*
 * Deals one damage per time-out and keeps the ragdoll and the reward sign matched to whether the
 * body is dead. The visuals follow the body's change event, so damage or healing from elsewhere
 * shows as well, provided it raises that event. The reward is paid only from OnTimeout, never for
 * a death caused elsewhere.
 */
#include "yard/TrainingDummy.h"

#include "core/ObjectExtensions.h"
#include "platform/log/Log.h"

void TrainingDummy::OnEnable() {
    TimerInteractionController::OnEnable();
    DamageableCharacter* body = damageable.Get();
    if (body == nullptr || !ragdoll) {
        engine::Log::Error("{}: the dummy needs a damageable character and a ragdoll", Name());
        return;
    }
    // OnDisable unsubscribes from this one, even if `damageable` has been reassigned since.
    watched_ = body;
    subscription_ = body->OnChange.Subscribe(
        [this](engine::Object* /*sender*/, const engine::EventArgs& /*args*/) { FollowHealth(); });
}

void TrainingDummy::OnDisable() {
    if (DamageableCharacter* body = watched_.Get()) body->OnChange.Unsubscribe(subscription_);
    watched_.Reset();
    TimerInteractionController::OnDisable();
}

// The saved health is loaded before the first frame, so the first frame shows it.
void TrainingDummy::Start() {
    TimerInteractionController::Start();
    FollowHealth();
}

void TrainingDummy::OnTimeout() {
    DamageableCharacter* body = damageable.Get();
    // A dead body takes no more hits, so the check after Damage is true only for the hit that
    // killed it and the reward is paid once per knock-down.
    if (body == nullptr || body->IsDead()) return;
    body->Damage(1);
    if (body->IsDead()) Reward();
}

void TrainingDummy::Reward() {
    // A reward with no value or no currency pays nothing and raises no event.
    if (reward.Value() <= 0 || reward.CurrencyData() == nullptr) return;
    reward.Clone().AddToCurrency();
    if (OnReward.SubscriberCount() > 0)
        OnReward.Raise(this, CurrencyAmountEventArgs(reward, CurrencyAmountEventArgs::EventType::Gain));
}

void TrainingDummy::FollowHealth() {
    const DamageableCharacter* body = damageable.Get();
    if (body == nullptr) return;
    if (RagdollController* limbs = ragdoll.Get()) limbs->ToggleRagdoll(body->IsDead());
    if (engine::Transform* sign = rewardSign.Get()) ObjectExtensions::ToggleActive(*sign, !body->IsDead());
}
