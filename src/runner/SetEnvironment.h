#pragma once

#include <vector>

#include "core/SingletonMonobehaviour.h"
#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"
#include "platform/render/RenderSettings.h"
#include "runner/Environments.h"

/// Gives a level its look before the first frame: the backdrop scenery, fog, sky and ambient light of every
/// look of `environments` that `background` selects, in list order (the last one wins for fog, sky and
/// light). The fog and ambient light it found go back when it goes with its scene, so the next scene starts
/// from its own.
class SetEnvironment : public SingletonMonobehaviour<SetEnvironment> {
  public:
    Backgrounds background = Backgrounds::None;
    engine::Ref<Korvath::Environments> environments;
    bool instantiateOnStart = true;
    /// A test aid: applies the looks again every physics step, replacing the scenery made the step before.
    bool testMode = false;

    /// Applies the selected looks' fog, sky and light and creates nothing.
    void UpdateEnvironment();
    /// Applies the selected looks with their scenery, replacing scenery made earlier.
    void InstantiatePrefab();
    /// Applies, with scenery, every look that holds all bits of `background` (the reverse of the usual
    /// match); the argument is not read.
    void LoadEnvironment(Backgrounds backgroundID);

    static void Reflect(engine::TypeBuilder<SetEnvironment>& type);

  protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    template <class Selects>
    void Apply(bool createObjects, Selects selects);
    void ApplyLook(const Korvath::Environment& look, bool createObjects);
    void ApplyFog(const Korvath::Environment& look);
    void ApplyLight(const Korvath::EnvLighting& lighting);
    void CreateVerticalFog(const Korvath::VerticalFog& verticalFog);
    engine::SceneObject* CreateChild(const engine::ObjectTemplate& original);
    void DestroyCreated();

    /// The scenery made by the last apply that created any.
    std::vector<engine::Ref<engine::SceneObject>> created;
    /// The settings as they were before the first look was applied.
    engine::RenderSettings sceneSettings;
    bool changedSettings = false;
};
