// Cost of the animate step: many animators, each posing three parts from keyframe tracks, calling clip events
// and taking exit-time transitions; and heap allocations per frame in steady state.
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/data/Reflection.h"
#include "platform/object/World.h"
#include "support/AllocationCounter.h"

namespace {

// Times the animate step alone on a crowd of identical runners, each a chain of three objects. All
// runners share one clip and one controller, which moves between two states so that transitions
// keep occurring. Clip events name the method to call, so Footsteps publishes Step through
// reflection and sits on the same object as the Animator. Whole world frames run first as a
// warm-up, then the benchmark loop calls the animation system directly.
class Footsteps : public engine::Component {
  public:
    int steps = 0;
    void Step() { ++steps; }
    static void Reflect(engine::TypeBuilder<Footsteps>& type) { type.Method("Step", &Footsteps::Step); }
};

engine::AnimationClip& MakeWalk(engine::World& world) {
    auto& clip = world.CreateAsset<engine::AnimationClip>("walk");
    clip.length = 0.8f;
    clip.loop = true;
    // The path follows child names below the animated object, so it must match the "Body" and
    // "Arm" objects made in BM_AnimateFrame. The first and last position keys are equal, which
    // lets the loop close without a jump.
    engine::AnimationTrack arm{
        "Body/Arm", {{0, {0, 0, 0}}, {0.4f, {0, 0.2f, 0}}, {0.8f, {0, 0, 0}}}, {}, {}, {}};
    arm.rotation = {{0, glm::quat(1, 0, 0, 0)}, {0.8f, glm::angleAxis(1.0f, glm::vec3(1, 0, 0))}};
    engine::AnimationTrack body{
        "Body", {}, {}, {{0, {0, 0, 0}}, {0.8f, {0, 360, 0}}}, {{0, {1, 1, 1}}, {0.4f, {1, 1.1f, 1}}}};
    clip.tracks = {arm, body};
    // Two calls per 0.8 s pass. The name must equal the string registered in Footsteps::Reflect.
    clip.events = {{0.2f, "Step", {}}, {0.6f, "Step", {}}};
    return clip;
}

engine::AnimatorController& MakeController(engine::World& world, engine::AnimationClip& walk) {
    auto& controller = world.CreateAsset<engine::AnimatorController>("runner");
    controller.parameters = {{"Speed", engine::AnimatorParameterType::Float, {}}};
    controller.states = {{"Walk", &walk, 1}, {"Run", &walk, 2}};
    // Walk leaves without a condition, while Run also needs Speed below 1. Nothing here sets
    // Speed, so its starting value decides.
    controller.transitions = {
        {"Walk", false, "Run", {}, 2, false},
        {"Run", false, "Walk", {{"Speed", engine::AnimatorConditionMode::Less, 1}}, 3, false}};
    return controller;
}

void BM_AnimateFrame(benchmark::State& state) {
    // The benchmark library may call this function several times while it settles the iteration
    // count, so both registrations have to bear repeating.
    engine::RegisterAnimTypes();
    engine::TypeRegistry::Global().Add<Footsteps>();
    engine::World world(BenchSettings());
    auto& controller = MakeController(world, MakeWalk(world));
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& runner = world.CreateSceneObject("runner");
        engine::SceneObject& body = world.CreateSceneObject("Body");
        engine::SceneObject& arm = world.CreateSceneObject("Arm");
        body.GetTransform().SetParent(&runner.GetTransform(), false);
        arm.GetTransform().SetParent(&body.GetTransform(), false);
        runner.AddComponent<Footsteps>();
        runner.AddComponent<engine::Animator>().SetController(&controller);
    }
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);  // bind the clips, settle the lists

    auto& system = engine::AnimationSystem::Of(world);
    const engine::Time& time = world.GetTime();
    const long allocationsBefore = engine::testing::AllocationCount();
    // No world frame runs inside the loop, so each pass gets the same Time, as the last warm-up
    // frame left it.
    for (auto _ : state) system.OnAnimate(world, time);
    const long allocations = engine::testing::AllocationCount() - allocationsBefore;
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // Taken from the system instead of the requested count, so an animator that did not register
    // would show up as a number below 500.
    state.counters["animators"] = static_cast<double>(system.AnimatorCount());
}
BENCHMARK(BM_AnimateFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
