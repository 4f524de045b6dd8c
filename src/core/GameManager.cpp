#include "core/GameManager.h"

#include "core/PlayerController.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"

void GameManager::Reflect(engine::TypeBuilder<GameManager>& type) {
    type.Field("gameData", &GameManager::gameData)
        .Field("player", &GameManager::player)
        .Field("autoEndCurrentLevel", &GameManager::autoEndCurrentLevel)
        .Field("autoLoadNextLevel", &GameManager::autoLoadNextLevel)
        .Method("TogglePause", static_cast<void (GameManager::*)()>(&GameManager::TogglePause))
        .Method("LevelComplete", &GameManager::LevelComplete)
        .Method("LoadNextLevel", &GameManager::LoadNextLevel)
        .Method("ReloadLevel", &GameManager::ReloadLevel);
}

void GameManager::Awake() {
    engine::Log::Info("Awake GM");
    if (!player) player = GetWorld().FindObjectOfType<PlayerController>();
    GetWorld().GetApplication().sleepTimeout = engine::SleepTimeout::NeverSleep;
    gameStarted_ = false;
    OnGameStart += [self = engine::Ref<GameManager>(this)] {
        if (GameManager* manager = self.Get()) manager->gameStarted_ = true;
    };
}

void GameManager::Start() {
    engine::Log::Info("start GM");
}

void GameManager::Update() {
    if (GetWorld().GetInput().GetKeyDown(engine::Key::P)) TogglePause(!paused_);
}

void GameManager::TogglePause() { TogglePause(!paused_); }

void GameManager::TogglePause(bool paused) {
    paused_ = paused;
    OnTogglePause.Raise(this, {});
}

void GameManager::LevelComplete() { OnLevelComplete.Raise(this, {}); }

void GameManager::LoadNextLevel(float /*delay*/) {}

void GameManager::ReloadLevel() {}
