/*
 * Drives animators through their state machine from outside, by setting parameters or calling
 * Play, and checks the state they reach, their normalized time and the warnings logged. A
 * parameter takes effect at the next step, when transitions are tested, whereas Play switches at
 * once. Most tests share the Idle and Attack controller; others write one of their own first. The
 * table at the end tests the condition modes one at a time.
 */
#include <gmock/gmock.h>

#include "AnimTestFixture.h"

using engine::Animator;
using engine::LogLevel;

namespace animtest {
namespace {

class AnimatorStateTest : public AnimFixture {
  protected:
    AnimatorStateTest() { WriteIdleAttack(); }
};

TEST_F(AnimatorStateTest, TriggerLeadsFromIdleToAttackAndExitTimeBringsItBack) {
    Rig rig = MakeRig("controllers/enemy.asset.json");
    std::vector<std::string> entered;
    // The handler reads the name back from the animator, so the new state must already be current
    // when it is called.
    rig.animator.onStateEntered += [&] { entered.emplace_back(rig.animator.CurrentStateName()); };
    StepFrames(10);
    EXPECT_TRUE(rig.animator.IsInState("Idle"));

    rig.animator.SetTrigger("Attack");
    StepFrames(1);
    EXPECT_TRUE(rig.animator.IsInState("Attack"));
    EXPECT_EQ(rig.animator.NormalizedTime(), 0);
    // 0.45 s of the 0.5 s clip is 0.9 of a pass, just before the exit, and past the event at 0.25
    // s. The tolerance of 0.04 stands for 0.02 s, as stepping whole frames may not land exactly
    // there. The 0.1 s that follows crosses the end.
    StepSeconds(0.45);
    EXPECT_TRUE(rig.animator.IsInState("Attack"));
    EXPECT_NEAR(rig.animator.NormalizedTime(), 0.9, 0.04);
    EXPECT_THAT(rig.receiver.calls, testing::ElementsAre("AttackHit"));
    StepSeconds(0.1);
    EXPECT_TRUE(rig.animator.IsInState("Idle"));
    StepSeconds(1);
    EXPECT_TRUE(rig.animator.IsInState("Idle")) << "the transition consumed the trigger";
    EXPECT_THAT(entered, testing::ElementsAre("Attack", "Idle"));
}

TEST_F(AnimatorStateTest, TriggerStaysSetUntilATransitionConsumesItAndResetClearsIt) {
    Rig rig = MakeRig("controllers/enemy.asset.json");
    rig.animator.SetTrigger("Attack");
    StepFrames(1);
    rig.animator.SetTrigger("Attack");  // nothing leaves Attack on it
    // Attack ends after 0.5 s, and Idle then takes the waiting trigger, so a second Attack is
    // running at 0.6 s. That one uses the trigger up, and by 1.2 s the animator is back in Idle
    // for good.
    StepSeconds(0.6);
    EXPECT_TRUE(rig.animator.IsInState("Attack")) << "back in Idle, the kept trigger led to Attack again";
    StepSeconds(0.6);
    EXPECT_TRUE(rig.animator.IsInState("Idle"));

    rig.animator.SetTrigger("Attack");
    rig.animator.ResetTrigger("Attack");
    StepFrames(5);
    EXPECT_TRUE(rig.animator.IsInState("Idle"));
}

/// Sets the animator's trigger from its every-frame step on a chosen frame.
class AttackOnFrame : public engine::Component {
  public:
    // Frame count at which the trigger is set; the object needs an Animator by then.
    uint64_t frame = 0;

  protected:
    void Update() override {
        if (GetTime().frameCount == frame) GetComponent<Animator>()->SetTrigger("Attack");
    }
};

TEST_F(AnimatorStateTest, TriggerSetInUpdateIsTakenInTheSameFrame) {
    Rig rig = MakeRig("controllers/enemy.asset.json");
    // Two steps stop one frame short of the chosen one. The third runs Update and must also take
    // the transition, so animators have to be stepped after Update within a frame.
    rig.object.AddComponent<AttackOnFrame>().frame = GetWorld().GetTime().frameCount + 3;
    StepFrames(2);
    EXPECT_TRUE(rig.animator.IsInState("Idle"));
    StepFrames(1);
    EXPECT_TRUE(rig.animator.IsInState("Attack"));
}

TEST_F(AnimatorStateTest, PlayEntersAStateAtItsStartAndRefusesUnknownOnes) {
    Rig rig = MakeRig("controllers/enemy.asset.json");
    Rig other = MakeRig("controllers/enemy.asset.json", "Other");
    int entered = 0;
    rig.animator.onStateEntered += [&] { ++entered; };
    StepFrames(20);
    // No frame is stepped between this call and the checks, so the state change and the
    // notification both happen inside Play. No transition or trigger is involved.
    EXPECT_TRUE(rig.animator.Play("Attack"));
    EXPECT_TRUE(rig.animator.IsInState("Attack"));
    EXPECT_EQ(rig.animator.NormalizedTime(), 0);
    EXPECT_EQ(entered, 1);

    // The name is misspelled on purpose. A refused Play returns false and leaves the current state
    // alone.
    EXPECT_FALSE(rig.animator.Play("Atack"));
    EXPECT_FALSE(other.animator.Play("Atack"));
    EXPECT_TRUE(rig.animator.IsInState("Attack"));
    EXPECT_EQ(Logged(LogLevel::Warning, "Play: controller controllers/enemy.asset.json has no state 'Atack'"),
              1u)
        << "once per controller, however many animators ask";
}

TEST_F(AnimatorStateTest, ParametersStartAtTheirDefaultsAndWarnOnceAboutUnknownNamesAndTypes) {
    WriteController("controllers/params.asset.json", R"({
      "parameters": [{"name": "Speed", "type": "Float", "default": 1.5},
                     {"name": "Level", "type": "Int", "default": 3},
                     {"name": "Grounded", "type": "Bool", "default": true},
                     {"name": "Jump", "type": "Trigger"}],
      "states": [{"name": "Idle", "clip": "clips/idle.asset.json"}]})");
    Rig first = MakeRig("controllers/params.asset.json");
    Rig second = MakeRig("controllers/params.asset.json", "Second");
    Animator& animator = first.animator;
    EXPECT_EQ(animator.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator.GetInteger("Level"), 3);
    EXPECT_TRUE(animator.GetBool("Grounded"));
    animator.SetFloat("Speed", -2.25f);
    // Too large for a float to hold exactly: it would come back as 123456792, so this catches
    // integers being stored as floats.
    animator.SetInteger("Level", 123456789);
    animator.SetBool("Grounded", false);
    EXPECT_EQ(animator.GetFloat("Speed"), -2.25f);
    EXPECT_EQ(animator.GetInteger("Level"), 123456789);
    EXPECT_FALSE(animator.GetBool("Grounded"));
    EXPECT_EQ(second.animator.GetFloat("Speed"), 1.5f) << "values belong to each animator";

    // Two animators sharing one controller make four calls with the unknown name and two with the
    // wrong type, yet each mistake may be logged just once.
    for (Animator* each : {&first.animator, &second.animator}) {
        each->SetFloat("Sped", 4);
        each->SetFloat("Sped", 4);
        each->SetBool("Speed", true);
    }
    EXPECT_EQ(animator.GetFloat("Sped"), 0);
    EXPECT_EQ(animator.GetFloat("Speed"), -2.25f) << "a setter of another type leaves the value alone";
    // The fragment leaves out the calling method, so a second warning from GetFloat above would be
    // counted too.
    EXPECT_EQ(Logged(LogLevel::Warning, "controller controllers/params.asset.json has no parameter 'Sped'"),
              1u);
    EXPECT_EQ(Logged(LogLevel::Warning,
                     "SetBool: parameter 'Speed' of controller controllers/params.asset.json is a "
                     "Float"),
              1u);

    // Speed was -2.25 and Level 123456789 before this, so the defaults seen below can come from
    // the reset alone.
    first.object.SetActive(false);
    first.object.SetActive(true);
    EXPECT_EQ(animator.GetFloat("Speed"), 1.5f) << "enabling starts over";
    EXPECT_EQ(animator.GetInteger("Level"), 3);
}

TEST_F(AnimatorStateTest, AnAnimatorWithoutControllerWarnsOnceAndStandsStill) {
    engine::SceneObject& object = Create("Bare");
    Animator& animator = object.AddComponent<Animator>();
    // Setters, Play and stepping all meet the missing controller, and together they may log one
    // warning.
    animator.SetTrigger("Attack");
    animator.SetFloat("Speed", 1);
    EXPECT_FALSE(animator.Play("Idle"));
    StepFrames(3);
    EXPECT_EQ(animator.CurrentStateName(), "");
    // The current name is empty because there is no state, and an empty name must not count as a
    // match for that.
    EXPECT_FALSE(animator.IsInState(""));
    EXPECT_EQ(Logged(LogLevel::Warning, "the animator has no controller"), 1u);
}

TEST_F(AnimatorStateTest, AnyStateTransitionsInterruptEveryStateButRestartOnlyWhenAllowed) {
    // Flinch may interrupt itself and Die may not. Neither has a transition with an exit time, so
    // a return to 0 in normalized time can only mean that the state was entered again.
    WriteController("controllers/any.asset.json", R"({
      "parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "Dead", "type": "Bool"},
                     {"name": "Hit", "type": "Trigger"}],
      "states": [{"name": "Idle", "clip": "clips/idle.asset.json"},
                 {"name": "Attack", "clip": "clips/attack.asset.json"},
                 {"name": "Die", "clip": "clips/attack.asset.json"},
                 {"name": "Flinch", "clip": "clips/attack.asset.json"}],
      "transitions": [
        {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]},
        {"anyState": true, "to": "Die", "conditions": [{"parameter": "Dead", "mode": "If"}]},
        {"anyState": true, "to": "Flinch", "canTransitionToSelf": true,
         "conditions": [{"parameter": "Hit", "mode": "If"}]}]})");
    Rig rig = MakeRig("controllers/any.asset.json");
    rig.animator.SetTrigger("Hit");
    StepFrames(6);
    EXPECT_TRUE(rig.animator.IsInState("Flinch"));
    // The first Hit was used up on entering Flinch, so this one has to restart the state from
    // within itself.
    rig.animator.SetTrigger("Hit");
    StepFrames(1);
    EXPECT_EQ(rig.animator.NormalizedTime(), 0) << "restarted";

    rig.animator.SetBool("Dead", true);
    StepFrames(1);
    EXPECT_TRUE(rig.animator.IsInState("Die"));
    // Dead stays true, unlike a trigger. If Die could be entered from itself, it would restart in
    // every frame and its time would never pass 0.1.
    StepFrames(6);
    EXPECT_TRUE(rig.animator.IsInState("Die"));
    EXPECT_GT(rig.animator.NormalizedTime(), 0.1)
        << "a condition that keeps holding does not restart the state";
}

// Each condition mode against one parameter "Value" of the case's type, on the only transition A -> B. The
// parameter starts at a value for which the condition does not hold.
struct ConditionCase {
    const char* label;
    const char* type;
    // JSON text for the parameter's default, pasted in unquoted; triggers use null.
    const char* start;
    const char* mode;
    // Written into the condition in all cases, though the If and IfNot cases just pass 0.
    float threshold;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*set)(Animator&);
    bool taken;
};

void PrintTo(const ConditionCase& test, std::ostream* out) {
    *out << test.label;
}

// Greater and Less are strict: 0.5 against 0.5 and 2 against 2 do not lead on. The cases that
// expect no transition still call the setter, except for the unset trigger, so they show that a
// new value alone is not enough.
const ConditionCase kConditions[] = {
    {"FloatGreaterAbove", "Float", "0", "Greater", 0.5f, [](Animator& a) { a.SetFloat("Value", 0.6f); },
     true},
    {"FloatGreaterAtThreshold", "Float", "0", "Greater", 0.5f, [](Animator& a) { a.SetFloat("Value", 0.5f); },
     false},
    {"FloatLessBelow", "Float", "1", "Less", 0.5f, [](Animator& a) { a.SetFloat("Value", 0.4f); }, true},
    {"FloatLessAbove", "Float", "1", "Less", 0.5f, [](Animator& a) { a.SetFloat("Value", 0.7f); }, false},
    {"IntGreater", "Int", "0", "Greater", 2, [](Animator& a) { a.SetInteger("Value", 3); }, true},
    {"IntLess", "Int", "5", "Less", 2, [](Animator& a) { a.SetInteger("Value", 2); }, false},
    {"IntEquals", "Int", "0", "Equals", 3, [](Animator& a) { a.SetInteger("Value", 3); }, true},
    {"IntEqualsOther", "Int", "0", "Equals", 3, [](Animator& a) { a.SetInteger("Value", 2); }, false},
    {"IntNotEqual", "Int", "3", "NotEqual", 3, [](Animator& a) { a.SetInteger("Value", 2); }, true},
    {"IntNotEqualSame", "Int", "3", "NotEqual", 3, [](Animator& a) { a.SetInteger("Value", 3); }, false},
    {"BoolIfTrue", "Bool", "false", "If", 0, [](Animator& a) { a.SetBool("Value", true); }, true},
    {"BoolIfFalse", "Bool", "false", "If", 0, [](Animator& a) { a.SetBool("Value", false); }, false},
    {"BoolIfNotFalse", "Bool", "true", "IfNot", 0, [](Animator& a) { a.SetBool("Value", false); }, true},
    {"BoolIfNotTrue", "Bool", "true", "IfNot", 0, [](Animator& a) { a.SetBool("Value", true); }, false},
    {"TriggerSet", "Trigger", "null", "If", 0, [](Animator& a) { a.SetTrigger("Value"); }, true},
    {"TriggerUnset", "Trigger", "null", "If", 0, [](Animator&) {}, false},
};

class AnimatorConditionTest : public AnimFixture, public testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, TakesTheTransitionExactlyWhenTheConditionHolds) {
    const ConditionCase& test = GetParam();
    WriteClip("clips/idle.asset.json", R"({"loop": true})");
    // Doubled braces are literal ones in the format string. The transition has no exit time, so
    // the condition alone decides, and B needs no clip because just its name is checked.
    WriteController("controllers/c.asset.json",
                    fmt::format(R"({{"parameters": [{{"name": "Value", "type": "{}", "default": {}}}],
                      "states": [{{"name": "A", "clip": "clips/idle.asset.json"}}, {{"name": "B"}}],
                      "transitions": [{{"from": "A", "to": "B",
                        "conditions": [{{"parameter": "Value", "mode": "{}", "threshold": {}}}]}}]}})",
                                test.type, test.start, test.mode, test.threshold));
    Rig rig = MakeRig("controllers/c.asset.json");
    StepFrames(2);
    // Stops the test if the starting value already led to B; otherwise the cases that expect the
    // transition would pass without their setter doing anything.
    ASSERT_TRUE(rig.animator.IsInState("A"));
    test.set(rig.animator);
    // One frame is enough, since a condition that holds is acted on in the next step.
    StepFrames(1);
    EXPECT_EQ(rig.animator.IsInState("B"), test.taken);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimatorConditionTest, testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace animtest
