/*
 * Creates an instance of the level's template, or does nothing when none is set.
 */
#include "core/GameLevelData.h"

#include "platform/data/Instantiate.h"

void GameLevelData::LoadData() {
    if (const engine::ObjectTemplate* level = levelObjects.Get()) {
        engine::Instantiation::Instantiate(GetWorld(), *level, glm::vec3(0), glm::quat(1, 0, 0, 0));
    }
}
