/*
 * Steps frames and compares the logged state operations, frame by frame, with the life cycle an
 * interaction should have. Interactions start either by moving an actor into the trigger box or
 * directly through StartFrom, which leaves the actor empty and makes the log show a dash for it.
 * The recording controllers append to one shared log, which Take empties, so each expectation
 * covers what happened since the last Take. The later suites remove the trigger in the middle of
 * an interaction and let one maker controller serve several actors through instances of its own.
 */
#include <gmock/gmock.h>

#include "InteractionFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace interactiontest {
namespace {

class InteractionControllerTest : public InteractionFixture {
protected:
    InteractionControllerTest()
        : controller(Make<RecordingController>("controller")),
          trigger(MakeTrigger(controller)),
          player(MakeActor("player")) {
        // One frame runs with the player still outside, so that the tests start from a settled
        // scene.
        StepFrames(1);
    }

    /// Starts an interaction the way a trigger does, without an actor inside.
    void StartFrom(InteractionTrigger& from) {
        // The trigger has to be set first: without a current trigger the next step ends the
        // interaction instead of running its Begin step.
        controller.currentTrigger = &from;
        controller.Interact();
    }

    RecordingController& controller;
    InteractionTrigger& trigger;
    InteractionActor& player;
};

TEST_F(InteractionControllerTest, PlainControllerAdvancesOneStatePerFrameUntilTheActorLeaves) {
    MoveTo(player, kInside);
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre(At(0, "player.Begin"))) << "the enter and the first step share a frame";
    EXPECT_EQ(controller.State(), InteractionState::TransitionIn);
    EXPECT_EQ(controller.currentTrigger.Get(), &trigger);
    EXPECT_EQ(controller.currentActor.Get(), &player);

    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre(At(0, "player.TransitionIn")));
    EXPECT_EQ(controller.State(), InteractionState::Interacting);
    StepFrames(3);
    // Offsets count back from the current frame, so three stepped frames are written as -2, -1 and
    // 0.
    EXPECT_THAT(Take(), ElementsAre(At(-2, "player.Interaction"), At(-1, "player.Interaction"),
                                    At(0, "player.Interaction")));

    MoveTo(player, kOutside);
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre(At(0, "player.End"))) << "leaving sets End; the same frame's step ends it";
    EXPECT_EQ(controller.State(), InteractionState::None);
    EXPECT_FALSE(controller.currentTrigger);
    EXPECT_FALSE(controller.currentActor);
    StepFrames(2);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(InteractionControllerTest, EndInteractionInBeginSkipsTheBeginStep) {
    StartFrom(trigger);
    // Interact only sets the state; Begin is logged by the next step. Ending before that step
    // replaces the state, so End is the sole entry, in the first of the two frames.
    controller.EndInteraction();
    StepFrames(2);
    EXPECT_THAT(Take(), ElementsAre(At(-1, "-.End")));
}

TEST_F(InteractionControllerTest, InteractWithoutATriggerBeginsAndIsEndedByTheNextStep) {
    controller.Interact();
    EXPECT_TRUE(controller.IsInteracting());
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre(At(0, "-.End")));
    EXPECT_FALSE(controller.IsInteracting());
}

TEST_F(InteractionControllerTest, NotInteractableReportsTheFailureOnlyAndEndInteractionWhileIdleDoesNothing) {
    controller.interactable = false;
    // The failure is logged inside this call, before the two frames are stepped, hence the offset
    // of -2. EndInteraction adds no End entry because nothing was started.
    controller.Interact();
    controller.EndInteraction();
    EXPECT_EQ(controller.State(), InteractionState::None);
    StepFrames(2);
    EXPECT_THAT(Take(), ElementsAre(At(-2, "-.Failed")));
}

TEST_F(InteractionControllerTest, AStartWhileRunningIsIgnored) {
    StartFrom(trigger);
    StepFrames(2);
    // The controller is in Interacting by now. The call must neither restart it nor report a
    // failure, so the third frame simply logs Interaction.
    controller.Interact();
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre(At(-2, "-.Begin"), At(-1, "-.TransitionIn"), At(0, "-.Interaction")));
}

TEST_F(InteractionControllerTest, SecondActorIsRefusedWhileTheFirstIsCurrentAndAcceptedAfterTheEnd) {
    InteractionActor& other = MakeActor("other");
    // Setting the current actor by hand is enough for the refusal; no collider or trigger is
    // involved.
    controller.currentActor = &player;
    EXPECT_FALSE(controller.CanInteractWith(&other));
    EXPECT_TRUE(controller.IsInteractingWith(&player));
    StartFrom(trigger);
    controller.EndInteraction();
    // The End step runs in this frame and clears the current actor, which makes room for the other
    // one.
    StepFrames(1);
    EXPECT_TRUE(controller.CanInteractWith(&other));
    EXPECT_FALSE(controller.IsInteractingWith(&player));
}

/// How the trigger that started an interaction goes away in the middle of it.
enum class TriggerLoss { Destroyed, Deactivated, Disabled };

class TriggerLossTest : public InteractionControllerTest, public ::testing::WithParamInterface<TriggerLoss> {};

TEST_P(TriggerLossTest, EndsTheInteractionAtTheNextStepWithoutRunningTheCurrentState) {
    StartFrom(trigger);
    // Three frames run Begin, TransitionIn and the first Interaction.
    StepFrames(3);
    ASSERT_EQ(controller.State(), InteractionState::Interacting);
    // Drops the entries of the start-up, so that the checks below see just what follows the loss.
    Take();
    switch (GetParam()) {
        case TriggerLoss::Destroyed:
            GetWorld().Destroy(trigger.GetSceneObject());
            StepFrames(1);  // a destroyed object stays alive until the end of the frame
            EXPECT_THAT(Take(), ElementsAre(At(0, "-.Interaction")));
            break;
        // Unlike destruction, deactivating or disabling takes effect at once, so no further
        // Interaction is logged before the End.
        case TriggerLoss::Deactivated: trigger.GetSceneObject().SetActive(false); break;
        case TriggerLoss::Disabled: trigger.SetEnabled(false); break;
    }
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre(At(0, "-.End")));
    EXPECT_EQ(controller.State(), InteractionState::None);
    EXPECT_FALSE(controller.currentTrigger);
}

std::string LossName(const ::testing::TestParamInfo<TriggerLoss>& info) {
    // Indexed by the enum's value, so the names must stay in the order in which TriggerLoss
    // declares them.
    constexpr const char* kNames[] = {"Destroyed", "Deactivated", "Disabled"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Losses, TriggerLossTest,
                         ::testing::Values(TriggerLoss::Destroyed, TriggerLoss::Deactivated, TriggerLoss::Disabled),
                         LossName);

// A controller that allows multiple actors acts as a maker: each actor entering its trigger gets a
// controller instance of its own on the same scene object.
class MultipleActorsTest : public InteractionFixture {
protected:
    MultipleActorsTest()
        : maker(Make<RecordingController>("controller",
                                          R"({"allowMultiple": true, "interactionType": "InteractionType5"})")),
          trigger(MakeTrigger(maker)),
          first(MakeActor("first")),
          second(MakeActor("second")) {
        StepFrames(1);
    }

    std::vector<RecordingController*> Controllers() const {
        std::vector<RecordingController*> found;
        // Returns the maker first and then the living instances in the order they were made, which
        // the tests rely on when they index the result.
        maker.GetSceneObject().GetComponents(found);
        return found;
    }

    RecordingController& maker;
    InteractionTrigger& trigger;
    InteractionActor& first;
    InteractionActor& second;
};

TEST_F(MultipleActorsTest, EachActorGetsAnInstanceWithConstructionDefaultsThatEndsAndRemovesItselfAlone) {
    // The actors enter one frame apart, which fixes the order of their instances. The second needs
    // two frames, Begin and TransitionIn, to reach Interacting like the first.
    MoveTo(first, kInside);
    StepFrames(1);
    MoveTo(second, kInside);
    StepFrames(2);
    const std::vector<RecordingController*> all = Controllers();
    ASSERT_EQ(all.size(), 3u);
    for (RecordingController* instance : {all[1], all[2]}) {
        // The maker's allowMultiple and interaction type are not handed on: the instances report
        // false and Default, while the maker keeps InteractionType5.
        EXPECT_FALSE(instance->AllowMultiple());
        EXPECT_EQ(instance->InteractionType(), InteractionType::Default);
        EXPECT_EQ(instance->State(), InteractionState::Interacting);
    }
    EXPECT_EQ(all[1]->currentActor.Get(), &first);
    EXPECT_EQ(all[2]->currentActor.Get(), &second);
    EXPECT_EQ(maker.State(), InteractionState::None) << "the maker itself serves nobody";
    EXPECT_EQ(maker.InteractionType(), InteractionType::InteractionType5);

    Take();
    MoveTo(first, kOutside);
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre(At(0, "first.End"), At(0, "second.Interaction")));
    EXPECT_FALSE(maker.IsInteractingWith(&first));
    EXPECT_TRUE(maker.IsInteractingWith(&second));
    // The instance that ended is gone within the same frame, and the second actor's instance is
    // unaffected.
    EXPECT_THAT(Controllers(), ElementsAre(&maker, all[2]));

    MoveTo(second, kOutside);
    StepFrames(1);
    EXPECT_THAT(Controllers(), ElementsAre(&maker));

    MoveTo(first, kInside);
    StepFrames(1);
    // The log was not taken after the second actor left, so its End from the previous frame comes
    // first.
    EXPECT_THAT(Take(), ElementsAre(At(-1, "second.End"), At(0, "first.Begin")))
        << "a new entry makes a new instance";
    EXPECT_EQ(Controllers().size(), 2u);
}

TEST_F(MultipleActorsTest, AControllerTypeThatCannotBeMadeLogsAndStartsNothing) {
    // Never added to the type registry, which is what makes creating an instance fail.
    class Unregistered : public InteractionController {};
    auto& lone = Create("lone").AddComponent<Unregistered>();
    // Set directly, since the fixture's Author accepts registered types only.
    lone.allowMultiple = true;
    EXPECT_EQ(lone.GetInstance(&first), nullptr);
    EXPECT_EQ(log_.Lines().back().text,
              "lone: cannot make a per-actor instance, its type is not registered or not default-constructible");
}

}  // namespace
}  // namespace interactiontest
