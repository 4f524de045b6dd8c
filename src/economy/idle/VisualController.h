#pragma once

#include <vector>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace IdleFramework {

/// A visual tier: shows its objects only while a level lies in [minLevel, maxLevel] (maxLevel −1: no upper
/// bound), hides them otherwise. Subclasses say whose level it is and when it changes.
class VisualController : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<VisualController>& type) {
        type.Field("minLevel", &VisualController::minLevel)
            .Field("maxLevel", &VisualController::maxLevel)
            .Field("gameObjects", &VisualController::gameObjects);
    }

  protected:
    virtual int CurrentLevel() const { return currentLevel; }
    /// Whether the level's source is set and alive; without one the tier is left as it is.
    virtual bool HasSource() const = 0;
    /// Repairs an authored range that no tier can mean, then evaluates.
    void Awake() override;
    void Start() override { UpdateState(); }
    void OnEnable() override { WatchSource(); }
    void OnDisable() override { Unwatch(); }
    /// Shows or hides every object by whether the current level lies in the tier.
    virtual void UpdateState();

    /// Subscribes (through Watch) to the event that announces the source's level changes, when the source is
    /// set and alive.
    virtual void WatchSource() = 0;
    /// Re-evaluates on every raise of `event`, which `owner` holds, until Unwatch().
    void Watch(engine::Object& owner, engine::GuardedEvent<engine::EventArgs>& event);
    void Unwatch();
    /// Moves the subscription to a source that just changed; only an enabled tier listens.
    void RewatchSource();

    /// Never below 0.
    int minLevel = 0;
    /// −1 for no upper bound, otherwise at least minLevel.
    int maxLevel = -1;
    std::vector<engine::Ref<engine::SceneObject>> gameObjects;

  private:
    void ClampRange();

    engine::Ref<engine::Object> watchedOwner;
    engine::GuardedEvent<engine::EventArgs>* watchedEvent = nullptr;
    engine::GuardedEvent<engine::EventArgs>::Subscription watchedSubscription = 0;

    const int currentLevel = 0;
};

}  // namespace IdleFramework
