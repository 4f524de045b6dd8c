/*
 * Loads the scene at listIndex on start, or another index when LoadLevel is called, and lets a
 * routine follow the load. Loading shows the screen once, then refreshes the slider once per frame
 * until the load is done.
 */
#include "core/LevelLoader.h"

#include <algorithm>

#include "platform/object/World.h"

void LevelLoader::Reflect(engine::TypeBuilder<LevelLoader>& type) {
    type.Field("listIndex", &LevelLoader::listIndex)
        .Field("scenes", &LevelLoader::scenes)
        .Field("loadingScreen", &LevelLoader::loadingScreen)
        .Field("slider", &LevelLoader::slider)
        .Method("LoadLevel", &LevelLoader::LoadLevel)
        .Method("Refresh", &LevelLoader::Refresh);
}

void LevelLoader::Start() { LoadLevel(listIndex); }

void LevelLoader::LoadLevel(int sceneIndex) { StartRoutine(Loading(sceneIndex)); }

engine::Routine LevelLoader::Loading(int sceneIndex) {
    const std::shared_ptr<engine::AsyncSceneLoad> load = GetWorld().LoadSceneAsync(sceneIndex);
    if (loadingScreen) loadingScreen->SetActive(true);
    // Progress stops at 0.9 until the scene activates, so 0.9 already shows a full slider.
    while (!load->isDone) {
        // Progress 0.45 gives 0.5; the clamp holds anything past 0.9 at 1.
        if (slider) slider->SetValue(std::clamp(load->progress / 0.9f, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
}
