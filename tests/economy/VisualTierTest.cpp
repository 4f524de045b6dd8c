/*
 * Checks that objects are switched on and off according to the range their tier covers and the
 * level of its source. MakeTiers builds three adjoining tiers over either a level or an upgrade,
 * and Shown turns the active flags of their objects into a string such as 010. The tests then move
 * the source and compare strings. Two tests build single tiers to cover a change of source, a
 * reversed range and a missing source.
 */
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "economy/idle/LevelController.h"
#include "economy/idle/UpgradeController.h"
#include "economy/idle/VisualLevelController.h"
#include "economy/idle/VisualUpgradeController.h"

namespace economytest {
namespace {

using IdleFramework::LevelController;
using IdleFramework::UpgradeController;
using IdleFramework::VisualLevelController;
using IdleFramework::VisualUpgradeController;

/// Tiers 0 to 0, 1 to 3 and 4 onwards, each with one object, over a source of level.
class VisualTierTest : public EconomyFixture {
  protected:
    template <class Tier>
    void MakeTiers(engine::Object& source) {
        const struct {
            int min;
            int max;
        } ranges[] = {{0, 0}, {1, 3}, {4, -1}};
        // A maximum of -1 leaves the last range open at the top. The ranges neither overlap nor
        // leave a gap, which is why one object shows at a time.
        for (const auto& range : ranges) {
            engine::SceneObject& shown = Create("tier " + std::to_string(range.min));
            objects.push_back(&shown);
            // Reference 1 is the source and 2 the object to show. Only the name of the source
            // field differs between the two tier types.
            tiers.push_back(&AddEntity<Tier>(
                "tier",
                {{Source<Tier>(), 1}, {"minLevel", range.min}, {"maxLevel", range.max}, {"gameObjects", {2}}},
                {&source, &shown}));
        }
    }
    template <class Tier>
    static const char* Source() {
        return std::is_same_v<Tier, VisualLevelController> ? "level" : "upgrade";
    }
    /// Which tiers show, as a string of 0 and 1.
    std::string Shown() const {
        // Characters follow the order of creation, so the first stands for tier 0, the second for
        // 1 to 3 and the third for 4 onwards.
        std::string shown;
        for (const engine::SceneObject* object : objects) shown += object->ActiveSelf() ? '1' : '0';
        return shown;
    }

    std::vector<engine::SceneObject*> objects;
    std::vector<engine::Component*> tiers;
};

TEST_F(VisualTierTest, ExactlyOneTierOfALevelShowsAtAnyLevel) {
    auto& level = AddEntity<LevelController>("level");
    MakeTiers<VisualLevelController>(level);
    // The index is the level: 0 falls in the first tier, 1 to 3 in the second, 4 to 6 in the
    // third.
    const std::vector<std::string> expected = {"100", "010", "010", "010", "001", "001", "001"};
    for (int at = 0; at < static_cast<int>(expected.size()); ++at) {
        level.SetLevel(at);
        EXPECT_EQ(Shown(), expected[at]) << "level " << at;
    }
}

TEST_F(VisualTierTest, AnUpgradeAtItsMaximumKeepsItsTier) {
    auto& upgrade = AddEntity<UpgradeController>("upgrade", {{"maxLevel", 2}});
    MakeTiers<VisualUpgradeController>(upgrade);
    StepFrames(1);
    EXPECT_EQ(Shown(), "100");
    upgrade.LevelUp();
    EXPECT_EQ(Shown(), "010");
    // Level reaches 6, which would belong to the last tier, but the tier goes by the level capped
    // at 2 and so stays in 1 to 3.
    for (int i = 0; i < 5; ++i) upgrade.LevelUp();
    EXPECT_EQ(upgrade.Level(), 6);
    EXPECT_EQ(Shown(), "010");
}

TEST_F(VisualTierTest, AnInheritingUpgradeSwitchesItsTierWhenItsBaseIsBought) {
    auto& base = AddEntity<UpgradeController>("base");
    auto& upgrade =
        AddEntity<UpgradeController>("upgrade", {{"baseUpgrade", 1}, {"inheritLevel", true}}, {&base});
    MakeTiers<VisualUpgradeController>(upgrade);
    EXPECT_EQ(Shown(), "100");
    // The upgrade's own level remains 0; its current level becomes 1 through the inherited level
    // of the base.
    base.LevelUp();
    EXPECT_EQ(Shown(), "010");
}

TEST_F(VisualTierTest, ADisabledTierIgnoresLevelChangesUntilItsNextEvent) {
    auto& level = AddEntity<LevelController>("level");
    MakeTiers<VisualLevelController>(level);
    // With the first two tiers off, level 1 neither hides the first object nor shows the second.
    // The third tier is still on, but level 1 lies outside its range.
    tiers[0]->SetEnabled(false);
    tiers[1]->SetEnabled(false);
    level.SetLevel(1);
    EXPECT_EQ(Shown(), "100");
    tiers[0]->SetEnabled(true);
    tiers[1]->SetEnabled(true);
    // Both tiers were enabled again, so this change reaches them and they catch up with the level
    // in one go.
    level.SetLevel(2);
    EXPECT_EQ(Shown(), "010");
}

TEST_F(VisualTierTest, ATierFollowsTheSourceItIsMovedTo) {
    auto& first = AddEntity<LevelController>("first");
    // Level 5 lies outside the tier's range of 1 to 3, so moving to this source keeps the object
    // hidden until the source changes.
    auto& second = AddEntity<LevelController>("second", {{"level", 5}});
    engine::SceneObject& shown = Create("shown");
    auto& tier = AddEntity<VisualLevelController>(
        "tier", {{"level", 1}, {"minLevel", 1}, {"maxLevel", 3}, {"gameObjects", {2}}}, {&first, &shown});
    EXPECT_FALSE(shown.ActiveSelf());
    tier.SetLevel(&second);
    first.SetLevel(2);
    EXPECT_FALSE(shown.ActiveSelf()) << "the old level is no longer followed";
    second.SetLevel(2);
    EXPECT_TRUE(shown.ActiveSelf());
}

TEST_F(VisualTierTest, AnImpossibleRangeIsRepairedAndAMissingSourceLeavesTheObjects) {
    auto& level = AddEntity<LevelController>("level", {{"level", 2}});
    engine::SceneObject& shown = Create("shown");
    // The range 2 to 1 is treated as 2 to 2: the object shows at level 2 and is hidden at 3, and
    // the error is logged once.
    AddEntity<VisualLevelController>(
        "tier", {{"level", 1}, {"minLevel", 2}, {"maxLevel", 1}, {"gameObjects", {2}}}, {&level, &shown});
    EXPECT_TRUE(shown.ActiveSelf()) << "the tier ends at its first level";
    level.SetLevel(3);
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_EQ(Errors("lies below its first"), 1u);

    engine::SceneObject& kept = Create("kept");
    // With no source given, the kept object is reference 1. Its active state is left alone,
    // although the tier starts at level 1.
    AddEntity<VisualUpgradeController>("orphan", {{"minLevel", 1}, {"gameObjects", {1}}}, {&kept});
    StepFrames(1);
    EXPECT_TRUE(kept.ActiveSelf());
    EXPECT_EQ(Errors("no level or upgrade is set"), 1u);
}

}  // namespace
}  // namespace economytest
