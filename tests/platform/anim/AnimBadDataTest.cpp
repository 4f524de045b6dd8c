/*
 * Feeds the animator one faulty clip or controller at a time and checks that the fault is logged
 * exactly once. Each row of the table holds JSON fragments, from which the test writes one clip
 * and one controller, along with the log level and message to expect. Two rigs then play the same
 * assets, so a report repeated for each animator or each state would be counted twice. A separate
 * test covers a controller that cannot load at all because a clip file is missing.
 */
#include <gmock/gmock.h>

#include "AnimTestFixture.h"

using engine::LogLevel;

namespace animtest {
namespace {

// One row of the table. The fragments are put into the JSON as they stand, so each has to be valid
// in its place.
struct BadData {
    // Doubles as the test name, so it may hold only letters, digits and underscores.
    const char* label;
    /// Fields of clips/a.asset.json.
    const char* clip;
    /// The states of controllers/bad.asset.json, which may play clips/a.asset.json, and its other fields.
    const char* states;
    // Follows a comma after the states, so it must never be empty. Rows with nothing to add use
    // kGo.
    const char* otherFields;
    LogLevel level;
    const char* message;
};

// Prints the label of a failing case rather than the bytes of its pointers.
void PrintTo(const BadData& test, std::ostream* out) {
    *out << test.label;
}

// A sound clip for the rows whose fault lies in the controller.
constexpr const char* kClip = R"({"length": 1, "loop": true})";
constexpr const char* kIdle = R"([{"name": "Idle", "clip": "clips/a.asset.json"}])";
// Two states share the one clip, so a fault in the clip is met a second time when Attack is
// played, and still has to be logged just once.
constexpr const char* kIdleAttack =
    R"([{"name": "Idle", "clip": "clips/a.asset.json"}, {"name": "Attack", "clip": "clips/a.asset.json"}])";
// A harmless parameter, which also fills otherFields in the rows about clips and states.
constexpr const char* kGo = R"("parameters": [{"name": "Go", "type": "Bool"}])";

// Each problem is named, with the asset and the place, and left out; the animator goes on with the rest.
const BadData kBadData[] = {
    {"TransitionToUnknownState", kClip, kIdle,
     R"("transitions": [{"from": "Idle", "to": "Atack", "exitTime": 1}])", LogLevel::Error,
     "controllers/bad.asset.json: transitions/0: goes to unknown state 'Atack'; left out"},
    {"TransitionFromUnknownState", kClip, kIdle,
     R"("transitions": [{"from": "Idel", "to": "Idle", "exitTime": 1}])", LogLevel::Error,
     "transitions/0: comes from unknown state 'Idel'; left out"},
    {"TransitionWithoutSource", kClip, kIdle, R"("transitions": [{"to": "Idle", "exitTime": 1}])",
     LogLevel::Error, "transitions/0: give either \"from\" (a state) or \"anyState\": true; left out"},
    {"TransitionTakenEveryFrame", kClip, kIdle, R"("transitions": [{"from": "Idle", "to": "Idle"}])",
     LogLevel::Error, "transitions/0: has neither a condition nor an exit time"},
    {"ConditionOnUnknownParameter", kClip, kIdle,
     R"("transitions": [{"from": "Idle", "to": "Idle", "conditions": [{"parameter": "Gone", "mode": "If"}]}])",
     LogLevel::Error, "transitions/0/conditions/0: unknown parameter 'Gone'; the transition is left out"},
    {"ConditionModeOfAnotherType", kClip, kIdle,
     R"("parameters": [{"name": "Go", "type": "Bool"}],
        "transitions": [{"from": "Idle", "to": "Idle",
                         "conditions": [{"parameter": "Go", "mode": "Greater"}]}])",
     LogLevel::Error, "transitions/0/conditions/0: Greater does not test Bool parameter 'Go'"},
    {"DefaultOfAnotherType", kClip, kIdle,
     R"("parameters": [{"name": "Go", "type": "Bool", "default": 0.5}])", LogLevel::Error,
     "parameters/0: the default of Bool parameter 'Go' is not a bool; 0 is used"},
    {"DuplicateState", kClip,
     R"([{"name": "Idle", "clip": "clips/a.asset.json"}, {"name": "Idle", "clip": "clips/a.asset.json"}])",
     kGo, LogLevel::Error, "states/1: the name 'Idle' is empty or taken; left out"},
    {"UnknownDefaultState", kClip, kIdle, R"("defaultState": "Run")", LogLevel::Error,
     "the default state 'Run' is not one of its states; 'Idle' is used"},
    {"NoStates", kClip, "[]", kGo, LogLevel::Error, "controllers/bad.asset.json: has no states"},
    {"StateWithoutClip", kClip, R"([{"name": "Idle"}])", kGo, LogLevel::Warning,
     "state 'Idle' has no clip; it holds the pose for 1 s"},
    {"TrackPathThatDoesNotExist",
     R"({"tracks": [{"path": "Body/Leg", "position": [{"time": 0, "value": [0, 1, 0]}]}]})", kIdleAttack, kGo,
     LogLevel::Warning,
     "AnimationClip clips/a.asset.json: track path 'Body/Leg' does not exist under Enemy (SceneObject); the "
     "track is "
     "skipped"},
    {"EventNobodyDeclares", R"({"events": [{"time": 0.1, "method": "Roar"}]})", kIdleAttack, kGo,
     LogLevel::Warning,
     "no component of Enemy (SceneObject) declares a method 'Roar' for the event at 0.1 s"},
    {"EventArgumentOfAnotherKind", R"({"events": [{"time": 0.1, "method": "Count", "argument": "many"}]})",
     kIdleAttack, kGo, LogLevel::Warning,
     "event 'Count' at 0.1 s passes a string but animtest::Receiver.Count takes an int"},
    {"EventOutsideTheClip", R"({"length": 0.5, "events": [{"time": 0.7, "method": "AttackHit"}]})",
     kIdleAttack, kGo, LogLevel::Warning, "event 'AttackHit' at 0.7 s lies outside the clip and never fires"},
    {"ClipWithoutLength", R"({"length": 0})", kIdleAttack, kGo, LogLevel::Warning,
     "length 0 is not above 0; it plays as 1 s"},
    {"KeysOutOfOrder",
     R"({"tracks": [{"path": "Body",
                     "position": [{"time": 1, "value": [0, 1, 0]}, {"time": 0, "value": [0, 0, 0]}]}]})",
     kIdleAttack, kGo, LogLevel::Warning, "keys of track 'Body' are not in time order"},
};

class AnimBadDataTest : public AnimFixture, public testing::WithParamInterface<BadData> {};

TEST_P(AnimBadDataTest, IsReportedOnceAndLeftOut) {
    const BadData& bad = GetParam();
    // The clip comes first, because the controller's states refer to it by path.
    WriteClip("clips/a.asset.json", bad.clip);
    // Doubled braces are literal ones in a fmt format. The result reads {"states": [...],
    // "parameters": [...]}, for example.
    WriteController("controllers/bad.asset.json",
                    fmt::format(R"({{"states": {}, {}}})", bad.states, bad.otherFields));
    Rig first = MakeRig("controllers/bad.asset.json");
    // Uses the same controller again, so the second animator meets a fault that has already been
    // reported.
    Rig second = MakeRig("controllers/bad.asset.json");
    StepFrames(30);
    for (Rig* rig : {&first, &second}) {
        // Some rows have no parameter Go or no state Attack. The calls are made all the same, and
        // the count below looks only for the row's own message.
        rig->animator.SetBool("Go", true);
        rig->animator.Play("Attack");
    }
    // The second run gives Attack time to reach its clip's events and tracks after the first run
    // played Idle.
    StepFrames(30);
    std::string lines;
    // Collected for the failure text alone, so a wrong count shows the whole log.
    for (const auto& line : log_.Lines()) lines += line.text + "\n";
    // 0 would mean that the fault went unnoticed, 2 or more that it was reported again.
    EXPECT_EQ(Logged(bad.level, bad.message), 1u) << lines;
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimBadDataTest, testing::ValuesIn(kBadData),
                         [](const auto& info) { return std::string(info.param.label); });

using AnimMissingFileTest = AnimFixture;

// The clip file is never written. Loading has to fail as a whole, with null as the result, and the
// error has to name the clip rather than just the controller that refers to it.
TEST_F(AnimMissingFileTest, AControllerNamingAMissingClipFileDoesNotLoadAndSaysWhichFile) {
    WriteController("controllers/bad.asset.json",
                    R"({"states": [{"name": "Idle", "clip": "clips/gone.asset.json"}]})");
    std::string error;
    EXPECT_EQ(Assets().Load<engine::AnimatorController>("controllers/bad.asset.json", error), nullptr);
    EXPECT_THAT(error, testing::HasSubstr("clips/gone.asset.json: missing or unreadable asset file"));
}

}  // namespace
}  // namespace animtest
