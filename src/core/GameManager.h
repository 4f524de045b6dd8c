#pragma once

#include <vector>

#include "core/GameData.h"
#include "core/SceneSingleton.h"
#include "core/StateMachine.h"
#include "economy/currency/CurrencyAmount.h"
#include "economy/currency/CurrencyData.h"
#include "platform/data/Reflection.h"
#include "platform/object/CallbackList.h"
#include "platform/object/GuardedEvent.h"

class PlayerController;
class ProgressBar;

/// The hub of one level's scene: the player, whether the run and the boss fight have started, and the callback
/// lists through which components announce and learn the level's turning points.
class GameManager : public SceneSingleton<GameManager> {
public:
    int ExecutionOrder() const override { return -500; }

    engine::Ref<GameData> gameData;
    /// The runner; found by a scene-wide search on creation when not set.
    engine::Ref<PlayerController> player;
    bool autoEndCurrentLevel = true;
    bool autoLoadNextLevel = true;
    engine::GuardedEvent<engine::EventArgs> OnLevelComplete;
    engine::GuardedEvent<engine::EventArgs> OnTogglePause;
    /// Set by the boss-fight start; the vehicle stops following the path while it holds.
    bool isfighting = false;
    /// Set when the player starts the fight from the shop.
    bool fightStarted = false;
    engine::CallbackList OnFightStart;
    engine::CallbackList OnFightHasStarted;
    engine::CallbackList OnGameLost;
    engine::CallbackList OnGameWon;
    engine::CallbackList OnGameStart;

    bool paused() const { return paused_; }
    /// True once the start button raised OnGameStart; never false again within the scene.
    bool gameStarted() const { return gameStarted_; }

    void TogglePause();
    /// Sets the flag and raises OnTogglePause; time keeps running (the pause screen stops it).
    void TogglePause(bool paused);
    void LevelComplete();
    /// Level changes belong to the level controller; these are kept for scene bindings and change nothing.
    void LoadNextLevel(float delay);
    void ReloadLevel();

    static void Reflect(engine::TypeBuilder<GameManager>& type);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// Shows how far along its road the player is, in steps fine enough to look continuous.
    void UpdateLevelProgress();

    /// The balances set on the first launch.
    std::vector<IdleFramework::CurrencyAmount> startingCurrencies;
    engine::Ref<IdleFramework::CurrencyData> moneyCurrency;
    engine::Ref<ProgressBar> levelProgressBar;
    /// The step the bar shows, so that it is set only when the player has moved a step.
    int shownProgressStep = -1;
    /// Nothing sets or reads it yet.
    engine::Ref<StateMachine> stateMachine;
    bool paused_ = false;
    bool gameStarted_ = false;
};
