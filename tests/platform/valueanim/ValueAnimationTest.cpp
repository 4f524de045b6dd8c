/*
 * Drives ValueAnimation components through simulated time and checks the values they write. Tests
 * share one linear one-second animation, so the expected value at a given moment is plain
 * proportion. A test adjusts its fields, calls Restart or Play, steps the world and reads the
 * object back. Two tables run the same body over many cases: one for what is animated, one for how
 * passes repeat. The rest cover restarting, pausing, enabling, destroyed objects, and values
 * refused either while a scene loads or when play begins.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/data/AssetDatabase.h"
#include "platform/object/Layers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/valueanim/ValueAnimTypes.h"
#include "platform/valueanim/ValueAnimation.h"
#include "support/AssetFixture.h"

using ::testing::HasSubstr;

namespace engine::testing {
namespace {

class ValueAnimationTest : public AssetFixture {
  protected:
    ValueAnimationTest() { RegisterValueAnimTypes(); }

    /// A linear one-second animation of `kind` on `object`, not yet playing.
    static ValueAnimation& Animation(SceneObject& object, ValueAnimationKind kind, glm::vec3 end = {}) {
        auto& animation = object.AddComponent<ValueAnimation>();
        animation.kind = kind;
        animation.endValue = end;
        animation.duration = 1;
        animation.ease = tween::Ease::Linear;
        return animation;
    }
    static void ExpectNear(glm::vec4 actual, glm::vec4 expected, float tolerance = 1e-3f) {
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
    }
    // Searches every line logged so far in the test, so a part looked for should not also occur in
    // an earlier message.
    bool LoggedPart(std::string_view part) const {
        for (const LogLine& line : log_.Lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
};

// --- Every kind passes its midpoint and lands exactly on its end
// --------------------------------------------

struct AnimatedKindCase {
    const char* name;
    ValueAnimationKind kind;
    // Left empty by the Color and Fade rows, whose goals are endColor and endAlpha.
    glm::vec3 endValue;
    /// Puts the object at its start and adds what the kind drives.
    std::function<void(SceneObject&, ValueAnimation&)> prepare;
    // Reads the value from the object itself, not from the animation, so a row passes only if the
    // value was really written.
    std::function<glm::vec4(SceneObject&)> read;
    glm::vec4 middle;
    glm::vec4 end;
};

// Reads the world position. The objects in these rows have no parent, so it also serves the local
// move.
glm::vec4 AnimatedPosition(SceneObject& object) {
    return glm::vec4(object.GetTransform().Position(), 0);
}
glm::vec4 AnimatedScale(SceneObject& object) {
    return glm::vec4(object.GetTransform().LocalScale(), 0);
}
glm::vec4 AnimatedColor(SceneObject& object) {
    return object.GetComponent<MeshRenderer>()->GetMaterial().MainColor().ToVec4();
}

// Middles are the average of start and end. The relative move adds its end to the start: (1, 1, 0)
// + (0, 2, 0) = (1, 3, 0), passing (1, 2, 0). Scale starts at 1 and passes 2 on its way to 3. The
// rows fading a colour expect red, green and blue to stay as they were.
const AnimatedKindCase kAnimatedKinds[] = {
    {"Move",
     ValueAnimationKind::Move,
     {3, 0, 0},
     [](SceneObject& object, ValueAnimation&) {
         object.GetTransform().SetPosition({1, 0, 0});
     },
     AnimatedPosition,
     {2, 0, 0, 0},
     {3, 0, 0, 0}},
    {"RelativeLocalMove",
     ValueAnimationKind::LocalMove,
     {0, 2, 0},
     [](SceneObject& object, ValueAnimation& animation) {
         object.GetTransform().SetLocalPosition({1, 1, 0});
         // Makes endValue an offset from the start; without it the object would go to (0, 2, 0).
         animation.relative = true;
     },
     AnimatedPosition,
     {1, 2, 0, 0},
     {1, 3, 0, 0}},
    {"Scale",
     ValueAnimationKind::Scale,
     {3, 3, 3},
     [](SceneObject&, ValueAnimation&) {},
     AnimatedScale,
     {2, 2, 2, 0},
     {3, 3, 3, 0}},
    {"Rotate",
     ValueAnimationKind::Rotate,
     {0, 90, 0},
     [](SceneObject&, ValueAnimation&) {},
     [](SceneObject& object) { return glm::vec4(object.GetTransform().EulerAngles(), 0); },
     {0, 45, 0, 0},
     {0, 90, 0, 0}},
    {"ColorOfTheRenderersOwnMaterial",
     ValueAnimationKind::Color,
     {},
     [](SceneObject& object, ValueAnimation& animation) {
         object.AddComponent<MeshRenderer>().GetMaterial().SetMainColor({1, 1, 1, 1});
         animation.endColor = {0, 0, 0, 1};
     },
     AnimatedColor,
     {0.5f, 0.5f, 0.5f, 1},
     {0, 0, 0, 1}},
    {"ColorOfA3DText",
     ValueAnimationKind::Color,
     {},
     [](SceneObject& object, ValueAnimation& animation) {
         object.AddComponent<TextLabel3D>().color = {1, 0, 0, 1};
         animation.endColor = {0, 0, 1, 1};
     },
     [](SceneObject& object) { return object.GetComponent<TextLabel3D>()->color.ToVec4(); },
     {0.5f, 0, 0.5f, 1},
     {0, 0, 1, 1}},
    {"FadeOfACanvasGroup",
     ValueAnimationKind::Fade,
     {},
     [](SceneObject& object, ValueAnimation&) { object.AddComponent<CanvasGroup>(); },
     [](SceneObject& object) { return glm::vec4(object.GetComponent<CanvasGroup>()->alpha, 0, 0, 0); },
     {0.5f, 0, 0, 0},
     {0, 0, 0, 0}},
    {"FadeOfAColour",
     ValueAnimationKind::Fade,
     {},
     [](SceneObject& object, ValueAnimation&) {
         object.AddComponent<MeshRenderer>().GetMaterial().SetMainColor({1, 1, 1, 1});
     },
     AnimatedColor,
     {1, 1, 1, 0.5f},
     {1, 1, 1, 0}},
};

class ValueAnimationKinds : public ValueAnimationTest,
                            public ::testing::WithParamInterface<AnimatedKindCase> {};

// The preparation comes after the animation is made, because it may change its fields, and before
// Restart, which takes the object's present value as the start.
TEST_P(ValueAnimationKinds, PassTheirMidpointAndLandExactlyOnTheirEnd) {
    const AnimatedKindCase& given = GetParam();
    SceneObject& object = Create("animated");
    ValueAnimation& animation = Animation(object, given.kind, given.endValue);
    given.prepare(object, animation);
    animation.Restart();
    StepSeconds(0.5);
    ExpectNear(given.read(object), given.middle);
    EXPECT_TRUE(animation.IsPlaying());
    // This goes to 1.05 seconds, a little past the duration, so that the last update has surely
    // run. The end is then held to a much tighter tolerance than the middle.
    StepSeconds(0.55);
    ExpectNear(given.read(object), given.end, 1e-5f);
    EXPECT_FALSE(animation.IsPlaying());
}

// The row's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores, hence names without spaces.
INSTANTIATE_TEST_SUITE_P(Table, ValueAnimationKinds, ::testing::ValuesIn(kAnimatedKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Punches -----------------------------------------------------------------------------------------------

TEST_F(ValueAnimationTest, APunchSwingsAboutItsRestAndARestartMidSwingKeepsThatRest) {
    SceneObject& object = Create("punched");
    ValueAnimation& punch = Animation(object, ValueAnimationKind::PunchScale, {1, 1, 1});
    // One swing fills the whole second: furthest out at 0.5 and home again at 1.
    punch.vibrato = 1;
    punch.Restart();
    StepSeconds(0.25);
    const float midSwing = object.GetTransform().LocalScale().x;
    // A swing is curved even with linear easing; a straight rise to 2 would be only at 1.5 after a
    // quarter of a second.
    EXPECT_GT(midSwing, 1.5f);

    // If the restart took the present scale as its rest, the object would swing out from there and
    // end up larger after every interrupted punch.
    punch.Restart();
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1)) << "back at rest at once";
    StepSeconds(0.5);
    // Out by the whole punch, not from mid-swing.
    ExpectNear(AnimatedScale(object), {2, 2, 2, 0});
    StepSeconds(0.55);
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1)) << "lands exactly at rest";

    // Two swings: the second, back past rest, is half as large and shrunk by the elasticity.
    object.GetTransform().SetLocalPosition({0, 0, 0});
    ValueAnimation& nudge = Animation(object, ValueAnimationKind::PunchPosition, {0, 1, 0});
    nudge.vibrato = 2;
    nudge.elasticity = 0.5f;
    nudge.Restart();
    // Two swings take half a second each, so 0.75 is the peak of the second. It reaches 1 × 1/2 ×
    // 0.5 = 0.25, on the far side of rest.
    StepSeconds(0.75);
    EXPECT_NEAR(object.GetTransform().LocalPosition().y, -0.25f, 1e-3f);
    StepSeconds(0.3);
    EXPECT_EQ(object.GetTransform().LocalPosition(), glm::vec3(0));
}

TEST_F(ValueAnimationTest, ARestartKeepsItsStartButTakesTheEndAndKindAsTheyAreNow) {
    SceneObject& object = Create("moved");
    ValueAnimation& animation = Animation(object, ValueAnimationKind::Move, {1, 0, 0});
    // The first Restart records the start, x = 0, and later ones of the same kind go back to it.
    animation.Restart();
    StepSeconds(1.1);
    animation.endValue = {2, 0, 0};
    animation.Restart();
    // Read before any step: Restart itself puts the object back, although it stood at 1.
    EXPECT_EQ(object.GetTransform().Position().x, 0) << "from the start it first had";
    StepSeconds(1.1);
    EXPECT_EQ(object.GetTransform().Position().x, 2);

    // The recorded start was a position and means nothing for a scale, so the new kind takes a
    // start of its own, the object's scale of 1.
    animation.kind = ValueAnimationKind::Scale;
    animation.endValue = {2, 2, 2};
    animation.Restart();
    StepSeconds(1.1);
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(2));
    EXPECT_EQ(object.GetTransform().Position().x, 2) << "a new kind leaves the old value alone";
}

// --- Loops -------------------------------------------------------------------------------------------------

struct AnimatedLoopCase {
    const char* name;
    // Counts passes, and a Yoyo's way back is a pass of its own; -1 repeats without end.
    int loops;
    ValueAnimationLoop type;
    double at;
    float x;
    bool playing;
};

class ValueAnimationLoops : public ValueAnimationTest,
                            public ::testing::WithParamInterface<AnimatedLoopCase> {};

// Time left over when a pass ends has to count towards the next one. If it were dropped, the error
// would grow with each pass and the endless rows would miss their mark.
TEST_P(ValueAnimationLoops, PassesFollowEachOtherWithoutLosingTime) {
    const AnimatedLoopCase& given = GetParam();
    SceneObject& object = Create("looped");
    ValueAnimation& animation = Animation(object, ValueAnimationKind::Move, {1, 0, 0});
    animation.duration = 0.5f;
    animation.loops = given.loops;
    animation.loopType = given.type;
    animation.Restart();
    StepSeconds(given.at);
    EXPECT_NEAR(object.GetTransform().Position().x, given.x, 2e-3f);
    EXPECT_EQ(animation.IsPlaying(), given.playing);
}

// At 1.25 seconds two passes are done and the third is halfway, so x is 0.5. A Yoyo at 0.85 is
// 0.35 into its way back, or 70 per cent, so x is 1 - 0.7 = 0.3. At 10.85 an endless Yoyo has
// finished 21 passes and is 0.35 into the 22nd, again a way back.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueAnimationLoops,
    ::testing::Values(
        AnimatedLoopCase{"ThirdPassMidway", 3, ValueAnimationLoop::Restart, 1.25, 0.5f, true},
        AnimatedLoopCase{"ThreePassesEndAtTheEnd", 3, ValueAnimationLoop::Restart, 1.6, 1, false},
        AnimatedLoopCase{"YoyoComesBack", 2, ValueAnimationLoop::Yoyo, 0.85, 0.3f, true},
        AnimatedLoopCase{"YoyoEndsAtTheStart", 2, ValueAnimationLoop::Yoyo, 1.1, 0, false},
        // Twenty passes in, an endless loop is still on the beat.
        AnimatedLoopCase{"ForeverOnTheBeat", -1, ValueAnimationLoop::Restart, 10.35, 0.7f, true},
        AnimatedLoopCase{"ForeverYoyoOnTheBeat", -1, ValueAnimationLoop::Yoyo, 10.85, 0.3f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- When it plays
// ------------------------------------------------------------------------------------------

TEST_F(ValueAnimationTest, PlaysOnEnableAfterItsDelayStopsWhenSwitchedOffAndResumesAfterAPause) {
    SceneObject& object = Create("shown");
    // The object is switched off first so that playOnEnable and the delay are set before the
    // enabling that is meant to use them.
    object.SetActive(false);
    ValueAnimation& animation = Animation(object, ValueAnimationKind::Move, {1, 0, 0});
    animation.playOnEnable = true;
    animation.delay = 0.5f;
    object.SetActive(true);
    StepSeconds(0.4);
    EXPECT_EQ(object.GetTransform().Position().x, 0) << "still waiting on its delay";
    // One second in all: half went on the delay, so the animation itself is halfway.
    StepSeconds(0.6);
    EXPECT_NEAR(object.GetTransform().Position().x, 0.5f, 2e-3f);

    animation.Pause();
    StepSeconds(0.3);
    EXPECT_NEAR(object.GetTransform().Position().x, 0.5f, 2e-3f);
    // After a pause Play carries on from 0.5, and a quarter of a second more gives 0.75. A restart
    // would have gone back to 0 and waited out the delay again.
    animation.Play();
    StepSeconds(0.25);
    EXPECT_NEAR(object.GetTransform().Position().x, 0.75f, 2e-3f) << "resumed, not restarted";

    object.SetActive(false);
    EXPECT_FALSE(animation.IsPlaying());
    StepSeconds(0.5);
    EXPECT_NEAR(object.GetTransform().Position().x, 0.75f, 2e-3f) << "stopped where it was";
    animation.Play();
    EXPECT_FALSE(animation.IsPlaying()) << "it does not run switched off";

    object.SetActive(true);
    EXPECT_EQ(object.GetTransform().Position().x, 0) << "enabling plays it again from the start";
    // With this off, enabling no longer starts the animation, so only the call to Play can account
    // for it running.
    animation.playOnEnable = false;
    object.SetActive(false);
    object.SetActive(true);
    animation.Play();
    EXPECT_TRUE(animation.IsPlaying()) << "Play starts one that is not running";
}

TEST_F(ValueAnimationTest, ADestroyedTargetOrOwnerEndsItQuietly) {
    SceneObject& owner = Create("owner");
    SceneObject& moved = Create("moved");
    ValueAnimation& animation = Animation(owner, ValueAnimationKind::Move, {1, 0, 0});
    // The animation sits on one object and moves another, so either can go while the other
    // remains.
    animation.target = &moved.GetTransform();
    animation.Restart();
    StepSeconds(0.3);
    GetWorld().Destroy(moved);
    StepSeconds(0.3);
    // The target is already gone here, so this also covers starting an animation with nothing left
    // to move.
    animation.Restart();
    GetWorld().Destroy(owner);
    // Longer than the whole duration. The check then asks the TweenSystem, because the animation
    // went with its owner.
    StepSeconds(1.5);
    EXPECT_EQ(tween::TweenSystem::Of(GetWorld()).ActiveCount(), 0u);
}

// --- Refused values ----------------------------------------------------------------------------------------

TEST_F(ValueAnimationTest, ASceneFileWithARefusedValueFailsAtTheField) {
    WriteAsset("layers.json", R"({"layers": {"0": "Default"}})");
    WriteAsset("scenes.json", R"({"scenes": ["scenes/Look.scene.json"]})");
    std::string error;
    // Scene 0 is looked up in scenes.json, so without the settings each load below would fail for
    // the wrong reason.
    ASSERT_TRUE(LoadProjectSettings(GetWorld(), error)) << error;
    // Each fragment is placed inside the component's fields. The loop counts 0 and -2 lie on
    // either side of -1, the one value below 1 that is accepted. For the unknown enum names only
    // the field's path is checked, not the rest of the message.
    const struct {
        const char* fields;
        const char* problem;
    } cases[] = {
        {R"("duration": -1)", "fields/duration: must be 0 or more seconds, found -1"},
        {R"("delay": -0.5)", "fields/delay: must be 0 or more seconds, found -0.5"},
        {R"("loops": 0)", "fields/loops: must be 1 or more, or -1 for ever, found 0"},
        {R"("loops": -2)", "fields/loops: must be 1 or more, or -1 for ever, found -2"},
        {R"("vibrato": -1)", "fields/vibrato: must be 0 or more, found -1"},
        {R"("elasticity": 1.5)", "fields/elasticity: must lie in 0 to 1, found 1.5"},
        {R"("endAlpha": -0.1)", "fields/endAlpha: must lie in 0 to 1, found -0.1"},
        {R"("kind": "Wobble")", "fields/kind: "},
        {R"("loopType": "Bounce")", "fields/loopType: "},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.fields);
        WriteAsset("scenes/Look.scene.json",
                   std::string(R"({"objects": [{"id": 1, "components": [{"type": "ValueAnimation", )"
                               R"("id": 2, "fields": {)") +
                       given.fields + "}}]}]}");
        EXPECT_FALSE(GetWorld().LoadSceneNow(0, &error));
        EXPECT_THAT(error, HasSubstr(given.problem));
    }
    // Accepted values load from the same file after all those failures, so the refusals above come
    // from the values and not from the JSON around them.
    WriteAsset(
        "scenes/Look.scene.json",
        R"({"objects": [{"id": 1, "components": [{"type": "ValueAnimation", "id": 2, "fields": )"
        R"({"kind": "Fade", "endAlpha": 0.5, "loops": -1, "loopType": "Yoyo", "ease": "OutBack"}}]}]})");
    EXPECT_TRUE(GetWorld().LoadSceneNow(0, &error)) << error;
}

// Fields set from code do not pass through the scene loader's checks, so Restart has to refuse
// them itself, with a log line in place of an error.
TEST_F(ValueAnimationTest, ValuesItCannotPlayWithAreLoggedAndNothingRuns) {
    const struct {
        const char* name;
        std::function<void(ValueAnimation&)> spoil;
        const char* logged;
    } cases[] = {
        {"NothingToColour", [](ValueAnimation& animation) { animation.kind = ValueAnimationKind::Color; },
         "a Color animation needs a UI graphic, a 3D text or a mesh renderer on plain"},
        {"EndlessLoopOfNoLength",
         [](ValueAnimation& animation) {
             // Each value is allowed alone. Together they would ask for endless passes that take
             // no time, so no step could ever get through them.
             animation.loops = -1;
             animation.duration = 0;
         },
         "an endless loop needs a duration above 0"},
        {"NotANumber", [](ValueAnimation& animation) { animation.duration = std::nanf(""); },
         "duration must be 0 or more seconds, found nan"},
    };
    // The object's name, "plain", is part of the message expected in the first case.
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        SceneObject& object = Create("plain");
        ValueAnimation& animation = Animation(object, ValueAnimationKind::Move, {1, 0, 0});
        given.spoil(animation);
        animation.Restart();
        EXPECT_TRUE(LoggedPart(given.logged));
        EXPECT_FALSE(animation.IsPlaying());
        StepFrames(2);
        // Frames are run before this check so that an animation which started in spite of
        // IsPlaying would show itself by moving the object.
        EXPECT_EQ(object.GetTransform().Position(), glm::vec3(0));
    }
}

}  // namespace
}  // namespace engine::testing
