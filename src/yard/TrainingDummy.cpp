#include "yard/TrainingDummy.h"

#include "platform/log/Log.h"

void TrainingDummy::OnEnable() {
    TimerInteractionController::OnEnable();
    DamageableCharacter* body = damageable.Get();
    if (body == nullptr || !ragdoll) {
        engine::Log::Error("{}: the dummy needs a damageable character and a ragdoll", Name());
        return;
    }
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
    if (DamageableCharacter* body = damageable.Get()) body->Damage(1);
}

void TrainingDummy::FollowHealth() {
    const DamageableCharacter* body = damageable.Get();
    if (RagdollController* limbs = ragdoll.Get(); body != nullptr && limbs != nullptr)
        limbs->ToggleRagdoll(body->IsDead());
}
