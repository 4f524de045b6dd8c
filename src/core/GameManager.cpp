#include "core/GameManager.h"

#include <cmath>

#include "core/PlayerController.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "ui/ProgressBar.h"

namespace {

// A road's progress in 0.5 % steps: about two pixels of a phone-wide bar.
constexpr int kProgressSteps = 200;

}  // namespace

void GameManager::Reflect(engine::TypeBuilder<GameManager>& type) {
    type.Field("gameData", &GameManager::gameData)
        .Field("player", &GameManager::player)
        .Field("startingCurrencies", &GameManager::startingCurrencies)
        .Field("moneyCurrency", &GameManager::moneyCurrency)
        .Field("levelProgressBar", &GameManager::levelProgressBar)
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
    UpdateLevelProgress();
}

void GameManager::UpdateLevelProgress() {
    ProgressBar* bar = levelProgressBar.Get();
    const PlayerController* runner = player.Get();
    const auto* follower = runner != nullptr ? runner->GetComponent<engine::SplineFollower>() : nullptr;
    if (bar == nullptr || follower == nullptr) return;
    const int step = static_cast<int>(std::lround(follower->Percent() * kProgressSteps));
    if (step == shownProgressStep) return;
    shownProgressStep = step;
    bar->SetValue(static_cast<float>(step) / kProgressSteps, true);
}

void GameManager::TogglePause() { TogglePause(!paused_); }

void GameManager::TogglePause(bool paused) {
    paused_ = paused;
    OnTogglePause.Raise(this, {});
}

void GameManager::LevelComplete() { OnLevelComplete.Raise(this, {}); }

void GameManager::LoadNextLevel(float /*delay*/) {}

void GameManager::ReloadLevel() {}
