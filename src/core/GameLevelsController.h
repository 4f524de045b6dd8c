#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GameLevelData.h"
#include "core/SingletonMonobehaviour.h"
#include "platform/data/Reflection.h"
#include "platform/object/AuthoredEvent.h"

/// Decides which level to place when the scene loads, keeps the level counters in the preference store, and
/// reloads the scene to retry a level or to go on to the next one.
class GameLevelsController : public SingletonMonobehaviour<GameLevelsController> {
public:
    inline static const std::string GAME_LEVEL_INDEX = "GAME_LEVEL_INDEX";
    inline static const std::string REAL_LEVEL_INDEX = "REAL_LEVEL_INDEX";
    inline static const std::string LEVEL_FAKE = "levelFake";
    /// A level index forced for this run from the command line; like `forceLevelIndex`, nothing is stored.
    inline static std::optional<int> runLevelOverride;

    int CurrentGameLevelIndex() const { return currentGameLevelIndex; }
    int RealLevelIndex() const { return realLevelIndex; }
    /// Levels completed so far, read from the store at each call.
    int GetLevelFakeNumber() const;

    /// Advances the counters, then reloads the scene (the next button).
    void CompleteGameLevel();
    /// Reloads the scene with the counters unchanged (the retry button).
    void LoseGameLevel();
    /// Loads the active scene again, replacing all loaded scenes.
    void Reload();

    static void Reflect(engine::TypeBuilder<GameLevelsController>& type);

protected:
    void Awake() override;

private:
    int ForcedIndex() const;
    void PlaceLevel();
    void Advance();

    std::vector<engine::Ref<GameLevelData>> gameLevels;
    engine::Ref<GameLevelData> videoRecordGameLevel;
    bool loadOnAwake = true;
    bool startGameLevelOnLoad = false;
    bool useVideoRecordGameLevel = false;
    bool forceLevelIndex = false;
    int desiredLevelIndex = 0;
    engine::AuthoredEvent onGameLevelLoad;
    engine::AuthoredEvent onVideoRecordLevelLoad;
    int currentGameLevelIndex = 0;
    int realLevelIndex = 1;
};
