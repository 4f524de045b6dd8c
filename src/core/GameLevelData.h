#pragma once

#include "platform/data/ObjectTemplate.h"
#include "platform/data/Reflection.h"
#include "platform/object/DataAsset.h"

/// Names one level's content: the object template with its road, gates, stones, enemies and boss.
class GameLevelData : public engine::DataAsset {
public:
    /// Places the level's template at the world origin with no rotation and no parent (the instance is not kept).
    virtual void LoadData();

    static void Reflect(engine::TypeBuilder<GameLevelData>& type) {
        type.Field("levelObjects", &GameLevelData::levelObjects);
    }

private:
    engine::Ref<engine::ObjectTemplate> levelObjects;
};
