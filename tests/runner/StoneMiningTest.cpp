/*
 * Plays through mining: contact with the roller dents a stone, makes bricks and slows the vehicle.
 * Tests with a stone ahead call StartDriving and DriveIntoStone and then follow speed, colour and
 * bricks over time. Tests of single contacts place a stone of a few chosen points right on the
 * roller, so that no driving is needed. Power decides the outcome: the vehicle has 7, so a stone
 * of 5 is weak and one of 20 is strong.
 */
#include <gmock/gmock.h>

#include "MiningFixture.h"

namespace runnertest {
namespace {

using StoneMiningTest = MiningFixture;

// Far enough ahead for the vehicle to reach its normal speed of 10 before it touches the stone.
constexpr glm::vec3 kStoneAhead{0, 1.2f, 8};

// The speed falls from 10 to 3 while mining and no further, and the credited amount grows in steps
// of exactly 1.
TEST_F(StoneMiningTest, AWeakStoneIsMinedAtThirtyPercentWithBricksCreditedOneByOne) {
    StoneInteractionController& stone = MakeStone(kStoneAhead, R"({"power": 5})");
    const std::vector<glm::vec3> whole = MeshOf(stone).Vertices();
    StartDriving();
    ASSERT_TRUE(DriveIntoStone());

    std::vector<float> credits;
    // Runs on to frame 60 even if the stone is passed sooner, so that bricks in flight can still
    // be credited; 300 frames is the limit if the vehicle gets stuck.
    for (int frame = 0; frame < 300 && (vehicle->halfSpeed || frame < 60); ++frame) {
        StepFrames(1);
        if (vehicle->halfSpeed) {
            EXPECT_FLOAT_EQ(follower->followSpeed, 3) << "frame " << frame;
        }
        EXPECT_FLOAT_EQ(vehicle->slowModifier, 1) << "a weak stone never slows further";
        // Notes the amount only when it changes, so neighbouring entries show the size of one
        // credit.
        if (credits.empty() || Bricks() != credits.back()) credits.push_back(Bricks());
    }
    EXPECT_FALSE(vehicle->halfSpeed) << "the vehicle crawled through";
    StepFrames(1);
    EXPECT_FLOAT_EQ(follower->followSpeed, 10);
    EXPECT_TRUE(vehicle->IsAlive());
    ASSERT_GE(credits.size(), 3u) << "bricks flew out";
    for (size_t i = 1; i < credits.size(); ++i) EXPECT_FLOAT_EQ(credits[i] - credits[i - 1], 1);
    // Gives the last bricks time to land before the piles are counted.
    StepSeconds(1.2);
    int stacked = 0;
    for (const ResourceStackController* stack : stacks) stacked += stack->Count();
    EXPECT_EQ(static_cast<float>(stacked), Bricks()) << "every credited brick sits on a pile";
    EXPECT_EQ(BricksMade(), static_cast<size_t>(stacked));
    EXPECT_NE(MeshOf(stone).Vertices(), whole) << "the stone is dented";
}

// The checks fall on both sides of the two second timeout: 0.05 + 1.05 = 1.1 s for the standstill,
// 1.9 s with the vehicle still alive, and 2.15 s with it destroyed.
TEST_F(StoneMiningTest, AStrongStoneGlowsStopsTheVehicleByOneSecondAndBlowsItUpAtTheTimeout) {
    MakeStone(kStoneAhead, R"({"power": 20, "timeout": 2, "repeats": false})");
    StartDriving();
    ASSERT_TRUE(DriveIntoStone());
    StepFrames(3);
    EXPECT_GT(RollerColor().r, 0.95f);
    EXPECT_LT(RollerColor().g, kRest.g) << "red at the start of the timer";

    StepSeconds(1.05);
    EXPECT_FLOAT_EQ(vehicle->slowModifier, 0);
    EXPECT_FLOAT_EQ(follower->followSpeed, 0) << "standstill by about 1 second";

    StepSeconds(0.8);
    EXPECT_TRUE(vehicle->IsAlive()) << "not before the timeout";
    EXPECT_FALSE(explosionFX->ActiveInHierarchy());
    StepSeconds(0.25);
    EXPECT_FALSE(vehicle->IsAlive());
    EXPECT_FLOAT_EQ(vehicle->Power(), 0);
    EXPECT_TRUE(explosionFX->ActiveInHierarchy());
    EXPECT_TRUE(failPanel->ActiveInHierarchy()) << "the game is lost";
}

TEST_F(StoneMiningTest, SteeringOutOfAStrongStoneInTimeRestoresSpeedAndFadesToTheExactRestColour) {
    MakeStone(kStoneAhead, R"({"power": 20, "timeout": 2, "repeats": false})");
    StartDriving();
    ASSERT_TRUE(DriveIntoStone());
    StepSeconds(0.6);
    EXPECT_LT(vehicle->slowModifier, 1);

    // Moves sideways off the stone after 0.6 s, when the vehicle is slowed but the timeout is
    // still far away.
    Steer(3);
    StepFrames(2);
    EXPECT_FALSE(vehicle->halfSpeed);
    EXPECT_FLOAT_EQ(vehicle->slowModifier, 1);
    EXPECT_FLOAT_EQ(follower->followSpeed, 10);
    EXPECT_NE(RollerColor(), kRest) << "still fading";
    StepSeconds(0.55);
    EXPECT_EQ(RollerColor(), kRest) << "back to the colour before any mining, not a tinted one";
    // More than three seconds have now passed since the first contact, so a timer that kept
    // running would have destroyed the vehicle.
    StepSeconds(2);
    EXPECT_TRUE(vehicle->IsAlive());
}

// A stone given as bare points, so that the number of contacts in a frame is known exactly.
struct ContactCase {
    const char* name;
    std::vector<glm::vec3> vertices;
    // How many contacts make one brick; the surplus is kept for later frames.
    float threshold;
    // How far a vertex in contact is pushed each time.
    float deformation;
    /// Bricks made after each frame, from the frame of the first brick on.
    std::vector<size_t> bricksPerFrame;
};

class StoneContactTest : public MiningFixture, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(StoneContactTest, BricksComeAtMostOneAFrameFromTheContactsCounted) {
    const ContactCase& contact = GetParam();
    // The points are all at the stone's origin, which is the roller's middle, so contact begins
    // without driving.
    MakeStone(RollerCentre(),
              fmt::format(R"({{"verticesThreshold": {}, "deformationAmount": {}}})", contact.threshold,
                          contact.deformation),
              contact.vertices);
    // The frame of the first contact is not fixed, so the count starts from the first brick; 30
    // frames bound the wait.
    for (int frame = 0; frame < 30 && BricksMade() == 0; ++frame) StepFrames(1);
    std::vector<size_t> made{BricksMade()};
    while (made.size() < contact.bricksPerFrame.size()) {
        StepFrames(1);
        made.push_back(BricksMade());
    }
    EXPECT_EQ(made, contact.bricksPerFrame);
}

// The last argument names the cases after their name field, so a failure shows "CarriedOver"
// instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Contacts, StoneContactTest,
    ::testing::Values(
        // 250 contacts in one frame, all pushed far out: one brick, then one more from the 150 carried over,
        // and the last 50 wait for contacts that never come.
        ContactCase{"CarriedOver", std::vector<glm::vec3>(250, glm::vec3(0)), 100, 10, {1, 2, 2, 2}},
        // One vertex at the roller's middle: pushed 0.45 it is still inside the 0.55 half-height, pushed
        // again it is out and stops counting.
        ContactCase{"PushedOut", {glm::vec3(0)}, 1, 0.45f, {1, 2, 2, 2, 2}}),
    [](const auto& info) { return info.param.name; });

// Turned by 90 degrees about z, the stone's own down points along world +x, so a dent along world
// down would miss the expected point by about 0.42. The vertex sits at the origin and stays on the
// roller whatever the rotation.
TEST_F(StoneMiningTest, ARotatedStoneDentsTowardItsOwnBottom) {
    StoneInteractionController& stone =
        MakeStone(RollerCentre(), R"({"deformationAmount": 0.3})", {glm::vec3(0)});
    stone.GetTransform().SetEulerAngles({0, 0, 90});
    engine::Transform& model = stone.GetComponent<engine::MeshFilter>()->GetTransform();
    ASSERT_EQ(&model, &stone.GetTransform());
    const glm::vec3 down = stone.GetTransform().TransformDirection({0, -1, 0});
    // Stops at the first frame in which the vertex has moved, to measure a single push of 0.3.
    for (int frame = 0; frame < 30 && MeshOf(stone).Vertices()[0] == glm::vec3(0); ++frame) StepFrames(1);
    const glm::vec3 moved = model.TransformPoint(MeshOf(stone).Vertices()[0]) - RollerCentre();
    EXPECT_NEAR(glm::distance(moved, down * 0.3f), 0, 1e-4f)
        << "moved (" << moved.x << ", " << moved.y << ", " << moved.z << ")";
}

TEST_F(StoneMiningTest, EachStoneDentsItsOwnCopyAndGivesTheModelBackWhenItGoes) {
    StoneInteractionController& stone = MakeStone(kStoneAhead, R"({"power": 5})");
    engine::MeshFilter& filter = *stone.GetComponent<engine::MeshFilter>();
    engine::Mesh* model = filter.SharedMesh();
    const std::vector<glm::vec3> whole = model->Vertices();
    // Fetched before mining, because the renderer's slot may hold a different material afterwards.
    engine::Material* sharedTint = rollerRenderer->SharedMaterial(1);
    StartDriving();
    ASSERT_TRUE(DriveIntoStone());
    StepFrames(20);
    EXPECT_NE(filter.SharedMesh(), model);
    EXPECT_EQ(model->Vertices(), whole) << "the shared model stays whole";

    // Removes the stone component alone; its object and mesh filter live on, so the filter can
    // still be asked for its mesh.
    GetWorld().DestroyImmediate(stone);
    EXPECT_EQ(filter.SharedMesh(), model);
    EXPECT_EQ(sharedTint->MainColor(), kRest) << "the roller tints an instance of its own";
}

// Built by hand because MakeStone would add the mesh filter that has to be absent here.
TEST_F(StoneMiningTest, AStoneWithoutAMeshIsReportedAndStaysIdle) {
    engine::SceneObject& object = Create("Bare Stone");
    auto& stone = object.AddComponent<StoneInteractionController>();
    StepFrames(1);
    EXPECT_TRUE(log_.Contains("MeshDeformation script requires a MeshFilter component."));
    EXPECT_FALSE(stone.IsEnabled());
}

TEST_F(StoneMiningTest, ABrickAFullPileRefusesIsCreditedAndThenDestroyed) {
    // With room for nothing, the piles turn away the one brick this stone gives. It is credited
    // within 0.55 s of being made and gone by 1.15 s, so the currency is kept although the brick
    // is not.
    for (ResourceStackController* stack : stacks) stack->SetSize(0);
    MakeStone(RollerCentre(), R"({"verticesThreshold": 1, "deformationAmount": 10})", {glm::vec3(0)});
    for (int frame = 0; frame < 30 && BricksMade() == 0; ++frame) StepFrames(1);
    ASSERT_EQ(BricksMade(), 1u);
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(Bricks(), 1);
    StepSeconds(0.6);
    EXPECT_EQ(BricksMade(), 0u) << "nothing is left lying on the road";
}

}  // namespace
}  // namespace runnertest
