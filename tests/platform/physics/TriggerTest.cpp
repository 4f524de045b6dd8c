/*
 * Checks when trigger enter and exit notifications are sent, to whom and in what order. Recorders
 * on the colliders' objects write to one shared log, so a comparison of that log covers both the
 * events and their order across objects. Overlaps are evaluated at physics steps, so the tests
 * change something, step the world and then read the log. The cases cover movement, scale and
 * parents, layers, and colliders that are disabled or destroyed while inside a trigger.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace engine::testing {
namespace {

/// Moves its object by a fixed offset at every physics step.
class Mover : public Component {
public:
    glm::vec3 offset{0};

protected:
    // Runs once per physics step, not per frame, so the distance covered depends on the number of
    // steps.
    void FixedUpdate() override { GetTransform().Translate(offset); }
};

class TriggerTest : public PhysicsFixture {
protected:
    TriggerLog log;

    TriggerRecorder& Record(Collider& collider) {
        // Adds a further recorder on every call, so an object recorded twice logs each of its
        // events twice.
        return collider.GetSceneObject().AddComponent<TriggerRecorder>(log);
    }
};

TEST_F(TriggerTest, SphereThroughBoxEntersAndLeavesOnceAtTheStepsWhereTheyFirstOverlapAndSeparate) {
    BoxCollider& gate = AddBox("gate", {0, 0, 0}, {2, 2, 2}, true);
    Record(gate);
    Record(gate);  // every component of the object hears it
    SphereCollider& ball = AddSphere("ball", {-3, 0.3f, 0}, 0.5f);
    TriggerRecorder& ballRecorder = Record(ball);
    // With this step the ball never stops exactly at the limits of -1.5 and 1.5: from -3, step 22
    // lands on -1.46 and step 65 on 1.55. That keeps the expected step clear of rounding.
    constexpr float kStep = 0.07f;
    ball.GetSceneObject().AddComponent<Mover>().offset = {kStep, 0, 0};
    std::vector<float> enteredAt;
    std::vector<float> leftAt;
    // Takes the position inside the handler, at the step of the event; reading it after the frame
    // could include further steps.
    ballRecorder.onEnter = [&](Collider&) { enteredAt.push_back(ball.GetTransform().Position().x); };

    // At 0.02 seconds per step this is about 60 steps, which bring the ball to about 1.2, still
    // inside, so no exit may be logged yet.
    StepSeconds(1.2);
    ASSERT_THAT(log, ElementsAre("gate enter ball", "gate enter ball", "ball enter gate"));
    ASSERT_EQ(enteredAt.size(), 1u);
    // Touching starts when the centre is within radius + half width (1.5) of the box centre.
    EXPECT_GT(enteredAt[0], -1.5f);
    EXPECT_LE(enteredAt[0], -1.5f + kStep);

    log.clear();
    // The time limit ends the loop if the exit never comes; the check below then fails instead of
    // the test hanging.
    while (log.empty() && GetWorld().GetTime().time < 5) {
        StepFrames(1);
        if (!log.empty()) leftAt.push_back(ball.GetTransform().Position().x);
    }
    EXPECT_THAT(log, ElementsAre("gate exit ball", "gate exit ball", "ball exit gate"));
    ASSERT_EQ(leftAt.size(), 1u);
    // Checked once per frame, so the ball may have gone on for the rest of that frame's steps.
    EXPECT_GE(leftAt[0], 1.5f);
    EXPECT_LT(leftAt[0], 1.5f + 2 * kStep);
    log.clear();
    // More steps outside the gate must add nothing, so leaving is reported once and not at every
    // step apart.
    StepSeconds(0.5);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(TriggerTest, EventsComeInCreationOrderOfTheTriggerThenTheOtherAndTwoTriggersMeetOnce) {
    Record(AddSphere("s1", {}, 0.5f));
    Record(AddBox("t1", {}, {1, 1, 1}, true));
    Record(AddSphere("s2", {}, 0.5f));
    Record(AddBox("t2", {}, {1, 1, 1}, true));
    StepFrames(2);
    // t1 goes through s1, s2 and t2, then t2 through s1 and s2; the pair of two triggers was
    // already handled under t1. Within a pair the trigger hears it before the other. s1 and s2
    // overlap as well, but neither is a trigger.
    EXPECT_THAT(log, ElementsAre("t1 enter s1", "s1 enter t1", "t1 enter s2", "s2 enter t1", "t1 enter t2",
                                 "t2 enter t1", "t2 enter s1", "s1 enter t2", "t2 enter s2", "s2 enter t2"));
}

TEST_F(TriggerTest, CollidersOfOneObjectNeverTriggerEachOther) {
    BoxCollider& gate = AddBox("vehicle", {}, {2, 2, 2}, true);
    // This sphere overlaps the vehicle's own trigger box, yet no event between the two may appear.
    // The stone touches both colliders but gives one pair, since only the box is a trigger.
    gate.GetSceneObject().AddComponent<SphereCollider>();
    Record(gate);
    Record(AddSphere("stone", {}, 0.5f));
    StepFrames(2);
    EXPECT_THAT(log, ElementsAre("vehicle enter stone", "stone enter vehicle"));
}

TEST_F(TriggerTest, ColliderDisabledByAnEarlierHandlerOfTheSameStepHearsNeitherEnterNorExit) {
    BoxCollider& gate = AddBox("gate", {}, {2, 2, 2}, true);
    SphereCollider& first = AddSphere("first", {}, 0.5f);
    SphereCollider& second = AddSphere("second", {}, 0.5f);
    Record(first);
    Record(second);
    Record(gate).onEnter = [&](Collider& other) {
        // Runs while the events of the step are still being delivered, with the pair of gate and
        // second due next. That pair must be dropped, and no exit may follow for an enter nobody
        // heard.
        if (&other == &first) second.SetEnabled(false);
    };
    StepFrames(2);
    EXPECT_THAT(log, ElementsAre("gate enter first", "first enter gate"));
}

TEST_F(TriggerTest, TriggersFollowTheScaleAndTheParentsOfTheirTransforms) {
    SceneObject& holder = Create("holder");
    BoxCollider& gate = AddBox("gate", {}, {1, 1, 1}, true);
    gate.GetTransform().SetParent(&holder.GetTransform());
    // The ball's near edge is at 1.2 - 0.5 = 0.7, outside the gate's half width of 0.5. Doubling
    // the gate's x scale makes that 1, and they overlap.
    Record(AddSphere("ball", {1.2f, 0, 0}, 0.5f));
    StepFrames(2);
    ASSERT_THAT(log, IsEmpty());

    gate.GetTransform().SetLocalScale({2, 1, 1});
    StepFrames(2);
    EXPECT_THAT(log, ElementsAre("ball enter gate"));

    // Moves only the parent: the gate rises with it and leaves the ball behind.
    holder.GetTransform().SetPosition({0, 5, 0});
    StepFrames(2);
    EXPECT_THAT(log, ElementsAre("ball enter gate", "ball exit gate"));
}

TEST_F(TriggerTest, LayersThatTheMatrixSeparatesNeverTriggerUntilItJoinsThemAgain) {
    Physics().IgnoreLayerCollision(Layers::kTile, 9);
    Record(AddBox("gate", {}, {2, 2, 2}, true, Layers::kTile));
    Record(AddSphere("ball", {}, 0.5f, false, 9));
    // On a layer the matrix still allows, this ball shows that just the one pair of layers is
    // separated.
    Record(AddSphere("other", {}, 0.5f, false, 10));
    StepFrames(3);
    EXPECT_THAT(log, ElementsAre("gate enter other", "other enter gate"));

    log.clear();
    // Passing false joins the layers again. The ball has been inside all along, so it enters
    // without having to move.
    Physics().IgnoreLayerCollision(Layers::kTile, 9, false);
    StepFrames(2);
    EXPECT_THAT(log, ElementsAre("gate enter ball", "ball enter gate"));
}

struct SeparationCase {
    const char* name;
    // Breaks the pair by layers alone; the two objects go on overlapping, so only the matrix can
    // cause the exit.
    std::function<void(PhysicsSystem&, SceneObject& ball)> separate;
};

class TriggerSeparationTest : public TriggerTest, public ::testing::WithParamInterface<SeparationCase> {};

TEST_P(TriggerSeparationTest, SeparatingTheLayersOfAPairInsideReportsLeaving) {
    Record(AddBox("gate", {}, {2, 2, 2}, true, Layers::kTile));
    // The ball has no recorder, so every event shows up as a single line from the gate.
    SphereCollider& ball = AddSphere("ball", {}, 0.5f, false, 9);
    StepFrames(2);
    ASSERT_THAT(log, ElementsAre("gate enter ball"));
    GetParam().separate(Physics(), ball.GetSceneObject());
    StepFrames(2);
    EXPECT_THAT(log, ElementsAre("gate enter ball", "gate exit ball"));
}

INSTANTIATE_TEST_SUITE_P(
    TriggerWays, TriggerSeparationTest,
    ::testing::Values(
        SeparationCase{"MatrixIgnoresThePair",
                       [](PhysicsSystem& physics, SceneObject&) { physics.IgnoreLayerCollision(Layers::kTile, 9); }},
        SeparationCase{"BallMovesToAnIgnoredLayer",
                       [](PhysicsSystem& physics, SceneObject& ball) {
                           // Ignoring layer 12 changes nothing while the ball is on layer 9; the
                           // pair ends when the ball changes layer.
                           physics.IgnoreLayerCollision(Layers::kTile, 12);
                           ball.SetLayer(12);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Removal { DisableCollider, DeactivateObject, Destroy, DestroyImmediate };

struct RemovalCase {
    const char* name;
    Removal removal;
    // True removes the gate, false the ball.
    bool triggerSide;
};

class TriggerRemovalTest : public TriggerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TriggerRemovalTest, LeavingIsReportedOnceToBothSides) {
    BoxCollider& gate = AddBox("gate", {}, {2, 2, 2}, true);
    SphereCollider& ball = AddSphere("ball", {}, 0.5f);
    Record(gate);
    Record(ball);
    StepFrames(2);
    ASSERT_THAT(log, ElementsAre("gate enter ball", "ball enter gate"));
    log.clear();

    // The cast gives both branches the common base type, so the result is a reference to the
    // collider itself; a BoxCollider and a SphereCollider have no common type of their own.
    Collider& removed = GetParam().triggerSide ? static_cast<Collider&>(gate) : ball;
    switch (GetParam().removal) {
        case Removal::DisableCollider: removed.SetEnabled(false); break;
        case Removal::DeactivateObject: removed.GetSceneObject().SetActive(false); break;
        case Removal::Destroy: GetWorld().Destroy(removed.GetSceneObject()); break;
        case Removal::DestroyImmediate: GetWorld().DestroyImmediate(removed.GetSceneObject()); break;
    }
    StepFrames(3);
    // The removed side must hear the exit too, and both names must still be readable, even when
    // the object was destroyed at once. Three frames give a repeated exit time to show up.
    EXPECT_THAT(log, ElementsAre("gate exit ball", "ball exit gate"));
}

// Runs all four ways of removal for both sides of the pair.
INSTANTIATE_TEST_SUITE_P(TriggerWays, TriggerRemovalTest,
                         ::testing::Values(RemovalCase{"DisableTrigger", Removal::DisableCollider, true},
                                           RemovalCase{"DisableOther", Removal::DisableCollider, false},
                                           RemovalCase{"DeactivateTrigger", Removal::DeactivateObject, true},
                                           RemovalCase{"DeactivateOther", Removal::DeactivateObject, false},
                                           RemovalCase{"DestroyTrigger", Removal::Destroy, true},
                                           RemovalCase{"DestroyOther", Removal::Destroy, false},
                                           RemovalCase{"DestroyTriggerAtOnce", Removal::DestroyImmediate, true},
                                           RemovalCase{"DestroyOtherAtOnce", Removal::DestroyImmediate, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ReenabledColliderEntersAgainAtTheNextStep) {
    Record(AddBox("gate", {}, {2, 2, 2}, true));
    SphereCollider& ball = AddSphere("ball", {}, 0.5f);
    StepFrames(2);
    ball.SetEnabled(false);
    // Both switches happen between two steps, yet the old overlap is not carried over: the exit is
    // reported first and then a new enter.
    ball.SetEnabled(true);
    StepFrames(2);
    EXPECT_THAT(log, ElementsAre("gate enter ball", "gate exit ball", "gate enter ball"));
}

TEST_F(TriggerTest, ManyTriggersGoingInOneFrameLeaveTheOthersWorking) {
    std::vector<Ref<SceneObject>> gates;
    for (int i = 0; i < 2000; ++i) {
        gates.emplace_back(
            AddBox("gate" + std::to_string(i), {static_cast<float>(i) * 10, 0, 0}, {2, 2, 2}, true)
                .GetSceneObject());
    }
    // Gate 1000 is the survivor, at x = 1000 * 10 = 10000, where the ball is placed after the
    // others are gone.
    Record(*gates[1000]->GetComponent<Collider>());
    for (size_t i = 0; i < gates.size(); ++i) {
        if (i != 1000) GetWorld().Destroy(*gates[i]);
    }
    StepFrames(1);
    AddSphere("ball", {10000, 0, 0}, 0.5f);
    StepFrames(2);
    EXPECT_THAT(log, ElementsAre("gate1000 enter ball"));
}

// Switching a trigger off and on again before the next step registers it twice under one creation number for
// a moment; destroying it then must unregister the live entry, or the next step would reach a freed collider.
TEST_F(TriggerTest, ATriggerSwitchedOffAndOnThenDestroyedInOneFrameIsGone) {
    BoxCollider& gate = AddBox("gate", {}, {2, 2, 2}, true);
    // Its near edge at 4.5 is well outside the gate, which ends at 1, so it causes no events.
    AddSphere("ball", {5, 0, 0}, 0.5f);
    Record(gate);
    StepFrames(1);
    gate.SetEnabled(false);
    gate.SetEnabled(true);
    GetWorld().DestroyImmediate(gate.GetSceneObject());
    // Stands exactly where the gate was. If the gate were still registered, the two triggers would
    // overlap and the gate's recorder would write to the log.
    AddBox("keeper", {}, {2, 2, 2}, true);
    StepFrames(2);
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace engine::testing
