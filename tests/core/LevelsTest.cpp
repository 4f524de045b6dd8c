/*
 * Runs the level controller against real asset files: the fixture writes level templates, level
 * data and a one-scene game, and each test loads that scene and reads back which level was placed.
 * Completing or losing a level reloads the scene at the end of the frame, so a test steps one
 * frame before looking again. Progress lives in three stored integers: the index into the level
 * list, a real level number and a fake one. The tests cover how these advance, wrap, persist, stay
 * untouched and react to values out of range.
 */
#include <gmock/gmock.h>

#include <limits>

#include "core/CoreTypes.h"
#include "core/GameLevelsController.h"
#include "support/AssetFixture.h"

using ::testing::ElementsAre;

/// Counts the levels placed: each level template's root carries a LevelMarker named after the level.
class LevelMarker : public engine::Component {};

namespace {

class LevelsTest : public engine::testing::AssetFixture {
protected:
    // Types are registered first because the scene and templates name their components as text,
    // which is resolved when they are loaded.
    LevelsTest() {
        RegisterCoreTypes();
        engine::TypeRegistry::Global().Add<LevelMarker>();
        for (const char* name : {"one", "two", "three", "video"}) {
            WriteAsset(std::string("levels/") + name + ".template.json",
                       std::string(R"({"objects": [{"id": 1, "name": ")") + name +
                           R"(", "components": [{"type": "LevelMarker"}]}]})");
            // Level data points at its template by path: "two" yields levels/two.asset.json, whose
            // levelObjects is levels/two.template.json.
            WriteAsset(std::string("levels/") + name + ".asset.json",
                       std::string(R"({"type": "GameLevelData", "fields": {"levelObjects": "levels/)") + name +
                           R"(.template.json"}})");
        }
        WriteScene("");
    }
    /// The game scene: a level controller with three levels and a video-record level, plus extra fields.
    void WriteScene(const std::string& extraFields) {
        // extraFields is spliced in ahead of gameLevels, so it must be empty or end with a comma
        // to keep the JSON valid. A test may call this again before loading to replace the scene
        // written by the constructor.
        WriteAsset("scenes/Game.scene.json", R"({"objects": [{"id": 1, "name": "Levels", "components": [
            {"type": "GameLevelsController", "fields": {)" + extraFields + R"(
              "gameLevels": ["levels/one.asset.json", "levels/two.asset.json", "levels/three.asset.json"],
              "videoRecordGameLevel": "levels/video.asset.json"}}]}]})");
        GetWorld().SetSceneLoader(std::make_unique<engine::FileSceneLoader>());
        GetWorld().SetSceneList({{"Game", "scenes/Game.scene.json"}});
    }
    /// Loads the scene and names the level placed in it.
    std::vector<std::string> LoadAndPlaced() {
        std::string error;
        EXPECT_TRUE(GetWorld().LoadSceneNow(0, &error)) << error;
        return Placed();
    }
    // Returns one name per marker found in the world, so an exact match on a single name also
    // proves that the previous level is gone after a reload.
    std::vector<std::string> Placed() {
        std::vector<LevelMarker*> markers;
        GetWorld().FindObjectsOfType(markers);
        std::vector<std::string> names;
        for (auto* marker : markers) names.push_back(marker->Name());
        return names;
    }
    engine::PreferenceStore& Store() { return GetWorld().Preferences(); }
};

TEST_F(LevelsTest, CompletionsAdvanceAndWrapWhileTheRealLevelKeepsCounting) {
    EXPECT_THAT(LoadAndPlaced(), ElementsAre("one"));
    // Starting from "one" at index 0, three completions move the index 0, 1, 2 and back to 0. The
    // real level number starts at 1 and reaches 4, and the fake one goes from 0 to 3, since
    // neither wraps with the list.
    const char* expected[] = {"two", "three", "one"};
    for (const char* level : expected) {
        GameLevelsController::Instance()->CompleteGameLevel();
        StepFrames(1);  // the reload happens at the end of the frame
        EXPECT_THAT(Placed(), ElementsAre(level));
    }
    EXPECT_EQ(Store().GetInt("GAME_LEVEL_INDEX", -1), 0);
    EXPECT_EQ(Store().GetInt("REAL_LEVEL_INDEX"), 4);
    EXPECT_EQ(Store().GetInt("levelFake"), 3);
    EXPECT_EQ(GameLevelsController::Instance()->RealLevelIndex(), 4);
    EXPECT_EQ(GameLevelsController::Instance()->GetLevelFakeNumber(), 3);
}

TEST_F(LevelsTest, RetryKeepsTheLevelAndTheCountersPersistAcrossARestart) {
    LoadAndPlaced();
    GameLevelsController::Instance()->CompleteGameLevel();
    StepFrames(1);
    GameLevelsController::Instance()->LoseGameLevel();
    StepFrames(1);
    EXPECT_THAT(Placed(), ElementsAre("two"));
    // The stored counters survive the restart, but the asset root and scene loader are set up
    // again for the new world before it can load.
    RestartWorld();
    Assets().SetRoot(assets_.Path());
    WriteScene("");
    EXPECT_THAT(LoadAndPlaced(), ElementsAre("two"));
    EXPECT_EQ(GameLevelsController::Instance()->RealLevelIndex(), 2);
}

TEST_F(LevelsTest, ForcedLevelsReplayAndStoreNothing) {
    // Index 9 with three levels is clamped to 2, which is "three". Completing it reloads the same
    // level and leaves the three keys unwritten.
    WriteScene(R"("forceLevelIndex": true, "desiredLevelIndex": 9,)");
    EXPECT_THAT(LoadAndPlaced(), ElementsAre("three")) << "an index past the end selects the last level";
    GameLevelsController::Instance()->CompleteGameLevel();
    StepFrames(1);
    EXPECT_THAT(Placed(), ElementsAre("three"));
    EXPECT_FALSE(Store().HasKey("GAME_LEVEL_INDEX"));
    EXPECT_FALSE(Store().HasKey("REAL_LEVEL_INDEX"));
    EXPECT_FALSE(Store().HasKey("levelFake"));
}

TEST_F(LevelsTest, AStoredIndexPastTheEndPlaysTheFirstLevelAndTheRunOverrideForcesOne) {
    Store().SetInt("GAME_LEVEL_INDEX", 7);
    EXPECT_THAT(LoadAndPlaced(), ElementsAre("one"));
    EXPECT_EQ(Store().GetInt("GAME_LEVEL_INDEX"), 7) << "corrected only at the next advance";
    // The override is a zero-based index, so 1 selects "two" although the store holds 7. It is
    // static and has to be reset, or later tests would be forced to the same level.
    GameLevelsController::runLevelOverride = 1;
    EXPECT_THAT(LoadAndPlaced(), ElementsAre("two"));
    GameLevelsController::runLevelOverride.reset();
}

TEST_F(LevelsTest, StoredCountersBelowTheirRangeReadAsTheirDefaults) {
    // Zero is a valid list index but lies below the real level's range, which starts at 1; both
    // readings still end at index 0 and real level 1.
    for (int stored : {-1, -5, std::numeric_limits<int>::min(), 0}) {
        SCOPED_TRACE(stored);
        Store().SetInt("GAME_LEVEL_INDEX", stored);
        Store().SetInt("REAL_LEVEL_INDEX", stored);
        EXPECT_THAT(LoadAndPlaced(), ElementsAre("one"));
        EXPECT_EQ(GameLevelsController::Instance()->CurrentGameLevelIndex(), 0);
        EXPECT_EQ(GameLevelsController::Instance()->RealLevelIndex(), 1);
    }
}

TEST_F(LevelsTest, CountersStopAtTheLargestInteger) {
    const int largest = std::numeric_limits<int>::max();
    // One more step from the largest int would overflow, so these two counters hold their value
    // while the list index still moves on from 0 to 1.
    Store().SetInt("REAL_LEVEL_INDEX", largest);
    Store().SetInt("levelFake", largest);
    LoadAndPlaced();
    GameLevelsController::Instance()->CompleteGameLevel();
    StepFrames(1);
    EXPECT_THAT(Placed(), ElementsAre("two"));
    EXPECT_EQ(Store().GetInt("REAL_LEVEL_INDEX"), largest);
    EXPECT_EQ(Store().GetInt("levelFake"), largest);
}

TEST_F(LevelsTest, VideoRecordLevelAndNoLoadOnAwake) {
    WriteScene(R"("useVideoRecordGameLevel": true,)");
    EXPECT_THAT(LoadAndPlaced(), ElementsAre("video"));
    // With loading on awake turned off, the scene loads but no level template is placed, hence no
    // marker.
    WriteScene(R"("loadOnAwake": false,)");
    EXPECT_TRUE(LoadAndPlaced().empty());
}

}  // namespace
