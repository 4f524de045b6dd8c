/*
 * Checks where a column formation places its members and how a member behaves on the way to its
 * slot. Members are added to a formation, which works out their target positions in
 * UpdateFormation, and the tests read these back in member order. The layout cases run as one
 * parameterised test, membership is tested through adding, removing and destroying, and the last
 * test puts a character with a fake motor into the formation state to see which way it is told to
 * look.
 */
#include <vector>

#include <gtest/gtest.h>

#include "characters/CharacterFixture.h"
#include "characters/FormationCharacterController.h"
#include "characters/FormationCharacterFormationState.h"
#include "characters/FormationController.h"

namespace charactertest {
namespace {

class FormationTest : public CharacterFixture {
  protected:
    ColumnFormationController& Formation(int maxColumns = -1) {
        engine::SceneObject& object = Create("Formation");
        auto& formation = object.AddComponent<ColumnFormationController>();
        // The formation's own transform is the content, so members become children of the
        // formation object itself.
        formation.content = &object.GetTransform();
        formation.maxColumns = maxColumns;
        return formation;
    }

    FormationCharacterController& Member(ColumnFormationController& formation) {
        engine::SceneObject& object = Create("Member");
        auto& member = object.AddComponent<FormationCharacterController>();
        member.positionTransform = &object.GetTransform();
        member.rotationTransform = &object.GetTransform();
        formation.AddCharacter(member);
        return member;
    }

    static std::vector<glm::vec3> Slots(const ColumnFormationController& formation) {
        std::vector<glm::vec3> slots;
        for (const auto& member : formation.Characters()) slots.push_back(member->targetPosition);
        return slots;
    }
};

// One layout: the number of members, the column limit, and the slot expected for each member in
// the order they were added.
struct ColumnCase {
    int members;
    int maxColumns;
    std::vector<glm::vec3> slots;
};

class ColumnLayoutTest : public FormationTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnLayoutTest, RowsAreCentredAndTheLastShorterRowToo) {
    ColumnFormationController& formation = Formation(GetParam().maxColumns);
    for (int i = 0; i < GetParam().members; ++i) Member(formation);
    // Passing true moves the members straight to their slots, so positions can be compared without
    // stepping frames.
    formation.UpdateFormation(true);
    EXPECT_EQ(Slots(formation), GetParam().slots);
    EXPECT_EQ(formation.Characters().back()->GetTransform().Position(), GetParam().slots.back())
        << "placed at once";
}

// Slots are one unit apart and further rows go back along -z. With -1 the formation picks the
// columns itself; in these cases that is the square root of the member count, rounded up. Five
// members get 3 columns: the first row at x -1, 0, 1, and the remaining two centred at -0.5 and
// 0.5 on z -1. A limit of 5 with three members gives a single row, centred on the three and not on
// five columns.
INSTANTIATE_TEST_SUITE_P(
    Members, ColumnLayoutTest,
    ::testing::Values(
        ColumnCase{3, -1, {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0, -1}}},
        ColumnCase{3, 5, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}},
        ColumnCase{4, -1, {{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0, -1}, {0.5f, 0, -1}}},
        ColumnCase{5, -1, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {-0.5f, 0, -1}, {0.5f, 0, -1}}},
        ColumnCase{
            7, -1, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {-1, 0, -1}, {0, 0, -1}, {1, 0, -1}, {0, 0, -2}}}));

TEST_F(FormationTest, MembershipIsKeptOnceAndDestroyedMembersAreSkipped) {
    ColumnFormationController& formation = Formation();
    FormationCharacterController& first = Member(formation);
    FormationCharacterController& second = Member(formation);
    FormationCharacterController& third = Member(formation);
    // Adding the same member a second time must leave the count at 3.
    formation.AddCharacter(first);
    EXPECT_EQ(formation.numCharacters(), 3);
    EXPECT_EQ(first.formation.Get(), &formation);
    EXPECT_EQ(first.GetTransform().Parent(), &formation.GetTransform());

    engine::SceneObject& stranger = Create("Stranger");
    formation.RemoveCharacter(stranger.AddComponent<FormationCharacterController>());
    EXPECT_EQ(formation.numCharacters(), 3);

    formation.RemoveCharacter(third);
    EXPECT_EQ(third.formation.Get(), nullptr);
    EXPECT_EQ(third.GetTransform().Parent(), nullptr);
    // Destroyed without being removed first, so its entry is still in the formation until the
    // update below drops it.
    GetWorld().DestroyImmediate(first.GetSceneObject());
    formation.UpdateFormation(true);
    ASSERT_EQ(formation.numCharacters(), 1);
    EXPECT_EQ(second.targetPosition, glm::vec3(0, 0, 0)) << "the one live member stands alone in the middle";
}

TEST_F(FormationTest, AMemberWalksToItsSlotAndThenFacesTheAnchorsForward) {
    ColumnFormationController& formation = Formation();
    // Turned by 90 degrees, the formation's forward is +x, which tells facing the anchor's way
    // apart from an untouched default of +z.
    formation.GetTransform().SetEulerAngles({0, 90, 0});
    FakeMotor* motor = nullptr;
    // MakeCharacter runs this callback before it returns, so `motor` is set and the formation
    // component is in place by the time both are used below.
    AICharacterController& character = MakeCharacter("Member", [&](engine::SceneObject& object) {
        motor = &object.AddComponent<FakeMotor>();
        object.AddComponent<FormationCharacterController>();
        return std::vector<CharacterMotor*>{motor};
    });
    formation.AddCharacter(*character.GetComponent<FormationCharacterController>());
    character.ChangeState<FormationCharacterFormationState>();
    // A lone member's slot is the centre of the formation, so this is 5 units away. A zero look
    // vector means no facing is asked for.
    character.GetTransform().SetPosition({5, 0, 0});
    StepFrames(3);
    ASSERT_FALSE(motor->looks.empty());
    EXPECT_EQ(motor->looks.back(), glm::vec3(0)) << "far from the slot it turns where it walks";

    // About 0.71 from the slot, which already counts as arrived, so the member is told to face
    // along the anchor.
    character.GetTransform().SetPosition({0.5f, 0, 0.5f});
    StepFrames(1);
    const glm::vec3 facing = motor->looks.back();
    EXPECT_NEAR(facing.x, 1, 1e-5);
    EXPECT_NEAR(facing.z, 0, 1e-5);
}

}  // namespace
}  // namespace charactertest
