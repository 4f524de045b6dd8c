/*
 * Chooses a level index on waking, from the forced setting or else the preference store, and
 * places that level. Completing a level writes the advanced counters to the store and then reloads
 * the active scene, so a controller waking there reads the new index. Losing reloads without
 * touching the counters.
 */
#include "core/GameLevelsController.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "platform/object/World.h"

namespace {

std::string NotNegative(const int& index) {
    return index < 0 ? fmt::format("must be 0 or more, found {}", index) : std::string();
}

// The counters persist across launches, so a very long play must stop at the largest value, not wrap.
int CountedOnce(int counter) {
    return counter < std::numeric_limits<int>::max() ? counter + 1 : counter;
}

}  // namespace

void GameLevelsController::Reflect(engine::TypeBuilder<GameLevelsController>& type) {
    type.Field("gameLevels", &GameLevelsController::gameLevels)
        .Field("videoRecordGameLevel", &GameLevelsController::videoRecordGameLevel)
        .Field("loadOnAwake", &GameLevelsController::loadOnAwake)
        .Field("startGameLevelOnLoad", &GameLevelsController::startGameLevelOnLoad)
        .Field("useVideoRecordGameLevel", &GameLevelsController::useVideoRecordGameLevel)
        .Field("forceLevelIndex", &GameLevelsController::forceLevelIndex)
        .Field("desiredLevelIndex", &GameLevelsController::desiredLevelIndex, NotNegative)
        .Field("onGameLevelLoad", &GameLevelsController::onGameLevelLoad)
        .Field("onVideoRecordLevelLoad", &GameLevelsController::onVideoRecordLevelLoad)
        .Method("CompleteGameLevel", &GameLevelsController::CompleteGameLevel)
        .Method("LoseGameLevel", &GameLevelsController::LoseGameLevel)
        .Method("Reload", &GameLevelsController::Reload);
}

void GameLevelsController::Awake() {
    SingletonMonobehaviour::Awake();
    // The override replaces the authored settings and does not pass the field check, so a negative
    // number is raised to 0 here.
    if (runLevelOverride) {
        forceLevelIndex = true;
        desiredLevelIndex = std::max(0, *runLevelOverride);
    }
    engine::PreferenceStore& store = GetWorld().Preferences();
    // Stored numbers outside their range (a damaged or edited store) read as their defaults.
    realLevelIndex = std::max(1, store.GetInt(REAL_LEVEL_INDEX, 1));
    if (forceLevelIndex) {
        currentGameLevelIndex = ForcedIndex();
    } else if (store.HasKey(GAME_LEVEL_INDEX)) {
        currentGameLevelIndex = store.GetInt(GAME_LEVEL_INDEX);
    }
    // Covers a stored index left over from a longer list (7 with five levels starts again at 0)
    // and the -1 that ForcedIndex gives for an empty list.
    if (currentGameLevelIndex < 0 || currentGameLevelIndex >= static_cast<int>(gameLevels.size())) {
        currentGameLevelIndex = 0;
    }
    if (loadOnAwake) PlaceLevel();
}

int GameLevelsController::ForcedIndex() const {
    const int count = static_cast<int>(gameLevels.size());
    // An index past the end means the last level: 9 with five levels gives 4. An empty list gives
    // -1.
    return desiredLevelIndex < count ? desiredLevelIndex : count - 1;
}

int GameLevelsController::GetLevelFakeNumber() const { return GetWorld().Preferences().GetInt(LEVEL_FAKE, 0); }

void GameLevelsController::PlaceLevel() {
    // The recording level takes the place of the normal one, but only when it is both enabled and
    // set.
    if (useVideoRecordGameLevel && videoRecordGameLevel) {
        videoRecordGameLevel->LoadData();
        onVideoRecordLevelLoad.Invoke();
    } else if (!gameLevels.empty()) {
        if (GameLevelData* level = gameLevels[static_cast<size_t>(currentGameLevelIndex)].Get()) level->LoadData();
    }
    // Raised on every path, even after the recording level or when there was no level to place.
    onGameLevelLoad.Invoke();
}

void GameLevelsController::Advance() {
    // A forced run leaves the store and the real level number alone, so completing the level plays
    // the same one again.
    if (forceLevelIndex) {
        currentGameLevelIndex = ForcedIndex();
        return;
    }
    engine::PreferenceStore& store = GetWorld().Preferences();
    store.SetInt(LEVEL_FAKE, CountedOnce(store.GetInt(LEVEL_FAKE, 0)));
    ++currentGameLevelIndex;
    realLevelIndex = CountedOnce(realLevelIndex);
    // Only the list index wraps: after index 4 of five levels it returns to 0, while the other two
    // counters go on rising.
    if (currentGameLevelIndex >= static_cast<int>(gameLevels.size())) currentGameLevelIndex = 0;
    store.SetInt(GAME_LEVEL_INDEX, currentGameLevelIndex);
    store.SetInt(REAL_LEVEL_INDEX, realLevelIndex);
}

void GameLevelsController::CompleteGameLevel() {
    Advance();
    Reload();
}

void GameLevelsController::LoseGameLevel() { Reload(); }

void GameLevelsController::Reload() { GetWorld().LoadScene(GetWorld().ActiveScene().BuildIndex()); }
