/*
 * Follows a state machine frame by frame by having its states write their calls into a shared
 * list. ChangeState<T>() only records a request; the next frame step exits the current state and
 * enters the new one, at once or after the transition's enter delay. Tests take the list after
 * each step, which also empties it, so every expectation covers just the calls since the previous
 * take.
 */
#include <gmock/gmock.h>

#include "core/StateMachine.h"
#include "support/WorldFixture.h"

using engine::testing::WorldFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Shared by the state types and not tied to a world, so the fixture clears it before each test.
std::vector<std::string> steps;

// The machine tells states apart by type, and each letter makes a distinct type with its own
// prefix, such as "A.Enter".
template <char Letter>
class LetterState : public State {
public:
    void EnterState() override { steps.push_back(std::string(1, Letter) + ".Enter"); }
    void UpdateState() override { steps.push_back(std::string(1, Letter) + ".Update"); }
    void ExitState() override { steps.push_back(std::string(1, Letter) + ".Exit"); }
};
using StateA = LetterState<'A'>;
using StateB = LetterState<'B'>;

class StateMachineTest : public WorldFixture {
protected:
    StateMachineTest() : machine(Create("machine").AddComponent<StateMachine>()) { steps.clear(); }
    std::vector<std::string> Take() { return std::exchange(steps, {}); }
    StateMachine& machine;
};

TEST_F(StateMachineTest, FirstChangeEntersAtOnceWhateverTheDelayAndTheStateThenUpdatesEveryFrame) {
    machine.GetStateTransition().enterDelay = 0.5f;
    machine.ChangeState<StateA>();
    EXPECT_THAT(Take(), IsEmpty()) << "the change happens at the next frame step";
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre("A.Enter"));
    EXPECT_EQ(machine.CurrentState(), machine.GetComponent<StateA>());
    // Entering used up the previous frame without an update, so two more frames give exactly two
    // updates.
    StepFrames(2);
    EXPECT_THAT(Take(), ElementsAre("A.Update", "A.Update"));
}

TEST_F(StateMachineTest, SecondRequestInOneFrameReplacesThePendingOneAndTheCurrentTypeIsIgnored) {
    machine.ChangeState<StateA>();
    StepFrames(1);
    Take();
    machine.ChangeState<StateB>();
    machine.ChangeState<StateA>();  // the current state: nothing, and the pending B stays
    machine.ChangeState<StateB>();  // already the next one: nothing
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre("A.Exit", "B.Enter"));

    auto* extra = &machine.GetState<StateA>();
    EXPECT_EQ(extra, machine.GetComponent<StateA>()) << "GetState reuses the component on the object";
}

TEST_F(StateMachineTest, DelayedEnterRunsInRealTimeAndNoStateUpdatesInBetween) {
    machine.ChangeState<StateA>();
    StepFrames(1);
    machine.GetStateTransition().enterDelay = 0.5f;
    // With the scale at 0, a delay counted in game time would not end.
    GetWorld().GetTime().timeScale = 0;  // a real-time delay runs anyway
    machine.ChangeState<StateB>();
    Take();
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre("A.Exit"));
    // The delay is measured from the exit frame. The wait loop below gives up after one second, so
    // a lost enter fails the test instead of hanging it, and the result may be late by up to one
    // frame.
    const double exitedAt = GetWorld().GetTime().realtimeSinceStartup;
    machine.ChangeState<StateA>();  // dropped: a transition is running
    while (steps.empty() && GetWorld().GetTime().realtimeSinceStartup < exitedAt + 1) StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre("B.Enter")) << "nothing updated in between";
    EXPECT_NEAR(GetWorld().GetTime().realtimeSinceStartup - exitedAt, 0.5, kFrameDelta);
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre("B.Update"));
    EXPECT_EQ(machine.CurrentState(), machine.GetComponent<StateB>());
}

}  // namespace
