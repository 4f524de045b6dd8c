/*
 * Checks how actor type names turn into bit numbers, and how the settings asset gives display
 * names to the placeholder members. Tests on the first fixture write a settings asset of their own
 * where they need one, then ask the manager; the last fixture writes none and relies on the
 * settings the game ships. Both fixtures register the interaction types in their constructors,
 * before a test loads anything.
 */
#include <climits>

#include <gmock/gmock.h>

#include "interaction/InteractionManager.h"
#include "interaction/InteractionManagerUtility.h"
#include "interaction/InteractionTypes.h"
#include "support/AssetFixture.h"

using ::testing::ElementsAre;

namespace interactiontest {
namespace {

class InteractionManagerTest : public engine::testing::AssetFixture {
protected:
    InteractionManagerTest() { RegisterInteractionTypes(); }

    /// Settings whose actor type names are `names` followed by empty entries up to 32.
    void WriteSettings(std::vector<std::string> names, size_t count = 32) {
        // Pads with empty names or cuts the list, so a count of 1 leaves a list that is too short
        // for the lookup.
        names.resize(count);
        WriteAsset(std::string(InteractionManager::kSettingsPath),
                   engine::Json{{"type", "InteractionManagerSettings"}, {"fields", {{"actorTypes", names}}}}.dump());
    }
};

TEST_F(InteractionManagerTest, NameToActorTypeFindsMemberAndDisplayNamesAsBitNumbers) {
    // Entry 0 belongs to None, so entry i names bit i - 1: "Boss" at entry 5 is bit 4, and its
    // member name InteractionActorType4 still answers 4 too. The 32 entries end at bit 30, which
    // is why InteractionActorType31 gives -1.
    WriteSettings({"", "", "", "", "", "Boss", "Pet"});
    const std::pair<const char*, int> cases[] = {
        {"Player", 0}, {"Weapon", 3}, {"Boss", 4}, {"InteractionActorType4", 4}, {"Pet", 5},
        {"InteractionActorType30", 30}, {"InteractionActorType31", -1}, {"Nobody", -1}, {"", -1}, {"None", -1},
    };
    for (const auto& [name, bit] : cases) EXPECT_EQ(InteractionManager::NameToActorType(name), bit) << name;
}

TEST_F(InteractionManagerTest, ActorTypesTakeMemberNamesAndNamedPlaceholdersOnly) {
    // Entries 0 and 1 belong to members with names of their own, so their texts must not show.
    // Entry 6 is empty and drops out, which puts "Pet" from entry 7 right after "Boss".
    WriteSettings({"ignored", "ignored", "", "", "", "Boss", "", "Pet"});
    EXPECT_THAT(InteractionManager::actorTypes(), ElementsAre("Player", "Enemy", "Roller", "Weapon", "Boss", "Pet"));
}

TEST_F(InteractionManagerTest, TooFewNamesOrNoSettingsAnswerMinusOne) {
    WriteSettings({"Player"}, 1);
    EXPECT_EQ(InteractionManager::NameToActorType("Player"), -1);

    // The second half needs a fresh world and a root without the asset. Bit numbers are then
    // unavailable, yet actorTypes still lists the four named members.
    RestartWorld();
    Assets().SetRoot(assets_.Path() / "empty");
    EXPECT_EQ(InteractionManager::NameToActorType("Player"), -1);
    EXPECT_THAT(InteractionManager::actorTypes(), ElementsAre("Player", "Enemy", "Roller", "Weapon"));
    // back() below needs at least one line, so an empty log has to stop the test here.
    ASSERT_FALSE(log_.Lines().empty());
    EXPECT_THAT(log_.Lines().back().text,
                ::testing::StartsWith("InteractionManager: cannot load the interaction settings"));
}

TEST_F(InteractionManagerTest, UtilityListsTheMembersInOrderOfTheirValues) {
    const auto& actorNames = InteractionManagerUtility::actorTypeNames;
    const auto& actorValues = InteractionManagerUtility::actorTypeValues;
    ASSERT_EQ(actorNames.size(), 33u);
    ASSERT_EQ(actorValues.size(), 33u);
    EXPECT_EQ(actorNames[4], "Weapon");
    EXPECT_EQ(actorNames[5], "InteractionActorType4");
    // Index 5 is bit 4, because None takes index 0: 1 << 4 = 16.
    EXPECT_EQ(static_cast<int32_t>(actorValues[5]), 16);
    EXPECT_EQ(actorNames.back(), "InteractionActorType31");
    // Bit 31 is the sign bit of int32_t, so the last value reads as the smallest negative number.
    EXPECT_EQ(static_cast<int32_t>(actorValues.back()), INT32_MIN);

    ASSERT_EQ(InteractionManagerUtility::interactionTypeNames.size(), 32u);
    EXPECT_EQ(InteractionManagerUtility::interactionTypeNames[1], "Default");
    EXPECT_EQ(InteractionManagerUtility::interactionTypeNames[31], "InteractionType31");
    EXPECT_EQ(InteractionManagerUtility::interactionTypeValues[31], InteractionType::InteractionType31);
}

class BuiltInSettingsTest : public engine::testing::WorldFixture {
protected:
    BuiltInSettingsTest() { RegisterInteractionTypes(); }
};

TEST_F(BuiltInSettingsTest, TheGameShipsSettingsThatLoadByName) {
    // Stops the test on null, since the next line dereferences the result.
    ASSERT_NE(InteractionManager::Settings(), nullptr);
    EXPECT_EQ(InteractionManager::Settings()->Name(), "InteractionManagerSettings");
    EXPECT_EQ(InteractionManager::NameToActorType("Roller"), 2);
}

}  // namespace
}  // namespace interactiontest
