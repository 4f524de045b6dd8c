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
#include "save/ISavedEntityListener.h"

class PlayerController;
class ProgressBar;

/// The hub of one level's scene: the player, whether the run and the boss fight have started, and the callback
/// lists through which components announce and learn the level's turning points. On creation it ties itself into
/// the state machine, the save system and the fade overlay; on the first launch it sets the starting balances.
class GameManager : public SceneSingleton<GameManager>, public EntitySaveSystem::ISavedEntityListener {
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

    /// The manager keeps no state of its own in the save document.
    void SaveState(EntitySaveSystem::SavedEntityData& data) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& data) override;

    static void Reflect(engine::TypeBuilder<GameManager>& type);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// Shows how far along its road the player is, in steps fine enough to look continuous.
    void UpdateLevelProgress();
    void EnsureStateMachine();
    /// Sets each starting balance once per installation, the first time a level starts.
    void ApplyStartingCurrencies();
    /// Saves the starting balances at once (or with the next save when one is already under way) instead of
    /// leaving them to whatever changes them next: a save manager that loads after the balances were set keeps
    /// them in memory but not in its document, and a restart would then lose them with the first launch marked
    /// done.
    void SaveStartingCurrencies();

    /// The balances set on the first launch.
    std::vector<IdleFramework::CurrencyAmount> startingCurrencies;
    engine::Ref<IdleFramework::CurrencyData> moneyCurrency;
    engine::Ref<ProgressBar> levelProgressBar;
    /// The step the bar shows, so that it is set only when the player has moved a step.
    int shownProgressStep = -1;
    /// The state machine on the manager's own object, added on creation when it has none.
    engine::Ref<StateMachine> stateMachine;
    /// The currencies the first launch set, saved in the first frame: by then every save manager of the scene
    /// has loaded its document, which would otherwise replace what an earlier save gathered.
    std::vector<engine::Ref<IdleFramework::CurrencyController>> unsavedStartingCurrencies;
    bool paused_ = false;
    bool gameStarted_ = false;
};
