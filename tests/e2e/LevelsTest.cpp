#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <vector>

#include "GameFixture.h"
#include "autoplay/Autoplay.h"
#include "combat/BossHurtController.h"
#include "combat/EnemyController.h"
#include "core/GameLevelsController.h"
#include "economy/idle/IdleManager.h"
#include "platform/ui/Text.h"
#include "runner/GateSizePowerController.h"
#include "runner/StoneInteractionController.h"
#include "runner/VehicleController.h"
#include "support/FileBytes.h"

namespace e2e {
namespace {

/// One row of the table in docs/levels.md.
struct DocumentedLevel {
    int number = 0;
    int gates = 0;
    int stones = 0;
    int enemies = 0;
    float bossPower = 0;
    std::string weapon;
    int levelCount = 0;
};

void PrintTo(const DocumentedLevel& level, std::ostream* out) {
    *out << "level " << level.number;
}

/// The shop's offers, cheapest first, as the vehicle's weapon list orders them.
const std::vector<std::string> kWeapons = {"Hammer", "Arc Cannon", "Blaster"};

std::vector<DocumentedLevel> DocumentedLevels() {
    const auto doc =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "docs" / "levels.md";
    const std::string text = engine::testing::Slurp(doc);
    // Level, road length, gate rows (gates taking away of all gates), stones, time-out, enemies (the
    // strongest), boss power, end platform, weapon needed, look.
    const std::regex row(
        R"(\n\| (\d+) \| \d+ \| \d+ \(\d+ of (\d+)\) \| (\d+) \| [0-9.]+ \| (\d+) \(\d+\) \| )"
        R"((\d+) \| \d+ \| ([A-Za-z ]+) \| [a-z ]+ \|)");
    std::vector<DocumentedLevel> levels;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), row); match != std::sregex_iterator();
         ++match) {
        levels.push_back({std::stoi((*match)[1]), std::stoi((*match)[2]), std::stoi((*match)[3]),
                          std::stoi((*match)[4]), std::stof((*match)[5]), (*match)[6]});
    }
    for (DocumentedLevel& level : levels) level.levelCount = static_cast<int>(levels.size());
    return levels;
}

class LevelsTest : public GameFixture, public ::testing::WithParamInterface<DocumentedLevel> {
  protected:
    ~LevelsTest() override { GameLevelsController::runLevelOverride.reset(); }

    /// Loads the level as the counters of a player who got that far choose it.
    void LoadAsPlayed(const DocumentedLevel& level) {
        GetWorld().Preferences().SetInt(GameLevelsController::GAME_LEVEL_INDEX, level.number - 1);
        GetWorld().Preferences().SetInt(GameLevelsController::REAL_LEVEL_INDEX, level.number);
        RestartWorld();
        StartGame();
        ASSERT_EQ(GameLevelsController::Instance()->CurrentGameLevelIndex(), level.number - 1)
            << "the level list holds every documented level";
    }
    template <class T>
    size_t Count() {
        std::vector<T*> all;
        GetWorld().FindObjectsOfType(all);
        return all.size();
    }
    RunnerBuilder::EnemyController& Boss() {
        return *GetWorld().FindObjectOfType<BossHurtController>()->Boss();
    }
    static float Bricks() { return IdleFramework::IdleManager::Instance()->GetCurrency("stone")->Amount(); }
    /// The price the shop shows.
    float Price(const std::string& weapon) {
        return std::stof(Find(weapon + " Offer Price")->GetComponent<engine::Text>()->text);
    }
    void WaitForTheEnd() {
        for (int frame = 0; frame < 60 * 30 && !IsShown("Completed Panel") && !IsShown("Fail Panel"); ++frame)
            StepFrames(1);
    }
};

TEST(LevelsDocTest, TheTableListsTenLevelsInOrder) {
    const std::vector<DocumentedLevel> levels = DocumentedLevels();
    ASSERT_EQ(levels.size(), 10u);
    for (size_t index = 0; index < levels.size(); ++index) EXPECT_EQ(levels[index].number, index + 1);
}

// The good bot rides the road; at the boss it buys the weapon the table names through the shop, which only
// sells what its bricks pay for, and wins; the next button goes on to the next level, round to the first.
TEST_P(LevelsTest, ASensiblePathMinesTheBricksForTheWeaponThatBeatsTheBoss) {
    const DocumentedLevel& level = GetParam();
    LoadAsPlayed(level);
    EXPECT_EQ(Count<GateSizePowerController>(), static_cast<size_t>(level.gates));
    EXPECT_EQ(Count<StoneInteractionController>(), static_cast<size_t>(level.stones));
    EXPECT_EQ(Count<RunnerBuilder::EnemyController>(), static_cast<size_t>(level.enemies) + 1)
        << "and the boss";
    EXPECT_EQ(Boss().Power(), level.bossPower);

    GetWorld().SetInputSource(
        std::make_unique<autoplay::AutoplayInput>(GetWorld(), autoplay::MakePolicy("good")));
    for (int frame = 0; frame < 60 * 120 && !Manager().isfighting && Player().IsAlive(); ++frame)
        StepFrames(1);
    ASSERT_TRUE(Manager().isfighting) << "the good bot survived the road";
    EXPECT_GE(Bricks(), Price(level.weapon));
    // The bot may still hold the pointer from its last drag.
    Play("0 up 270 200\n2 tapon " + level.weapon + " Offer\n5 tapon Attack Button\n");
    StepFrames(8);
    EXPECT_TRUE(IsShown(level.weapon)) << "the bricks bought it";
    WaitForTheEnd();
    ASSERT_TRUE(IsShown("Completed Panel"));

    Play("0 tapon Next Button\n");
    StepFrames(4);
    EXPECT_EQ(GameLevelsController::Instance()->CurrentGameLevelIndex(), level.number % level.levelCount);
    EXPECT_EQ(GameLevelsController::Instance()->RealLevelIndex(), level.number + 1);
}

// Straight to the road's end: the weapon below the one the table names (the roller below the hammer) falls
// to the boss, so the level asks for the weapon it names.
TEST_P(LevelsTest, TheCheaperWeaponLosesToTheBoss) {
    const DocumentedLevel& level = GetParam();
    LoadAsPlayed(level);
    TapStart();
    Follower().SetPercent(0.999);
    for (int frame = 0; frame < 60 && !Manager().isfighting; ++frame) StepFrames(1);
    ASSERT_TRUE(Manager().isfighting);
    const auto needed = std::find(kWeapons.begin(), kWeapons.end(), level.weapon);
    ASSERT_NE(needed, kWeapons.end()) << level.weapon;
    if (needed != kWeapons.begin()) {
        auto& vehicle = dynamic_cast<VehicleController&>(Player());
        ASSERT_TRUE(vehicle.ActivateWeapon(static_cast<int>(needed - kWeapons.begin()) - 1));
    }
    Play("3 tapon Attack Button\n");
    WaitForTheEnd();
    EXPECT_TRUE(IsShown("Fail Panel"));
    EXPECT_GT(Boss().Power(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelsTest, ::testing::ValuesIn(DocumentedLevels()),
                         [](const ::testing::TestParamInfo<DocumentedLevel>& info) {
                             return "Level" + std::to_string(info.param.number);
                         });

}  // namespace
}  // namespace e2e
