/*
 * Checks how a level gathers experience, rises at a threshold, waits when locked, stops at a
 * maximum and is saved. The threshold comes from a modifier component that the level refers to,
 * and AddXp reports whether the points reached it. Level-ups are counted through the level's
 * event, which shows whether a rise really happened or is still waiting for LevelUp.
 */
#include <limits>

#include "EconomyFixture.h"
#include "economy/idle/LevelController.h"
#include "economy/idle/LevelModifierController.h"
#include "economy/idle/StaticModifierController.h"

namespace economytest {
namespace {

using IdleFramework::LevelController;
using IdleFramework::LevelModifierController;
using IdleFramework::StaticModifierController;

/// A level whose threshold is a static modifier of 100 points, counting its level-ups.
class LevelTest : public EconomyFixture {
  protected:
    LevelController& MakeLevel(engine::Json fields = engine::Json::object(),
                               const std::string& savedId = "") {
        auto& threshold = AddEntity<StaticModifierController>("threshold", {{"modifier", 100}});
        // Reference 1 is the threshold, the first object in the list passed on the next line.
        fields["levelModifier"] = 1;
        LevelController& level = AddEntity<LevelController>("level", fields, {&threshold}, savedId);
        level.OnLevelUp.Subscribe([this](engine::Object*, const engine::EventArgs&) { ++levelUps; });
        return level;
    }
    int levelUps = 0;
};

TEST_F(LevelTest, ReachingTheThresholdLevelsUpOnceAndDropsThePointsBeyondIt) {
    LevelController& level = MakeLevel();
    EXPECT_FALSE(level.AddXp(60));
    EXPECT_EQ(level.CurrentLevelProgress(), 0.6f);
    // 60 + 150 = 210 passes the threshold of 100 once. The other 110 points are dropped and do not
    // count towards a second level, so one call raises the level by one at most here.
    EXPECT_TRUE(level.AddXp(150));
    EXPECT_EQ(level.CurrentLevel(), 1);
    EXPECT_EQ(level.CurrentXp(), 0) << "points beyond the threshold are lost";
    EXPECT_FALSE(level.DidLevelUp()) << "the level-up already happened";
    EXPECT_EQ(levelUps, 1);
}

TEST_F(LevelTest, ALockedLevelWaitsForLevelUpAndTakesNoPointsMeanwhile) {
    LevelController& level = MakeLevel({{"lockLevelUp", true}});
    level.SetLevel(4);
    EXPECT_EQ(level.CurrentLevel(), 0) << "no level change before the threshold";

    // True means that the threshold was reached, not that the level rose: the lock holds the level
    // at 0 until LevelUp is called.
    EXPECT_TRUE(level.AddXp(100));
    EXPECT_TRUE(level.DidLevelUp());
    EXPECT_EQ(level.CurrentLevel(), 0);
    // While the level-up is pending, points are refused and the total stays at 100.
    EXPECT_FALSE(level.AddXp(10));
    EXPECT_EQ(level.CurrentXp(), 100);
    EXPECT_EQ(levelUps, 0);

    level.LevelUp();
    EXPECT_EQ(level.CurrentLevel(), 1);
    EXPECT_EQ(level.CurrentXp(), 0);
    EXPECT_FALSE(level.DidLevelUp());
    EXPECT_EQ(levelUps, 1);
    // False only because 10 points are short of the next threshold; they are still added.
    EXPECT_FALSE(level.AddXp(10)) << "the lock is cleared: points count again";
    EXPECT_EQ(level.CurrentXp(), 10);
}

TEST_F(LevelTest, TheMaximumStopsExperienceAtAndAboveIt) {
    LevelController& capped = MakeLevel({{"level", 3}, {"maxLevel", 3}});
    EXPECT_FALSE(capped.AddXp(500));
    EXPECT_EQ(capped.CurrentXp(), 0);
    // Progress reads as full at the maximum although the points stay at 0, and the same holds for
    // a level authored above it.
    EXPECT_EQ(capped.CurrentLevelProgress(), 1);

    LevelController& above = MakeLevel({{"level", 5}, {"maxLevel", 3}});
    EXPECT_FALSE(above.AddXp(500));
    EXPECT_EQ(above.CurrentLevel(), 5);
    EXPECT_EQ(above.CurrentLevelProgress(), 1);

    // A maximum of 0 means no limit, so level 7 still rises to 8.
    LevelController& uncapped = MakeLevel({{"level", 7}, {"maxLevel", 0}});
    EXPECT_TRUE(uncapped.AddXp(100));
    EXPECT_EQ(uncapped.CurrentLevel(), 8);
}

TEST_F(LevelTest, NegativeOrNanExperienceIsRefused) {
    LevelController& level = MakeLevel();
    level.AddXp(40);
    // NaN needs its own case: it is not less than zero, so a check for negative numbers alone
    // would let it through and spoil the total.
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(level.AddXp(bad));
        EXPECT_EQ(level.CurrentXp(), 40);
    }
    EXPECT_EQ(Errors("refused"), 2u);
}

TEST_F(LevelTest, WithoutAThresholdEveryGainLevelsUpAndProgressStaysFinite) {
    LevelController& level = AddEntity<LevelController>("level");
    // With no modifier the threshold is 0. Progress would be 0 / 0, so it reads as 1, and a gain
    // of 0 already reaches the threshold.
    EXPECT_EQ(level.CurrentLevelXp(), 0);
    EXPECT_EQ(level.CurrentLevelProgress(), 1);
    EXPECT_TRUE(level.AddXp(0));
    EXPECT_EQ(level.CurrentLevel(), 1);
}

TEST_F(LevelTest, ItSavesPointsBeforeTheLevelAndLoadsBothWithoutAnEvent) {
    AddManager();
    LevelController& level = MakeLevel({{"prefix", "player"}}, "hero");
    StepFrames(1);
    // The 150 points give level 1 and leave 0; the 25 after them stay below the next threshold.
    // Both saved numbers thus differ from a new level's.
    level.AddXp(150);
    level.AddXp(25);
    Settle(2.5);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"hero":{"data":{"player_xp":25.0,"player_level":1}}}})");

    RestartWorld();
    AddManager();
    LevelController& restarted = MakeLevel({{"prefix", "player"}}, "hero");
    int invalidated = 0;
    // Subscribed before the first frame, so an event raised by the load in that frame would be
    // counted too.
    restarted.OnInvalidate.Subscribe([&](engine::Object*, const engine::EventArgs&) { ++invalidated; });
    StepFrames(1);
    EXPECT_EQ(restarted.CurrentLevel(), 1);
    EXPECT_EQ(restarted.CurrentXp(), 25);
    EXPECT_EQ(invalidated, 1) << "only the first-frame validation, not the load";
}

}  // namespace
}  // namespace economytest
