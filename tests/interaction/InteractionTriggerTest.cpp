/*
 * Checks which actor a trigger hands to its controller, in which frame, and what happens to those
 * that have to wait. Actors are moved in and out of the trigger, frames are stepped, and the calls
 * the recording controller logged are compared with frame numbers relative to the current frame.
 * Take returns the calls logged since the last Take, so a test calls it once beforehand to drop
 * what it does not want to compare. The later fixtures run the same checks over tables: one for
 * actors destroyed during an interaction, one for the actor type filter.
 */
#include <gmock/gmock.h>

#include "InteractionFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace interactiontest {
namespace {

class InteractionTriggerTest : public InteractionFixture {
protected:
    InteractionTriggerTest()
        : controller(Make<RecordingController>("controller")),
          trigger(MakeTrigger(controller)),
          a(MakeActor("a")),
          b(MakeActor("b")) {
        // The trigger's frame, not the fixture's: OnExit is raised again while the world shuts down.
        const auto record = [this](const char* what) {
            // Captures by value, because the returned handler outlives the call of record that
            // made it.
            return [this, what](engine::Object* sender, const engine::EventArgs&) {
                EXPECT_EQ(sender, &trigger);
                // Puts the frame number first, the form that At(offset, text) is compared with;
                // offset 0 is the current frame.
                events.push_back(fmt::format("{} {}", sender->GetWorld().GetTime().frameCount, what));
            };
        };
        trigger.OnEnter.Subscribe(record("OnEnter"));
        trigger.OnExit.Subscribe(record("OnExit"));
        // Runs one frame with both actors still outside, so each test starts from a settled world.
        StepFrames(1);
    }

    // Members are initialized in the order declared here. The trigger is made from the controller,
    // so the controller has to stay above it.
    RecordingController& controller;
    InteractionTrigger& trigger;
    InteractionActor& a;
    InteractionActor& b;
    std::vector<std::string> events;
};

TEST_F(InteractionTriggerTest, ASecondActorWaitsInTheQueueAndBeginsOnceTheFirstHasEnded) {
    MoveTo(a, kInside);
    StepFrames(3);
    MoveTo(b, kInside);
    StepFrames(2);
    EXPECT_EQ(controller.currentActor.Get(), &a) << "b was refused and queued";
    Take();

    MoveTo(a, kOutside);
    // Three frames cover the hand-over: a ends in the first, b begins in the second and
    // transitions in during the third.
    StepFrames(3);
    // The trigger was made after the controller, so it serves the queue right after the controller's end step.
    EXPECT_THAT(Take(), ElementsAre(At(-2, "a.End"), At(-1, "b.Begin"), At(0, "b.TransitionIn")));
    EXPECT_EQ(controller.currentActor.Get(), &b);
    EXPECT_EQ(controller.currentTrigger.Get(), &trigger);
}

TEST_F(InteractionTriggerTest, AnActorThatLeavesWhileQueuedNeverBegins) {
    MoveTo(a, kInside);
    MoveTo(b, kInside);
    StepFrames(3);
    MoveTo(b, kOutside);
    // The step lets the trigger notice that b left while a still holds the controller. Only then
    // does a leave, with nobody valid left to serve.
    StepFrames(1);
    MoveTo(a, kOutside);
    StepFrames(3);
    // Calls read like "12 b.Begin", so " b." with its leading space matches calls made for b
    // alone.
    for (const std::string& call : Take()) EXPECT_THAT(call, ::testing::Not(::testing::HasSubstr(" b."))) << call;
    EXPECT_FALSE(controller.IsInteracting());
}

TEST_F(InteractionTriggerTest, OnEnterAndOnExitComeOnceForTwoActors) {
    MoveTo(a, kInside);
    StepFrames(2);
    MoveTo(b, kInside);
    StepFrames(2);
    MoveTo(a, kOutside);
    StepFrames(2);
    MoveTo(b, kOutside);
    StepFrames(1);
    // Seven frames are stepped in all. OnEnter belongs to the first, 7 - 6 = 1, when a enters the
    // empty trigger, and OnExit to the seventh, when b leaves it empty. b entering and a leaving
    // raise nothing, since someone else is inside.
    EXPECT_THAT(events, ElementsAre(At(-6, "OnEnter"), At(0, "OnExit")));
}

TEST_F(InteractionTriggerTest, DisablingTheTriggerEndsTheInteractionAndRaisesOnExit) {
    MoveTo(a, kInside);
    MoveTo(b, kInside);
    StepFrames(3);
    Take();
    events.clear();

    // OnExit is raised inside this call, before another frame runs, while the controller ends the
    // interaction in its next step. b is still queued and inside, but must not begin afterwards.
    trigger.SetEnabled(false);
    EXPECT_THAT(events, ElementsAre(At(0, "OnExit")));
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre(At(0, "a.End")));
    StepFrames(3);
    EXPECT_THAT(Take(), IsEmpty()) << "a disabled trigger serves no queue";
}

TEST_F(InteractionTriggerTest, AQueuedActorDestroyedWithoutLeavingDoesNotHoldUpTheQueue) {
    InteractionActor& c = MakeActor("c");
    MoveTo(a, kInside);
    StepFrames(1);
    // Entering on separate frames fixes the order of the queue: b first, then c.
    MoveTo(b, kInside);
    StepFrames(1);
    MoveTo(c, kInside);
    StepFrames(1);
    GetWorld().Destroy(c);  // the component alone: its collider stays inside and never leaves
    StepFrames(1);
    MoveTo(a, kOutside);
    StepFrames(3);
    EXPECT_EQ(controller.currentActor.Get(), &b);
}

TEST_F(InteractionTriggerTest, AnActorOnAnAncestorOfTheColliderInteracts) {
    engine::SceneObject& body = Create("body");
    body.GetTransform().SetParent(&a.GetTransform(), false);
    body.AddComponent<engine::SphereCollider>().radius = 0.5f;
    // With a's own collider off, only the child's collider can enter, so the actor has to be found
    // by going up the hierarchy.
    a.GetComponent<engine::SphereCollider>()->SetEnabled(false);
    MoveTo(a, kInside);
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre(At(0, "a.Begin")));
    GetWorld().Destroy(a.GetSceneObject());  // the child's collider leaves while the object goes inactive
    StepFrames(2);
    // The destroyed actor still gets its transition in the frame of the Destroy call. By the next
    // frame it is gone, so the end is logged with "-" in place of a name.
    EXPECT_THAT(Take(), ElementsAre(At(-1, "a.TransitionIn"), At(0, "-.End")));
    EXPECT_THAT(events, ElementsAre(At(-2, "OnEnter"), At(-1, "OnExit")));
}

// One row of the table: the order of the components on the station, and whether the next actor
// queues or arrives late.
struct DestroyedActorCase {
    const char* what;
    bool triggerFirst;
    /// The next actor enters just after the first is destroyed instead of waiting in the queue.
    bool newcomer;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const DestroyedActorCase& test, std::ostream* out) {
    *out << test.what;
}

class DestroyedActorTest : public InteractionFixture,
                           public ::testing::WithParamInterface<DestroyedActorCase> {};

// Whichever component steps first, and whether the next actor was queued or has just come in, the
// order must be the same: the end of the destroyed actor's interaction in one frame, the next
// actor's begin in the following one.
TEST_P(DestroyedActorTest, TheNextActorIsServedAfterTheEndStepOfTheDestroyedOne) {
    // Trigger and controller on one object: their order there decides which steps first in a frame.
    engine::SceneObject& station = Create("station");
    // The station stays inactive until the box, the trigger flag and the controller reference are
    // set, so the components do not go live half configured.
    station.SetActive(false);
    auto& box = station.AddComponent<engine::BoxCollider>();
    box.size = {2, 2, 2};
    box.isTrigger = true;
    // A null pointer marks the other order: the trigger is then added after the controller, a few
    // lines below.
    InteractionTrigger* trigger =
        GetParam().triggerFirst ? &station.AddComponent<InteractionTrigger>() : nullptr;
    auto& controller = station.AddComponent<RecordingController>();
    if (trigger == nullptr) trigger = &station.AddComponent<InteractionTrigger>();
    // The 1 in the JSON stands for the first object in the list that follows, here the controller.
    Author(*trigger, R"({"controller": 1})", {&controller});
    station.SetActive(true);
    InteractionActor& first = MakeActor("first");
    InteractionActor& next = MakeActor("next");
    StepFrames(1);

    MoveTo(first, kInside);
    // A waiting actor enters together with the first one and is queued; a newcomer stays outside
    // until the first is gone.
    if (!GetParam().newcomer) MoveTo(next, kInside);
    StepFrames(3);
    GetWorld().Destroy(first.GetSceneObject());
    StepFrames(1);  // gone at the end of this frame, which ends its interaction
    if (GetParam().newcomer) MoveTo(next, kInside);
    Take();
    StepFrames(2);
    EXPECT_THAT(Take(), ElementsAre(At(-1, "-.End"), At(0, "next.Begin")));
    EXPECT_EQ(controller.currentActor.Get(), &next);
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyedActorTest,
                         ::testing::Values(DestroyedActorCase{"QueuedTriggerFirst", true, false},
                                           DestroyedActorCase{"QueuedControllerFirst", false, false},
                                           DestroyedActorCase{"NewcomerTriggerFirst", true, true},
                                           DestroyedActorCase{"NewcomerControllerFirst", false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(InteractionTriggerTest, ATriggerWithoutAControllerIgnoresEveryone) {
    auto& lone = MakeTrigger(controller);
    // Destroyed before the first step, so the trigger has lost its controller by the time the
    // actor moves in.
    GetWorld().Destroy(controller);
    int entered = 0;
    lone.OnEnter.Subscribe([&](engine::Object*, const engine::EventArgs&) { ++entered; });
    StepFrames(1);
    MoveTo(a, kInside);
    StepFrames(2);
    MoveTo(a, kOutside);
    StepFrames(2);
    EXPECT_EQ(entered, 0);
}

// The two type fields hold JSON text, hence the quotes inside the raw strings; "ALL" is a marker
// that Types expands.
struct FilterCase {
    const char* triggerAccepts;
    const char* actorIs;
    bool begins;
};

class ActorTypeFilterTest : public InteractionFixture, public ::testing::WithParamInterface<FilterCase> {
protected:
    /// The authored value; "ALL" lists every member, which data writes for all bits set.
    static std::string Types(const std::string& value) {
        if (value != "ALL") return value;
        std::vector<std::string> names;
        for (const auto& member : engine::EnumReflection<InteractionActorType>::members) {
            // Each name gets its own quotes, so that the joined list is a valid JSON array of
            // strings.
            names.push_back(fmt::format("\"{}\"", member.name));
        }
        return fmt::format("[{}]", fmt::join(names, ", "));
    }
};

TEST_P(ActorTypeFilterTest, TriggerAcceptsActorsSharingABitOrEveryoneWithAllBitsSet) {
    auto& controller = Make<RecordingController>("controller");
    MakeTrigger(controller, Types(GetParam().triggerAccepts));
    InteractionActor& actor = MakeActor("actor", Types(GetParam().actorIs));
    StepFrames(1);
    MoveTo(actor, kInside);
    StepFrames(1);
    EXPECT_EQ(controller.IsInteracting(), GetParam().begins);
}


// Types match when they share a bit: Player and Roller are bits 0 and 2, 1 + 4 = 5, Roller and
// Weapon are bits 2 and 3, 4 + 8 = 12, and 5 & 12 = 4 lets the actor begin. "ALL" on the trigger
// is a case of its own, as it accepts even an actor with None, which shares no bit. On the actor
// side "ALL" simply contains bit 31.
INSTANTIATE_TEST_SUITE_P(Cases, ActorTypeFilterTest,
                         ::testing::Values(FilterCase{R"("Player")", R"("Player")", true},
                                           FilterCase{R"("Player")", R"("Enemy")", false},
                                           FilterCase{R"(["Player", "Roller"])", R"(["Roller", "Weapon"])", true},
                                           FilterCase{R"("Player")", R"("None")", false},
                                           FilterCase{R"("None")", R"("Player")", false},
                                           FilterCase{"ALL", R"("None")", true},
                                           FilterCase{R"("InteractionActorType31")", "ALL", true}));

}  // namespace
}  // namespace interactiontest
