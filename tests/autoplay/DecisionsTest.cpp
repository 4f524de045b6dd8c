#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "autoplay/Autoplay.h"
#include "autoplay/Soak.h"
#include "support/WorldFixture.h"

namespace autoplay {
namespace {

TEST(GateEffectTest, ReadsWhatTheLabelsShowAndRefusesWhatNoPlayerCouldRead) {
    struct Case {
        const char* number;
        const char* description;
        float powerAfterTen;  // NaN: the labels are refused
        float rollerGrowth;
    };
    const float refused = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"+10", "Power", 20, 0},
        {"-20", "Power", -10, 0},
        {"x2", "Power", 20, 0},
        {"/2", "Power", 5, 0},
        {"/0", "Power", 10, 0},  // the game refuses to divide by 0, so nothing changes
        {"x1.234568E+07", "Power", 1.234568E+08f, 0},
        {"+25", "Size", 10, 0.25f},
        {"-20", "Size", 10, -0.2f},
        {"x2", "Size", 10, 1},
        {"", "Power", refused, 0},
        {"+", "Power", refused, 0},
        {"*2", "Power", refused, 0},
        {"+1O", "Power", refused, 0},
        {"+inf", "Power", refused, 0},
        {"+10", "", refused, 0},
        {"+10", "Speed", refused, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.number) + " " + test.description);
        const std::optional<GateEffect> effect = GateEffect::Read(test.number, test.description);
        if (std::isnan(test.powerAfterTen)) {
            EXPECT_FALSE(effect.has_value());
            continue;
        }
        ASSERT_TRUE(effect.has_value());
        EXPECT_FLOAT_EQ(effect->PowerAfter(10), test.powerAfterTen);
        EXPECT_FLOAT_EQ(effect->RollerGrowth(), test.rollerGrowth);
    }
}

GateSight Gate(float lane, const char* number, const char* description = "Power") {
    return {lane, *GateEffect::Read(number, description)};
}

constexpr LaneBounds kBounds{-2, 2};

TEST(TargetLaneTest, TheGoodBotTakesTheStrongestGateAndTheBadOneTheWeakest) {
    Sight sight;
    sight.power = 10;
    sight.gateRows = {{20, {Gate(-1.6f, "+25", "Size"), Gate(0, "x2"), Gate(1.6f, "-5")}}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), 0);
    EXPECT_FLOAT_EQ(TargetLane(sight, BadPolicy(), kBounds), 1.6f);

    // Equal power: the wider roller is the better gate.
    sight.gateRows = {{20, {Gate(-1.6f, "-20", "Size"), Gate(1.6f, "+20", "Size")}}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), 1.6f);
    EXPECT_FLOAT_EQ(TargetLane(sight, BadPolicy(), kBounds), -1.6f);

    // Gates beyond the reach of the swipe are driven at from as near as it goes.
    sight.gateRows = {{20, {Gate(-3, "x3"), Gate(3, "+1")}}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), -2);
}

TEST(TargetLaneTest, EnemiesAreMetOrAvoidedByThePowerTheyShow) {
    Sight sight;
    sight.power = 30;
    sight.lane = 0.5f;
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), 0.5f) << "nothing ahead: stay";

    sight.enemies = {{10, -1.8f, 20}, {11, 1.8f, 30}, {12, 0, 45}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), 1.8f) << "the strongest it beats (a tie wins)";
    EXPECT_FLOAT_EQ(TargetLane(sight, BadPolicy(), kBounds), 0) << "the strongest of all";

    sight.power = 15;
    sight.enemies = {{10, -1.8f, 20}, {11, 0, 45}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), 2)
        << "none it beats: as far from them as it goes";

    // What comes first decides: an enemy group past a gate row waits for the row.
    sight.gateRows = {{5, {Gate(-1.6f, "+10"), Gate(1.6f, "-10")}}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), -1.6f);
    sight.gateRows[0].distance = 30;
    sight.enemies = {{10, -1.8f, 5}, {40, 1.8f, 5}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), -1.8f) << "the far enemy is not of this group";
}

TEST(MakePolicyTest, KnowsTheGoodAndTheBadPolicyOnly) {
    EXPECT_NE(dynamic_cast<GoodPolicy*>(MakePolicy("").get()), nullptr);
    EXPECT_NE(dynamic_cast<GoodPolicy*>(MakePolicy("good").get()), nullptr);
    EXPECT_NE(dynamic_cast<BadPolicy*>(MakePolicy("bad").get()), nullptr);
    EXPECT_EQ(MakePolicy("worse"), nullptr);
}

using CheckFrameTest = engine::testing::WorldFixture;

TEST_F(CheckFrameTest, NamesTheFirstObjectWhoseTransformIsNotFinite) {
    engine::SceneObject& object = Create("Wheel");
    EXPECT_EQ(CheckFrame(GetWorld()), "");
    for (const glm::vec3 bad : {glm::vec3(NAN, 0, 0), glm::vec3(0, INFINITY, 0)}) {
        object.GetTransform().SetLocalPosition(bad);
        EXPECT_EQ(CheckFrame(GetWorld()), "'Wheel' has a transform that is not finite");
    }
    object.GetTransform().SetLocalPosition({});
    object.GetTransform().SetLocalScale({1, -INFINITY, 1});
    EXPECT_EQ(CheckFrame(GetWorld()), "'Wheel' has a transform that is not finite");
}

TEST(ResidentBytesTest, ReadsTheResidentMemoryOfThisProcess) {
    EXPECT_GT(ResidentBytes(), 1024u * 1024u);
}

}  // namespace
}  // namespace autoplay
