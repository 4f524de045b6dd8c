// One frame of 100 AI characters walking on a navigation mesh built at run time: each is driven by its
// navigation motor (speed from the character, model turning, the animator's "Speed") and walks back and forth
// between two points; reports allocations per frame too.
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "characters/AICharacterController.h"
#include "characters/AICharacterMotor.h"
#include "platform/anim/AnimatorController.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/object/World.h"
#include "support/AllocationCounter.h"

namespace {

// Times whole world frames while 100 agents pace up and down a flat floor. The floor's navigation
// mesh is set before any agent is made, and AddWalker then assembles each agent from a body, a
// model and their components. Patroller only picks destinations; its motor and animation component
// do the moving and posing. Untimed frames come first, so that start-up and first path planning
// stay out of the figures.
constexpr float kFrameDelta = 1.0f / 60.0f;
// The floor spans -40 to 40 on both axes. Lane ends at -38 and 38 stay 2 units inside its edge.
constexpr float kHalfSize = 40;

/// Walks to the other end of its lane whenever it arrives, as a patrolling enemy would.
class Patroller : public AICharacterController {
  public:
    glm::vec3 ends[2]{};
    int heading = 0;

  protected:
    void NextState() override {
        // Still on the way: the current destination is left alone instead of being set again.
        if (!HasReached(ends[heading], 0.5f) && IsMoving()) return;
        // Swaps the two indices: 1 - 0 is 1 and 1 - 1 is 0. A walker that stands still short of
        // its goal skips this and is sent to the same end again, which is also how the first walk
        // begins.
        if (HasReached(ends[heading], 0.5f)) heading = 1 - heading;
        SetDestination(ends[heading]);
    }
};

void BuildFloor(engine::World& world) {
    const std::array<glm::vec3, 4> vertices{
        glm::vec3(-kHalfSize, 0, -kHalfSize), glm::vec3(-kHalfSize, 0, kHalfSize),
        glm::vec3(kHalfSize, 0, kHalfSize), glm::vec3(kHalfSize, 0, -kHalfSize)};
    // Two triangles share the diagonal from corner 0 to corner 2. Their order makes both face up:
    // edges (0, 0, 80) and (80, 0, 80) have the cross product (0, 6400, 0).
    const std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    engine::NavMeshBuildSettings settings;
    settings.cellSize = 0.25f;
    settings.tileSize = 64;
    const engine::NavMeshBuildSource source{vertices, indices, glm::mat4(1)};
    engine::NavigationSystem::Of(world).SetNavMesh(engine::NavMeshBuilder::Build(settings, {&source, 1}));
}

Patroller& AddWalker(engine::World& world, engine::AnimatorController& controller, int index) {
    // Spreads the walkers over a ten by ten grid, 7 units apart, from -32 to 31. Index 37 gets
    // lane 7 * 7 - 32 = 17 and start 3 * 7 - 32 = -11.
    const float lane = static_cast<float>(index % 10) * 7 - 32;
    const float start = static_cast<float>(index / 10) * 7 - 32;
    engine::SceneObject& object = world.CreateSceneObject("walker");
    // Kept inactive until the references and lane ends below are filled in, so no component starts
    // half set up.
    object.SetActive(false);
    object.GetTransform().SetPosition({lane, 0, start});
    engine::SceneObject& model = world.CreateSceneObject("model");
    model.GetTransform().SetParent(&object.GetTransform(), false);
    model.AddComponent<engine::Animator>().SetController(&controller);
    auto& animation = model.AddComponent<CharacterAnimationController>();
    object.AddComponent<engine::NavMeshAgent>().radius = 0.35f;
    auto& motor = object.AddComponent<AICharacterMotor>();
    auto& walker = object.AddComponent<Patroller>();
    walker.character = &model.GetTransform();
    walker.animation = &animation;
    walker.motors.emplace_back(&motor);
    // Both ends lie 3 units beside the starting column, at most at x = 34. The ten walkers of a
    // column share them.
    walker.ends[0] = {lane + 3, 0, -kHalfSize + 2};
    walker.ends[1] = {lane + 3, 0, kHalfSize - 2};
    object.SetActive(true);
    return walker;
}

void BM_FrameOfWalkingCharacters(benchmark::State& state) {
    engine::World world(BenchSettings());
    BuildFloor(world);
    auto& controller = world.CreateAsset<engine::AnimatorController>("walker");
    controller.parameters.push_back({"Speed", engine::AnimatorParameterType::Float, {}});
    // A state without a clip: the controller is there for its "Speed" parameter, not for posing.
    controller.states.push_back({"Idle", nullptr, 1});
    std::vector<Patroller*> walkers;
    for (int i = 0; i < 100; ++i) walkers.push_back(&AddWalker(world, controller, i));
    for (int i = 0; i < 30; ++i) world.Frame(kFrameDelta);  // started, planned and up to speed

    const long before = engine::testing::AllocationCount();
    for (auto _ : state) world.Frame(kFrameDelta);
    // Counted once after the loop, as a check that the crowd was still walking at the end.
    state.counters["walking"] = static_cast<double>(
        std::count_if(walkers.begin(), walkers.end(), [](const Patroller* w) { return w->IsMoving(); }));
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::testing::AllocationCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOfWalkingCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
