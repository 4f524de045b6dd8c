/*
 * Sets up one level's scene and does its small per-frame work. Awake connects the manager to the
 * state machine, the player, the save system and the fade overlay. Start sets the opening balances
 * on a first launch and queues their currencies, and the next Update saves them before it handles
 * the pause key and the progress bar. Pausing and completing a level are announced through events,
 * leaving the reaction to the listeners.
 */
#include "core/GameManager.h"

#include <cmath>
#include <string_view>

#include "core/CameraFade.h"
#include "core/PlayerController.h"
#include "economy/currency/CurrencyController.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/storage/PreferenceStore.h"
#include "save/SaveManager.h"
#include "ui/ProgressBar.h"

namespace {

// A road's progress in 0.5 % steps: about two pixels of a phone-wide bar.
constexpr int kProgressSteps = 200;

// 1 until the first launch has set the starting balances.
constexpr std::string_view kFirstRunKey = "first_run";
// Above the screens and their panels.
constexpr int kFadeSortingOrder = 50;

}  // namespace

void GameManager::Reflect(engine::TypeBuilder<GameManager>& type) {
    // TogglePause has two overloads, so the cast is needed to bind the one without parameters.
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
    EnsureStateMachine();
    if (!player) player = GetWorld().FindObjectOfType<PlayerController>();
    EntitySaveSystem::SaveManager::AddListener(*this);
    GetWorld().GetApplication().sleepTimeout = engine::SleepTimeout::NeverSleep;
    // The setter marks the overlay for rebuilding only when the order differs, so repeating this
    // in each scene costs nothing.
    if (CameraFade* fade = CameraFade::Instance()) fade->canvasSortingOrder(kFadeSortingOrder);
    gameStarted_ = false;
    // The flag follows the event, so whoever raises OnGameStart need not set it. The callback does
    // nothing once this manager is gone.
    OnGameStart += [self = engine::Ref<GameManager>(this)] {
        if (GameManager* manager = self.Get()) manager->gameStarted_ = true;
    };
}

void GameManager::Start() {
    engine::Log::Info("start GM");
    ApplyStartingCurrencies();
}

void GameManager::EnsureStateMachine() {
    stateMachine = GetComponent<StateMachine>();
    if (!stateMachine) stateMachine = &GetSceneObject().AddComponent<StateMachine>();
}

void GameManager::ApplyStartingCurrencies() {
    engine::PreferenceStore& preferences = GetWorld().Preferences();
    // A missing key reads as 1, so an untouched store counts as a first launch.
    if (preferences.GetInt(kFirstRunKey, 1) != 1) return;
    for (IdleFramework::CurrencyAmount& starting : startingCurrencies) {
        IdleFramework::CurrencyController* currency = starting.Currency();
        // An entry without a currency is skipped, yet the launch is still marked as done below, so
        // that entry is not tried again later.
        if (currency == nullptr) continue;
        currency->SetAmount(starting.Value());
        unsavedStartingCurrencies.emplace_back(currency);
    }
    preferences.SetInt(kFirstRunKey, 0);
}

void GameManager::SaveStartingCurrencies() {
    using EntitySaveSystem::SaveManager;
    // All are marked before any save starts, so that the first save of each document gathers every one.
    for (const auto& currency : unsavedStartingCurrencies) {
        if (currency) SaveManager::SetDirty(*currency, false);
    }
    for (const auto& currency : unsavedStartingCurrencies) {
        if (currency) SaveManager::SetDirty(*currency, true);
    }
    // Emptying the list stops Update from saving the balances again in the next frame.
    unsavedStartingCurrencies.clear();
}

void GameManager::SaveState(EntitySaveSystem::SavedEntityData& /*data*/) {}

void GameManager::LoadSavedState(EntitySaveSystem::SavedEntityData& /*data*/) {}

void GameManager::Update() {
    if (!unsavedStartingCurrencies.empty()) SaveStartingCurrencies();
    if (GetWorld().GetInput().GetKeyDown(engine::Key::P)) TogglePause(!paused_);
    UpdateLevelProgress();
}

void GameManager::UpdateLevelProgress() {
    ProgressBar* bar = levelProgressBar.Get();
    const PlayerController* runner = player.Get();
    const auto* follower = runner != nullptr ? runner->GetComponent<engine::SplineFollower>() : nullptr;
    if (bar == nullptr || follower == nullptr) return;
    // Rounds to the nearest step: 0.4567 gives 91.34, so step 91, and the bar is set to 0.455.
    const int step = static_cast<int>(std::lround(follower->Percent() * kProgressSteps));
    // The shown step starts at -1, so step 0 also reaches the bar the first time.
    if (step == shownProgressStep) return;
    shownProgressStep = step;
    bar->SetValue(static_cast<float>(step) / kProgressSteps, true);
}

void GameManager::TogglePause() { TogglePause(!paused_); }

void GameManager::TogglePause(bool paused) {
    // Set before the event so that listeners reading paused() see the new state. The event is
    // raised even when the value is unchanged.
    paused_ = paused;
    OnTogglePause.Raise(this, {});
}

void GameManager::LevelComplete() { OnLevelComplete.Raise(this, {}); }

void GameManager::LoadNextLevel(float /*delay*/) {}

void GameManager::ReloadLevel() {}
