/*
 * Checks the numbers that modifiers yield and how they apply them to a value. A modifier's number
 * is fixed, follows a level, or follows an upgrade; Apply then adds it to the input or multiplies
 * the input by it. The tests build small sets of entities that refer to each other by position,
 * read the number, and change the level or upgrade behind it to see the number follow.
 */
#include <limits>

#include "EconomyFixture.h"
#include "economy/idle/LevelController.h"
#include "economy/idle/LevelModifierController.h"
#include "economy/idle/StaticModifierController.h"
#include "economy/idle/UpgradeController.h"
#include "economy/idle/UpgradeModifierController.h"

namespace economytest {
namespace {

using IdleFramework::LevelController;
using IdleFramework::LevelModifierController;
using IdleFramework::StaticModifierController;
using IdleFramework::UpgradeController;
using IdleFramework::UpgradeModifierController;

using ModifierTest = EconomyFixture;

TEST_F(ModifierTest, TheNumberGrowsByStepOrFactorWithinItsBounds) {
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        const char* method;
        float base;
        float increase;
        float min;
        float max;
        int level;
        float expected;
    } cases[] = {
        {"Percent", 100, 1.5f, -infinity, infinity, 0, 100},
        {"Percent", 100, 1.5f, -infinity, infinity, 2, 225},
        {"Percent", 100, 1.5f, -infinity, 200, 2, 200},
        {"Percent", 10, -0.2f, -infinity, infinity, 1, 8},
        {"Percent", 10, -0.2f, 7, infinity, 2, 7},  // 6.4, held at the minimum
        {"Percent", 10, 0, 12, 5, 3, 10},           // no growth: factor 1, and neither bound
        {"Value", 1, 0.1f, -infinity, infinity, 5, 1.5f},
        {"Value", 1, 0.1f, -infinity, 1.3f, 5, 1.3f},
        {"Value", 1, 0.1f, 2, infinity, 5, 1.5f},  // a minimum bounds only a shrinking number
        {"Value", 5, -1, 2, infinity, 4, 2},
        {"Value", 5, 0, 6, 4, 9, 5},
    };
    for (const auto& c : cases) {
        engine::Json fields = {
            {"increaseMethod", c.method}, {"baseModifier", c.base}, {"modifierIncrease", c.increase}};
        // JSON has no number for infinity, so an unlimited bound is left out and the component
        // keeps its own default.
        if (c.min != -infinity) fields["minModifier"] = c.min;
        if (c.max != infinity) fields["maxModifier"] = c.max;
        const auto& modifier = AddEntity<LevelModifierController>("modifier", fields);
        EXPECT_FLOAT_EQ(modifier.GetModifierAtLevel(c.level), c.expected)
            << c.method << " " << c.base << " " << c.increase << " at " << c.level;
    }
}

TEST_F(ModifierTest, ALevelModifierFollowsItsLevelAndUsesLevelOneWithoutOne) {
    auto& level = AddEntity<LevelController>("level");
    auto& bound =
        AddEntity<LevelModifierController>("bound", {{"level", 1}, {"modifierIncrease", 0.5f}}, {&level});
    auto& unbound = AddEntity<LevelModifierController>("unbound", {{"modifierIncrease", 0.5f}});
    // The level starts at 0, so the bound modifier gives 1 + 0.5 × 0 = 1. The unbound one counts
    // as level 1 and gives 1.5. At level 4 the bound one gives 1 + 0.5 × 4 = 3.
    EXPECT_EQ(bound.CurrentModifier(), 1);
    EXPECT_EQ(unbound.CurrentModifier(), 1.5f);
    level.SetLevel(4);
    EXPECT_EQ(bound.CurrentModifier(), 3);
    EXPECT_EQ(bound.Apply(10), 30) << "a level modifier always takes effect";

    Author(bound, {{"id", "bound"}});
    // The other modifier is listed first, so the lookup has to compare ids and cannot just return
    // the first entry.
    Author(level, {{"modifiers", {1, 2}}}, {&unbound, &bound});
    LevelModifierController* found = nullptr;
    EXPECT_TRUE(level.TryGetModifier("bound", found));
    EXPECT_EQ(found, &bound);
    EXPECT_FALSE(level.TryGetModifier("Bound", found));
}

TEST_F(ModifierTest, ModifiersAddOrMultiply) {
    const struct {
        const char* type;
        float expected;
    } cases[] = {{"Add", 15}, {"Multiply", 50}};
    // The same 5 gives 10 + 5 = 15 or 10 × 5 = 50. With an increase of 0, the levelled modifier
    // also stays at 5, so both kinds must agree.
    for (const auto& c : cases) {
        const auto& fixed =
            AddEntity<StaticModifierController>("static", {{"modifier", 5}, {"type", c.type}});
        EXPECT_EQ(fixed.Apply(10), c.expected) << c.type;
        EXPECT_EQ(fixed.GetModifierAtLevel(99), 5);
        const auto& leveled = AddEntity<LevelModifierController>(
            "leveled", {{"baseModifier", 5}, {"modifierIncrease", 0}, {"type", c.type}});
        EXPECT_EQ(leveled.Apply(10), c.expected) << c.type;
    }
}

TEST_F(ModifierTest, AnUpgradeModifierFollowsItsUpgradeAndItsUnlockState) {
    // The upgrade inherits its base's level, 1 + 3 = 4 in effect, and stays locked because the
    // base is at 3 and not yet at 5.
    auto& base = AddEntity<UpgradeController>("base", {{"level", 3}});
    auto& upgrade = AddEntity<UpgradeController>(
        "upgrade",
        {{"baseUpgrade", 1}, {"inheritLevel", true}, {"level", 1}, {"unlocksAtBaseUpgradeLevel", 5}},
        {&base});
    // The three modifiers share this growth and differ in one flag each, so a different result
    // comes from that flag alone.
    const engine::Json grows = {{"upgrade", 1}, {"modifierIncrease", 1}};
    engine::Json relative = grows;
    relative["useRelativeLevel"] = true;
    engine::Json tied = grows;
    tied["unlocksWithUpgrade"] = true;
    auto& effective = AddEntity<UpgradeModifierController>("effective", grows, {&upgrade});
    auto& own = AddEntity<UpgradeModifierController>("own", relative, {&upgrade});
    auto& locked = AddEntity<UpgradeModifierController>("locked", tied, {&upgrade});

    EXPECT_EQ(effective.CurrentModifier(), 5) << "1 + 1 × (1 + 3)";
    EXPECT_EQ(own.CurrentModifier(), 2) << "1 + 1 × 1";
    EXPECT_FALSE(locked.Unlocked());
    // While locked, Apply hands the input back unchanged. The effective modifier hangs on the same
    // locked upgrade but is not tied to its state, so it counts as unlocked.
    EXPECT_EQ(locked.Apply(7), 7);
    EXPECT_TRUE(effective.Unlocked());

    // Two level-ups take the base from 3 to 5, which meets the unlock level exactly. The effective
    // level becomes 1 + 5 = 6, the number 1 + 6 = 7, and 7 × 7 = 49.
    base.LevelUp();
    base.LevelUp();
    EXPECT_EQ(effective.CurrentModifier(), 7);
    EXPECT_TRUE(locked.Unlocked()) << "the base reached level 5";
    EXPECT_EQ(locked.Apply(7), 49);
}

}  // namespace
}  // namespace economytest
