#pragma once

#include "interaction/TimerInteractionController.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/object/Color.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/tween/Tween.h"
#include "resources/ResourceController.h"

class VehicleController;

/// A stone on the road, mined while the vehicle's roller touches it: the vertices inside the roller are
/// pushed down, every `verticesThreshold` contacts a brick jumps out onto the vehicle's piles, and the
/// vehicle crawls. A stone stronger than the vehicle also slows it to a standstill over the first half of its
/// timer, glows the roller red, and blows the vehicle up when the timer runs out with the roller still in it.
class StoneInteractionController : public TimerInteractionController {
  public:
    float Power() const { return power; }

    static void Reflect(engine::TypeBuilder<StoneInteractionController>& type);

    /// How far a touching vertex is pushed per frame.
    float deformationAmount = 0.45f;

  protected:
    void Start() override;
    void Update() override;
    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;
    void OnTimeout() override;
    bool TimerEnabled() const override { return IsInteracting(); }
    void OnDestroy() override;

  private:
    bool IsStrongerThanVehicle() const;
    void Mine();
    void CreateBrick();
    void LandOnStack(ResourceController& brick) const;
    /// The roller's tinted material, this roller's own instance; null when its renderer has too few
    /// materials.
    engine::Material* RollerTint() const;
    void TintRoller(engine::Color color);

    float power = 0;
    /// Vertex contacts per brick.
    float verticesThreshold = 100;
    engine::Ref<engine::MeshFilter> meshFilter;
    /// The mesh the filter had before mining, given back when the stone goes.
    engine::Ref<engine::Mesh> originalMesh;
    engine::Ref<engine::Collider> triggerCollider;
    engine::Ref<VehicleController> vehicle;
    engine::Ref<engine::ObjectTemplate> stoneResource;
    /// The roller's tinted colour before any mining, taken once: tints and fades never move it.
    engine::Color rollerRestColor;
    /// The roller's fade back to rest. Every stone tints the same roller, so one stone's new tint must stop
    /// the fade another stone started.
    inline static engine::tween::Tween rollerFade;
    /// Vertex contacts counted toward the next brick.
    float deformedVertices = 0;
};
