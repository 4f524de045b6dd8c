/*
 * Drives a vehicle that starts with power 7 through rows of gates and checks the effect on its
 * power, its life and the scale of its roller. A driving test describes its gates as JSON, has
 * MakeRow build them across the road, then calls StartDriving before DriveTo takes the vehicle
 * past them. Vehicle and roller belong to the fixture, so changes add up within one test and are
 * gone in the next. The label test needs no world and calls the static LabelText directly.
 */
#include <gmock/gmock.h>

#include "VehicleFixture.h"

namespace runnertest {
namespace {

using GateTest = VehicleFixture;
using Type = GateSizePowerController::GateType;
using Operation = GateSizePowerController::Operation;

// The left gate makes 7 + 5 = 12. The second pass goes back before the same row and through the
// doubling gate, which would give 24 if the first pass had not closed it too.
TEST_F(GateTest, OnlyTheFirstGateOfARowThatTheVehiclePassesActs) {
    auto& row = MakeRow(20, {R"({"gateType": "Power", "operation": "Sum", "value": 5})",
                             R"({"gateType": "Power", "operation": "Mult", "value": 2})"});
    StartDriving(-1.5f);
    DriveTo(25);
    EXPECT_FLOAT_EQ(vehicle->Power(), 12) << "the left gate added 5";
    EXPECT_FALSE(GateOf(row, 0).GateEnabled());
    EXPECT_FALSE(GateOf(row, 1).GateEnabled()) << "its neighbour is disabled with it";

    PlaceAt(10);
    StartDriving(3);  // now through the right gate
    DriveTo(25);
    EXPECT_FLOAT_EQ(vehicle->Power(), 12) << "the right gate, touched afterwards, does nothing";
}

// Driving down the middle touches both gates at once. Only the first may count: the second alone
// would give 107, and both together 112.
TEST_F(GateTest, StraddlingTwoGatesTakesOnlyOne) {
    MakeRow(20, {R"({"gateType": "Power", "operation": "Sum", "value": 5})",
                 R"({"gateType": "Power", "operation": "Sum", "value": 100})"});
    StartDriving();
    DriveTo(25);
    EXPECT_FLOAT_EQ(vehicle->Power(), 12) << "both triggers are entered in one step; the first one acts";
}

// Power stops at 0 instead of going to 7 - 10 = -3, and reaching 0 is what kills the vehicle.
TEST_F(GateTest, SubtractingMoreThanThePowerKillsPlaysDownAndShowsTheFailPanel) {
    auto& row = MakeRow(15, {R"({"gateType": "Power", "operation": "Subtract", "value": 10})"});
    int downs = 0;
    // Subscribed before the drive so that the state entry caused by the hit is counted; a gate
    // that played its animation twice would show up as 2.
    GateOf(row, 0).GetComponent<engine::Animator>()->onStateEntered += [&] { ++downs; };
    StartDriving();
    DriveTo(15);
    StepFrames(3);
    EXPECT_EQ(vehicle->Power(), 0);
    EXPECT_FALSE(vehicle->IsAlive());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(GateOf(row, 0).GetComponent<engine::Animator>()->CurrentStateName(), "DOWN");
    EXPECT_TRUE(failPanel->ActiveInHierarchy());
}

TEST_F(GateTest, DividingHalvesThePowerAndShowsTheNegativeLook) {
    auto& row = MakeRow(15, {R"({"gateType": "Power", "operation": "Divide", "value": 2})"});
    // The label and material are read only after a frame has run, which gives the gate the chance
    // to set up its look.
    StepFrames(1);
    auto& gate = GateOf(row, 0);
    EXPECT_EQ(gate.GetComponent<engine::TextLabel3D>()->text, "/2");
    EXPECT_THAT(gate.GetComponent<engine::MeshRenderer>()->SharedMaterials(),
                ::testing::ElementsAre(negative));
    StartDriving();
    DriveTo(20);
    EXPECT_FLOAT_EQ(vehicle->Power(), 3.5f);
}

// A size value is a fraction of the unscaled roller: 0.25 is shown as +25 and takes the x scale
// from 1 to 1.25, leaving y and z alone.
TEST_F(GateTest, WideningTheRollerWidensItsCollider) {
    auto& row = MakeRow(
        15, {R"({"gateType": "Size", "orientation": "Horizontal", "operation": "Sum", "value": 0.25})"});
    StepFrames(1);
    EXPECT_EQ(GateOf(row, 0).GetComponent<engine::TextLabel3D>()->text, "+25");
    EXPECT_THAT(GateOf(row, 0).GetComponent<engine::MeshRenderer>()->SharedMaterials(),
                ::testing::ElementsAre(positive));
    StartDriving();
    DriveTo(20);
    EXPECT_EQ(roller->LocalScale(), glm::vec3(1.25f, 1, 1));
    const glm::vec3 centre = roller->Position();
    // A point 10 to the side lies well outside the collider, so the closest point is on its side
    // face and the distance from the centre is half the real width. A point inside would not find
    // the face.
    const glm::vec3 edge = rollerCollider->ClosestPoint(centre + glm::vec3(10, 0, 0));
    EXPECT_NEAR(edge.x - centre.x, kRollerWidth * 1.25f / 2, 1e-4f);
}

// Power staying at 7 shows that the neighbour's +5 was not taken, and the closed neighbour shows
// that a gate without effect still uses up the row.
TEST_F(GateTest, ASizeGateWithoutOrientationChangesNothingButStillClosesItsRow) {
    auto& row =
        MakeRow(20, {R"({"gateType": "Size", "orientation": "None", "operation": "Mult", "value": 3})",
                     R"({"gateType": "Power", "operation": "Sum", "value": 5})"});
    int entered = 0;
    GateOf(row, 0).GetComponent<engine::Animator>()->onStateEntered += [&] { ++entered; };
    StartDriving(-1.5f);
    DriveTo(25);
    EXPECT_EQ(roller->LocalScale(), glm::vec3(1));
    EXPECT_EQ(entered, 0) << "no trigger";
    EXPECT_FALSE(GateOf(row, 1).GateEnabled());
    EXPECT_FLOAT_EQ(vehicle->Power(), 7);
}

// One gate, given without its gateType, and the local scale expected of a roller that meets it at
// scale 1.
struct SizeCase {
    const char* gate;
    glm::vec3 scale;
};

// Results at or below zero are held at 0.05: 1 - 3 = -2 and 1 * -1 = -1 both end there. Horizontal
// gates change x alone, vertical ones y and z together so that the roller stays round, and
// dividing by 0 leaves the scale as it was.
TEST_F(GateTest, RollerSizesFollowTheOperationAndNeverReachZero) {
    const SizeCase cases[] = {
        {R"({"orientation": "Horizontal", "operation": "Subtract", "value": 0.5})", {0.5f, 1, 1}},
        {R"({"orientation": "Horizontal", "operation": "Mult", "value": 2})", {2, 1, 1}},
        {R"({"orientation": "Horizontal", "operation": "Divide", "value": 4})", {0.25f, 1, 1}},
        {R"({"orientation": "Horizontal", "operation": "Subtract", "value": 3})", {0.05f, 1, 1}},
        {R"({"orientation": "Horizontal", "operation": "Mult", "value": -1})", {0.05f, 1, 1}},
        {R"({"orientation": "Vertical", "operation": "Sum", "value": 0.5})", {1, 1.5f, 1.5f}},
        {R"({"orientation": "Vertical", "operation": "Subtract", "value": 0.5})", {1, 0.5f, 0.5f}},
        {R"({"orientation": "Vertical", "operation": "Subtract", "value": 2})", {1, 0.05f, 0.05f}},
        {R"({"orientation": "Vertical", "operation": "Divide", "value": 2})", {1, 0.5f, 0.5f}},
        {R"({"orientation": "Horizontal", "operation": "Divide", "value": 0})", {1, 1, 1}},
    };
    StartDriving();
    for (const SizeCase& entry : cases) {
        std::string fields = entry.gate;
        // Position 1 is just behind the opening brace, so the type becomes the first field and the
        // text stays valid JSON.
        fields.insert(1, R"("gateType": "Size", )");
        auto& row = MakeRow(20, {fields});
        PlaceAt(10);
        // Without this reset the cases would build on one another, for example halving and then
        // doubling back to 1.
        roller->SetLocalScale(glm::vec3(1));
        DriveTo(25);
        const glm::vec3 scale = roller->LocalScale();
        EXPECT_NEAR(scale.x, entry.scale.x, 1e-6f) << entry.gate;
        EXPECT_NEAR(scale.y, entry.scale.y, 1e-6f) << entry.gate;
        EXPECT_NEAR(scale.z, entry.scale.z, 1e-6f) << entry.gate;
        // The row has to be gone before the next one is built at the same place, or the vehicle
        // would meet both.
        GetWorld().DestroyImmediate(row.GetSceneObject());
    }
}

// The divisor is caught before it reaches the power, which stays at 7 with the vehicle alive. The
// row closes all the same, and the log names the gate by its number in the row, counted from 1.
TEST_F(GateTest, ADivisionByZeroMadeInCodeDoesNothingButCloseItsRow) {
    auto& row = MakeRow(20, {R"({"gateType": "Power", "operation": "Divide", "value": 0})"});
    StartDriving();
    DriveTo(25);
    EXPECT_FLOAT_EQ(vehicle->Power(), 7);
    EXPECT_TRUE(vehicle->IsAlive());
    EXPECT_FALSE(GateOf(row, 0).GateEnabled());
    EXPECT_TRUE(log_.Contains("gate 'Gate 1' divides by 0 and does nothing"));
}

// Sum and Subtract of a size are multiplied by 100, so 0.25 reads +25, while Mult and Divide stay
// plain factors. Long numbers are cut to seven significant digits: 12345678 becomes 1.234568E+07.
TEST(GateLabelTest, ShowsTheOperationWithSizesAsPercentages) {
    struct Case {
        Type type;
        Operation operation;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {Type::Power, Operation::Sum, 10, "+10"},
        {Type::Power, Operation::Subtract, 10, "-10"},
        {Type::Power, Operation::Mult, 1.5f, "x1.5"},
        {Type::Power, Operation::Divide, 2, "/2"},
        {Type::Size, Operation::Sum, 0.25f, "+25"},
        {Type::Size, Operation::Subtract, 0.2f, "-20"},
        {Type::Size, Operation::Mult, 2, "x2"},
        {Type::Size, Operation::Divide, 2, "/2"},
        {Type::Power, Operation::Sum, 12345678, "+1.234568E+07"},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(GateSizePowerController::LabelText(entry.type, entry.operation, entry.value), entry.text);
    }
}

}  // namespace
}  // namespace runnertest
