/*
 * Drives a live world through frames and checks the exact order in which component callbacks run.
 * Recorder components write lines such as "a.Awake" into one shared step log; a test builds
 * objects, advances time with the fixture's stepping calls, then takes the log and compares it
 * with the expected sequence. Taking empties the log, so each comparison covers what happened
 * since the previous one, and setup noise has to be taken before the part under test. Destruction,
 * nested passes, enable changes in mid-pass, handles and scene-wide searches are checked against
 * the same world.
 */
#include <gmock/gmock.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/object/StepList.h"
#include "support/Recorder.h"
#include "support/WorldFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace engine::testing {
namespace {

class LifecycleTest : public WorldFixture {
protected:
    // Recorders are handed this log when they are added and write into it, so lines from different
    // objects interleave in the true order of the calls.
    StepLog steps;

    Recorder& AddRecorder(const std::string& name, int order = 0) {
        return Create(name).AddComponent<Recorder>(steps, order);
    }
    /// Steps logged since the last call.
    StepLog Take() { return std::exchange(steps, {}); }
};

TEST_F(LifecycleTest, AddingToAnActiveObjectRunsCreationAndEnableAtOnceThenStartBeforeTheFirstUpdate) {
    AddRecorder("a");
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update"));
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre("a.Update"));
}

TEST_F(LifecycleTest, ExecutionOrderRunsLowerNumbersFirstAndCreationOrderWithinOne) {
    AddRecorder("late", 0);
    AddRecorder("early", -500);
    AddRecorder("middle", -10);
    AddRecorder("late2", 0);
    // Creation has already logged Awake and OnEnable for the four objects; dropping them leaves
    // the frame's own steps to compare.
    Take();
    StepFrames(1);
    // Both Start lines for order 0 follow creation order, and the whole Start pass ends before the
    // first Update.
    EXPECT_THAT(Take(), ElementsAre("early.Start", "middle.Start", "late.Start", "late2.Start", "early.Update",
                                    "middle.Update", "late.Update", "late2.Update"));
}

TEST_F(LifecycleTest, PhysicsStepsRunAtTheFixedRateOnStartedComponents) {
    AddRecorder("a").recordFixedSteps = true;
    StepFrames(1);  // starts; 1/60 s is less than one 0.02 s step
    Take();
    // Together with the frame above this makes one second in total: 1 / 0.02 = 50 steps. The range
    // of 48 to 50 leaves room for rounding at the last step.
    StepSeconds(1.0 - kFrameDelta);
    const auto fixed = std::count(steps.begin(), steps.end(), "a.FixedUpdate");
    EXPECT_NEAR(static_cast<double>(fixed), 49, 1);
    EXPECT_FLOAT_EQ(GetWorld().GetTime().fixedDeltaTime, 0.02f);
}

// Only types with their own every-frame or physics-step callback take those steps, so the test of "own" must see
// every way of having one: declared protected, declared public, or inherited from a game base class.
class PublicSteps : public Recorder {
public:
    using Recorder::Recorder;
    // Writes a different name from Recorder's own step, so the log shows which override was
    // reached. The physics step below writes without looking at recordFixedSteps.
    void Update() override { Write("PublicUpdate"); }
    void FixedUpdate() override { Write("PublicFixedUpdate"); }
};
// Declares no step of its own; its callbacks come from Recorder, which is the inherited case.
class InheritsSteps : public Recorder {
public:
    using Recorder::Recorder;
};
class NoSteps : public Component {};

TEST_F(LifecycleTest, FrameAndPhysicsStepsReachEveryOverrideInExecutionOrder) {
    Create("plain").AddComponent<NoSteps>();
    Create("public").AddComponent<PublicSteps>(steps, 5);
    Create("inherited").AddComponent<InheritsSteps>(steps, -5).recordFixedSteps = true;
    AddRecorder("own").recordFixedSteps = true;
    // Gets the Start calls out of the way and leaves 1/60 s towards the next physics step.
    StepFrames(1);
    Take();
    // The remainder of about 0.0167 s plus 0.02 s gives 0.0367 s: enough for one step of 0.02 s,
    // too little for two.
    StepFrames(1, 0.02f);  // one fixed step
    EXPECT_THAT(Take(), ElementsAre("inherited.FixedUpdate", "own.FixedUpdate", "public.PublicFixedUpdate",
                                    "inherited.Update", "own.Update", "public.PublicUpdate"));
}

TEST_F(LifecycleTest, DeactivationRunsDisableBelowAndReactivationRunsCreationOnlyWhenItNeverRan) {
    SceneObject& parent = Create("parent");
    SceneObject& child = Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    parent.AddComponent<Recorder>(steps);
    child.SetActive(false);
    child.AddComponent<Recorder>(steps);  // inactive: waits
    EXPECT_THAT(Take(), ElementsAre("parent.Awake", "parent.OnEnable"));

    parent.SetActive(false);
    // The child logs nothing here: it was inactive itself, so it was never enabled and has nothing
    // to disable.
    EXPECT_THAT(Take(), ElementsAre("parent.OnDisable"));
    EXPECT_FALSE(child.ActiveInHierarchy());

    child.SetActive(true);  // parent still inactive
    EXPECT_THAT(Take(), IsEmpty());
    parent.SetActive(true);
    // The parent ran Awake earlier and gets just OnEnable; the child becomes active in the
    // hierarchy for the first time, so its postponed Awake runs now.
    EXPECT_THAT(Take(), ElementsAre("parent.OnEnable", "child.Awake", "child.OnEnable"));
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre("parent.Start", "child.Start", "parent.Update", "child.Update"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartWaitsForItsFirstEnable) {
    Recorder& a = AddRecorder("a");
    // Disabled before any frame has run, so Start is still owed when the component is enabled
    // again.
    a.SetEnabled(false);
    Take();
    StepFrames(2);
    EXPECT_THAT(Take(), IsEmpty());
    a.SetEnabled(true);
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.Start", "a.Update"));
    EXPECT_TRUE(a.IsActiveAndEnabled());
}

// Enable changes made by a step while the pass walks take effect for the components still ahead of it.
TEST_F(LifecycleTest, EnableChangesDuringThePassReachTheComponentsAheadOfIt) {
    class Switcher : public Component {
    public:
        explicit Switcher(std::function<void()> once) : once_(std::move(once)) {}
        // Places the switcher ahead of the recorders, which have order 0, so its changes land
        // while they are still to come in the same pass.
        int ExecutionOrder() const override { return -10; }
        void Update() override {
            // The exchange empties the member before the call, so the action runs in one frame and
            // later updates do nothing.
            if (once_) std::exchange(once_, nullptr)();
        }

    private:
        std::function<void()> once_;
    };
    Recorder& running = AddRecorder("running");
    running.recordFixedSteps = true;
    Recorder& paused = AddRecorder("paused");
    Recorder& fresh = AddRecorder("fresh");
    fresh.SetEnabled(false);  // never started
    // Starts "running" and "paused" but not "fresh". That difference decides which of them can
    // update in the frame of the switch.
    StepFrames(1);
    paused.SetEnabled(false);
    Create("switcher").AddComponent<Switcher>([&] {
        running.SetEnabled(false);
        paused.SetEnabled(true);
        fresh.SetEnabled(true);
    });
    Take();
    StepFrames(1);
    // The two frames add up to 1/30 s, so one physics step runs before the update pass and still
    // reaches "running". "paused" had started earlier and updates at once; "fresh" still needs its
    // Start, which comes with the next frame.
    EXPECT_THAT(Take(), ElementsAre("running.FixedUpdate", "running.OnDisable", "paused.OnEnable", "fresh.OnEnable",
                                    "paused.Update"));
    StepFrames(1, 0.02f);  // one fixed step: the disabled one takes none
    EXPECT_THAT(Take(), ElementsAre("fresh.Start", "paused.Update", "fresh.Update"));
}

// Long enough that the pass asks for components ahead of it, some of which go or switch off before it gets there.
TEST_F(LifecycleTest, ALongStepListStepsEveryEnabledComponentOnceAsOthersGoDuringThePass) {
    class Counter : public Component {
    public:
        int updates = 0;
        std::function<void()> onUpdate;
        void Update() override {
            ++updates;
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    // Sized from the list's own threshold so that the test stays above it if the constant changes.
    const size_t count = StepList::kLongList + 100;
    std::vector<Counter*> counters;
    for (size_t i = 0; i < count; ++i) counters.push_back(&Create("counter").AddComponent<Counter>());
    StepFrames(1);
    // Runs inside the update of counter 10: counters 11 to 29 are destroyed and 30 to 39 disabled
    // before the pass gets to them.
    counters[10]->onUpdate = [&] {
        for (size_t i = 11; i < 30; ++i) GetWorld().DestroyImmediate(counters[i]->GetSceneObject());
        for (size_t i = 30; i < 40; ++i) counters[i]->SetEnabled(false);
    };
    StepFrames(1);
    for (size_t i = 0; i < count; ++i) {
        // These pointers dangle after the destruction, so they must be skipped before anything is
        // read through them.
        if (i > 10 && i < 30) continue;  // gone
        // The first frame gave everyone one update. Counters 30 to 39 miss the second and stay at
        // 1; the remaining ones reach 2, so none was skipped or stepped twice.
        ASSERT_EQ(counters[i]->updates, i >= 30 && i < 40 ? 1 : 2) << "counter " << i;
    }
}

TEST_F(LifecycleTest, DeferredDestructionKeepsTheObjectAliveUntilTheEndOfTheFrame) {
    Recorder& a = AddRecorder("a");
    SceneObject& object = a.GetSceneObject();
    Ref<SceneObject> ref(object);
    Ref<Recorder> component(a);
    StepFrames(1);
    Take();

    GetWorld().Destroy(object);
    GetWorld().Destroy(object);  // twice is harmless
    EXPECT_TRUE(ref);
    EXPECT_TRUE(component);
    StepFrames(1);  // still updates in the frame it was destroyed in, then goes at the flush
    EXPECT_THAT(Take(), ElementsAre("a.Update", "a.OnDisable", "a.OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
    EXPECT_EQ(ref.Get(), nullptr);
    StepFrames(1);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndAComponentCanGoAlone) {
    SceneObject& parent = Create("parent");
    SceneObject& child = Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    Ref<Recorder> childRecorder(child.AddComponent<Recorder>(steps));
    Ref<Recorder> parentRecorder(parent.AddComponent<Recorder>(steps));
    // Destroys the component alone; the object that carries it, and the child below, must outlive
    // the flush.
    GetWorld().Destroy(*parentRecorder);
    StepFrames(1);
    EXPECT_FALSE(parentRecorder);
    EXPECT_TRUE(childRecorder);
    EXPECT_EQ(parent.GetComponent<Recorder>(), nullptr);

    Ref<SceneObject> childRef(child);
    GetWorld().DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(GetWorld().SceneObjectCount(), 0u);
}

/// Destroys another hierarchy at once from its own destroy step, so one destruction pass runs inside another.
class DestroysAnother : public Component {
public:
    Ref<SceneObject> other;

protected:
    void OnDestroy() override {
        // The handle reads null if the other object is already gone, in which case there is
        // nothing left to destroy.
        if (SceneObject* gone = other.Get()) GetWorld().DestroyImmediate(*gone);
    }
};

TEST_F(LifecycleTest, ADestroyStepMayDestroyAnotherHierarchyAtOnce) {
    SceneObject& first = Create("first");
    SceneObject& firstChild = Create("firstChild");
    firstChild.GetTransform().SetParent(&first.GetTransform());
    SceneObject& second = Create("second");
    for (const char* name : {"secondChildA", "secondChildB"}) {
        Create(name).GetTransform().SetParent(&second.GetTransform());
    }
    first.AddComponent<DestroysAnother>().other = second;
    // Child 1 of "second" is secondChildB. secondChildA gets no recorder, so the pass also meets
    // an object without one.
    for (SceneObject* object : {&firstChild, &second, &second.GetTransform().GetChild(1).GetSceneObject()}) {
        object->AddComponent<Recorder>(steps);
    }
    SceneObject& bystander = Create("bystander");
    Take();

    GetWorld().DestroyImmediate(first);
    // Disable steps run through a whole hierarchy before its destroy steps begin. The OnDestroy on
    // "first" then runs the complete pass for "second", and the outer pass must resume afterwards
    // with firstChild.OnDestroy.
    EXPECT_THAT(Take(), ElementsAre("firstChild.OnDisable", "second.OnDisable", "secondChildB.OnDisable",
                                    "second.OnDestroy", "secondChildB.OnDestroy", "firstChild.OnDestroy"));
    EXPECT_EQ(GetWorld().SceneObjectCount(), 1u);
    EXPECT_THAT(GetWorld().ActiveScene().RootObjects(), ElementsAre(&bystander));
}

TEST_F(LifecycleTest, TimedDestructionWaitsForScaledSeconds) {
    Ref<SceneObject> ref(Create("a"));
    GetWorld().Destroy(*ref, 0.5f);
    // 0.45 s is short of the 0.5 s delay; the further 0.1 s makes 0.55 s and passes it.
    StepSeconds(0.45);
    EXPECT_TRUE(ref);
    StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    class Spawner : public Component {
    public:
        explicit Spawner(StepLog& log) : log_(log) {}
        void Update() override {
            if (!spawned_) GetWorld().CreateSceneObject("spawned").AddComponent<Recorder>(log_);
            spawned_ = true;
        }
        StepLog& log_;
        bool spawned_ = false;
    };
    Create("spawner").AddComponent<Spawner>(steps);
    StepFrames(1);
    // Creation steps run inside the spawner's Update, but neither Start nor Update of the new
    // component follows in that frame.
    EXPECT_THAT(Take(), ElementsAre("spawned.Awake", "spawned.OnEnable"));
    StepFrames(1);
    EXPECT_THAT(Take(), ElementsAre("spawned.Start", "spawned.Update"));
}

TEST_F(LifecycleTest, HandlesReadNullAfterTheirWorldIsGone) {
    // Static storage makes the handle outlive the world it points into, which is the case under
    // test.
    static Ref<SceneObject> kept;  // like a singleton's static slot
    kept = &Create("kept");
    ASSERT_TRUE(kept);
    RestartWorld();
    EXPECT_FALSE(kept);
    Create("other");  // reuses the pooled table; the old handle must not resolve to the new object
    EXPECT_FALSE(kept);
}

TEST_F(LifecycleTest, SceneWideSearchFindsTheFirstOnAnActiveObjectInCreationOrder) {
    Recorder& first = AddRecorder("first");
    Recorder& second = AddRecorder("second");
    EXPECT_EQ(GetWorld().FindObjectOfType<Recorder>(), &first);
    // The plain search now has to pass over the earlier match, while the search below still lists
    // it because it asks for inactive objects.
    first.GetSceneObject().SetActive(false);
    EXPECT_EQ(GetWorld().FindObjectOfType<Recorder>(), &second);
    std::vector<Recorder*> all;
    GetWorld().FindObjectsOfType(all, /*includeInactive=*/true);
    EXPECT_THAT(all, ElementsAre(&first, &second));
}

}  // namespace
}  // namespace engine::testing
