#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "save/ISavedEntityListener.h"

/// A minimal persisted value: the integer under "value" of its entity's record.
class SavedObjectController : public engine::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    int value = 0;

    /// Sets the value and marks it for the next save.
    void SetValue(int v);
    void SaveState(EntitySaveSystem::SavedEntityData& data) override;
    /// An absent key gives 0, not the current value.
    void LoadSavedState(EntitySaveSystem::SavedEntityData& data) override;

    static void Reflect(engine::TypeBuilder<SavedObjectController>& type) {
        type.Field("value", &SavedObjectController::value).Method("SetValue", &SavedObjectController::SetValue);
    }

protected:
    void Awake() override;
};
