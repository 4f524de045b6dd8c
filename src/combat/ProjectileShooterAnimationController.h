#pragma once

#include "platform/anim/Animator.h"
#include "platform/data/Reflection.h"
#include "platform/object/CallbackList.h"
#include "platform/object/Component.h"

/// The relay on a ranged weapon's animated model: its shooting clip calls OnShootAnimation at the moment of
/// firing, and whoever fires listens to OnShootAnimationEvent.
class ProjectileShooterAnimationController : public engine::Component {
  public:
    engine::CallbackList OnShootAnimationEvent;

    engine::Animator* Animator() const { return animator.Get(); }
    void OnShootAnimation() { OnShootAnimationEvent.Invoke(); }

    static void Reflect(engine::TypeBuilder<ProjectileShooterAnimationController>& type) {
        type.Field("animator", &ProjectileShooterAnimationController::animator)
            .Method("OnShootAnimation", &ProjectileShooterAnimationController::OnShootAnimation);
    }

  protected:
    /// The animator on this object, whatever was authored.
    void Start() override { animator = GetSceneObject().GetComponent<engine::Animator>(); }

  private:
    engine::Ref<engine::Animator> animator;
};
