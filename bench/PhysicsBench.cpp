// Cost of the physics layer: nearest points on the primitive colliders, a physics step over many static triggers
// with moving colliders among many still statics (beside the same world in plain Bullet), and a step over resting
// rigid bodies; each reports heap allocations too.
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "platform/object/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "PlainBaseline.h"
#include "support/AllocationCounter.h"

namespace {

template <class T>
T& AddCollider(engine::World& world, glm::vec3 position) {
    engine::SceneObject& object = world.CreateSceneObject("collider");
    object.GetTransform().SetPosition(position);
    return object.AddComponent<T>();
}

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocations_per_iteration"] =
        static_cast<double>(engine::testing::AllocationCount() - before) / static_cast<double>(state.iterations());
}

/// Nearest points from a ring of query points around a turned, non-uniformly scaled collider.
template <class T>
void BM_ClosestPoint(benchmark::State& state) {
    engine::World world(BenchSettings());
    T& collider = AddCollider<T>(world, {1, 2, 3});
    collider.GetTransform().SetEulerAngles({10, 35, 20});
    collider.GetTransform().SetLocalScale({1.5f, 0.8f, 1.2f});
    collider.center = {0.1f, 0.2f, 0.3f};
    std::array<glm::vec3, 256> points;
    for (size_t i = 0; i < points.size(); ++i) {
        const float angle = static_cast<float>(i) * 0.37f;
        points[i] = {1 + 3 * std::cos(angle), 2 + std::sin(angle * 3), 3 + 3 * std::sin(angle)};
    }
    const long before = engine::testing::AllocationCount();
    size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(collider.ClosestPoint(points[at]));
        at = (at + 1) % points.size();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_ClosestPoint<engine::BoxCollider>)->Name("BM_ClosestPoint/Box");
BENCHMARK(BM_ClosestPoint<engine::SphereCollider>)->Name("BM_ClosestPoint/Sphere");
BENCHMARK(BM_ClosestPoint<engine::CapsuleCollider>)->Name("BM_ClosestPoint/Capsule");

/// Counts trigger enters so the step is seen doing real trigger work.
class EnterCounter : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    long enters = 0;
};

// The world both versions build: 1,000 static box triggers on a 40 × 25 grid, 50 spheres sweeping through them
// along x, and unit boxes lying still on a floor grid below, out of everyone's reach.
constexpr int kTriggers = 1000;
constexpr int kMovers = 50;
constexpr float kMoverRadius = 0.4f;

glm::vec3 TriggerPosition(int i) { return {static_cast<float>(i % 40) * 2, 0, static_cast<float>(i / 40) * 2}; }
glm::vec3 StaticPosition(int i, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    return {static_cast<float>(i % side) * 1.5f - 100, -5, static_cast<float>(i / side) * 1.5f - 100};
}
float MoverX(int step, int mover) {
    const float phase = static_cast<float>(step) * 0.02f + static_cast<float>(mover);
    return 39 + 39 * std::sin(phase * 0.5f);
}
float MoverZ(int mover) { return static_cast<float>(mover % 25) * 2; }

/// The same world built directly in Bullet, with the trigger test a program without the engine would write:
/// each ghost's broadphase candidates confirmed by the same GJK distance test, and the confirmed pairs compared
/// with the last step's for enters. Every object goes in one filter group that meets every group, as the engine
/// files them in one layer that meets every layer; Bullet's defaults would put the ghosts in the group of the
/// static bodies, which never meets itself, and no mover would ever reach a ghost.
class PlainTriggerWorld {
public:
    explicit PlainTriggerWorld(int statics) {
        broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
        world_.setForceUpdateAllAabbs(false);
        for (int i = 0; i < kTriggers; ++i) {
            auto& ghost = *ghosts_.emplace_back(std::make_unique<btGhostObject>());
            ghost.setCollisionShape(&triggerShape_);
            ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(TriggerPosition(i))));
            ghost.setCollisionFlags(ghost.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            ghost.forceActivationState(DISABLE_SIMULATION);
            world_.addCollisionObject(&ghost, kGroup, kMask);
        }
        for (int i = 0; i < kMovers; ++i) movers_.push_back(&AddStatic(moverShape_, {0, 0, MoverZ(i)}));
        for (int i = 0; i < statics; ++i) AddStatic(staticShape_, StaticPosition(i, statics));
    }
    ~PlainTriggerWorld() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
        for (auto& ghost : ghosts_) world_.removeCollisionObject(ghost.get());
    }

    void Step(int step) {
        for (int m = 0; m < kMovers; ++m) {
            btTransform pose = movers_[static_cast<size_t>(m)]->getWorldTransform();
            pose.getOrigin().setX(MoverX(step, m));
            movers_[static_cast<size_t>(m)]->setWorldTransform(pose);
            world_.updateSingleAabb(movers_[static_cast<size_t>(m)]);
        }
        world_.stepSimulation(0.02f, 0);
        found_.clear();
        for (const auto& ghost : ghosts_) {
            for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
                btCollisionObject* other = ghost->getOverlappingObject(i);
                if (Overlapping(*ghost, *other)) found_.emplace_back(ghost.get(), other);
            }
        }
        std::sort(found_.begin(), found_.end());
        for (const auto& pair : found_) enters += std::binary_search(inside_.begin(), inside_.end(), pair) ? 0 : 1;
        inside_.swap(found_);
    }
    /// Rebuilds the broadphase trees, as a program would once its statics have settled into them.
    void OptimizeBroadphase() { broadphase_.optimize(); }
    long enters = 0;

private:
    btRigidBody& AddStatic(btCollisionShape& shape, glm::vec3 position) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), ToBullet(position));
        auto& body = *bodies_.emplace_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(&body, kGroup, kMask);
        return body;
    }
    static bool Overlapping(const btCollisionObject& a, const btCollisionObject& b) {
        const auto* shapeA = static_cast<const btConvexShape*>(a.getCollisionShape());
        const auto* shapeB = static_cast<const btConvexShape*>(b.getCollisionShape());
        btGjkEpaSolver2::sResults results;
        const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
        if (btGjkEpaSolver2::Distance(shapeA, a.getWorldTransform(), shapeB, b.getWorldTransform(), guess,
                                      results)) {
            return results.distance < shapeA->getMargin() + shapeB->getMargin();
        }
        return results.status == btGjkEpaSolver2::sResults::Penetrating;
    }
    static btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }
    static constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
    static constexpr int kMask = btBroadphaseProxy::AllFilter;

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btGhostPairCallback ghostPairs_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape triggerShape_{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape moverShape_{kMoverRadius};
    btBoxShape staticShape_{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btGhostObject>> ghosts_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btRigidBody*> movers_;
    std::vector<std::pair<btCollisionObject*, btCollisionObject*>> found_;
    std::vector<std::pair<btCollisionObject*, btCollisionObject*>> inside_;
};

/// One physics step of the world above (range(0) statics), against the same world built directly in Bullet.
void BM_StepStaticTriggersMovingColliders(benchmark::State& state) {
    const auto statics = static_cast<int>(state.range(0));
    engine::World world(BenchSettings());
    for (int i = 0; i < kTriggers; ++i) AddCollider<engine::BoxCollider>(world, TriggerPosition(i)).isTrigger = true;
    std::vector<engine::SphereCollider*> movers;
    std::vector<EnterCounter*> counters;
    for (int i = 0; i < kMovers; ++i) {
        auto& mover = AddCollider<engine::SphereCollider>(world, {0, 0, MoverZ(i)});
        mover.radius = kMoverRadius;
        movers.push_back(&mover);
        counters.push_back(&mover.GetSceneObject().AddComponent<EnterCounter>());
    }
    const auto enters = [&counters] {
        long sum = 0;
        for (const EnterCounter* counter : counters) sum += counter->enters;
        return sum;
    };
    for (int i = 0; i < statics; ++i) AddCollider<engine::BoxCollider>(world, StaticPosition(i, statics));
    auto& physics = engine::PhysicsSystem::Of(world);
    const auto step = [&](int index) {
        for (size_t m = 0; m < movers.size(); ++m) {
            const glm::vec3 at = movers[m]->GetTransform().Position();
            movers[m]->GetTransform().SetPosition({MoverX(index, static_cast<int>(m)), at.y, at.z});
        }
        physics.OnPhysicsStep(world, 0.02f);
        physics.OnAfterPhysicsStep(world);
    };
    PlainTriggerWorld plain(statics);
    int index = 0;
    for (; index < 800; ++index) {  // a full sweep: every buffer has grown
        step(index);
        plain.Step(index);
    }
    plain.OptimizeBroadphase();
    const long entersBefore = enters();
    const long plainEntersBefore = plain.enters;
    const long before = engine::testing::AllocationCount();
    bench::CompareWithPlain(
        state, [&] { return bench::SecondsOf([&] { step(index); }); },
        [&] { return bench::SecondsOf([&] { plain.Step(index++); }); });
    ReportAllocations(state, before);
    // Both sides find the same enters: the same trigger work.
    const auto perStep = [&state](long count) {
        return static_cast<double>(count) / static_cast<double>(state.iterations());
    };
    state.counters["enters_per_step"] = perStep(enters() - entersBefore);
    state.counters["plain_enters_per_step"] = perStep(plain.enters - plainEntersBefore);
}
BENCHMARK(BM_StepStaticTriggersMovingColliders)
    ->ArgName("statics")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

/// 200 unit boxes resting on a floor; Arg(1) keeps them awake, Arg(0) lets them sleep as they do by themselves.
void BM_StepRestingBodies(benchmark::State& state) {
    engine::World world(BenchSettings());
    auto& floor = AddCollider<engine::BoxCollider>(world, {0, -0.5f, 0});
    floor.size = {100, 1, 100};
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 200; ++i) {
        auto& box = AddCollider<engine::BoxCollider>(world, {static_cast<float>(i % 20) * 1.5f - 15, 0.5f,
                                                             static_cast<float>(i / 20) * 1.5f - 7.5f});
        bodies.push_back(&box.GetSceneObject().AddComponent<engine::Rigidbody>());
    }
    auto& physics = engine::PhysicsSystem::Of(world);
    const bool keepAwake = state.range(0) == 1;
    const auto step = [&] {
        if (keepAwake) {
            for (engine::Rigidbody* body : bodies) body->WakeUp();
        }
        physics.OnPhysicsStep(world, 0.02f);
        physics.OnAfterPhysicsStep(world);
    };
    for (int i = 0; i < 250; ++i) step();  // five seconds to settle
    long sleeping = 0;
    for (engine::Rigidbody* body : bodies) sleeping += body->IsSleeping() ? 1 : 0;
    const long before = engine::testing::AllocationCount();
    for (auto _ : state) step();
    ReportAllocations(state, before);
    state.counters["sleeping"] = static_cast<double>(sleeping);
}
BENCHMARK(BM_StepRestingBodies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BRICKROAD_BENCHMARK_MAIN();
