#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "autoplay/Autoplay.h"
#include "autoplay/Soak.h"
#include "core/GameLevelsController.h"

namespace e2e {
namespace {

struct AutoplayCase {
    int level;
    const char* policy;
    bool reachesTheFight;
};

void PrintTo(const AutoplayCase& play, std::ostream* out) {
    *out << play.policy << " bot on level " << play.level + 1;
}

class AutoplayTest : public GameFixture, public ::testing::WithParamInterface<AutoplayCase> {
  protected:
    ~AutoplayTest() override { GameLevelsController::runLevelOverride.reset(); }
};

// Every shipped level, played by the good bot and by the bad one from the start screen to the end panel and
// through its button, checked every frame as the long soak checks them. The good bot rides the whole road and
// taps the attack button with power to spare; the bad one dies on the road before any fight.
TEST_P(AutoplayTest, TheGoodBotReachesTheBossFightAndTheBadBotDiesOnTheRoad) {
    const AutoplayCase& play = GetParam();
    GameLevelsController::runLevelOverride = play.level;
    RestartWorld();
    StartGame();
    auto input = std::make_unique<autoplay::AutoplayInput>(GetWorld(), autoplay::MakePolicy(play.policy));
    const autoplay::AutoplayInput& bot = *input;
    GetWorld().SetInputSource(std::move(input));

    const autoplay::SoakReport report = autoplay::RunSoak(GetWorld(), bot, 1, 60 * 60);
    EXPECT_EQ(report.failure, "");
    EXPECT_EQ(report.outcomes.Played(), 1u);
    if (play.reachesTheFight) {
        ASSERT_EQ(bot.PowerAtFights().size(), 1u) << "the bot tapped the attack button once";
        EXPECT_GT(bot.PowerAtFights().front(), 0) << "the bot saw itself reach the fight with power left";
    } else {
        EXPECT_TRUE(bot.PowerAtFights().empty()) << "the bot reached a fight it should have lost before";
        EXPECT_EQ(report.outcomes.lost, 1u);
    }
    StepFrames(3);
    EXPECT_TRUE(IsShown("Start Button")) << "the button the bot tapped loaded the next try";
}

std::vector<AutoplayCase> EveryLevelByBothBots() {
    constexpr int kShippedLevels = 10;
    std::vector<AutoplayCase> cases;
    for (const bool good : {true, false}) {
        for (int level = 0; level < kShippedLevels; ++level)
            cases.push_back({level, good ? "good" : "bad", good});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoplayTest, ::testing::ValuesIn(EveryLevelByBothBots()),
                         [](const ::testing::TestParamInfo<AutoplayCase>& info) {
                             return std::string(info.param.policy) + "Level" +
                                    std::to_string(info.param.level + 1);
                         });

using LevelReloadTest = GameFixture;

// The meshes, materials and state transitions a level's objects make for themselves go with them.
TEST_F(LevelReloadTest, ReloadingALevelLeavesNothingOfTheOldOneBehind) {
    autoplay::ObjectCounts counts;
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        EXPECT_EQ(counts.CheckLevelStart(GetWorld()), "");
        EXPECT_EQ(autoplay::CheckFrame(GetWorld()), "");
        ASSERT_TRUE(GetWorld().LoadScene(0));
        StepFrames(2);
    }
}

}  // namespace
}  // namespace e2e
