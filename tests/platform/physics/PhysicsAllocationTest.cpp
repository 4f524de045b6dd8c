/*
 * Checks that physics steps and queries stop allocating memory once the scene has settled.
 * AllocationProbe adds up two counters, one for operator new and one for Bullet's allocator. Each
 * test builds a busy scene, runs it until its buffers have grown, and then expects the count to
 * stand still over the same work again. Each also checks that the measured work really happened,
 * since an idle world would allocate nothing either.
 */
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ConvexMeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/AllocationCounter.h"

namespace engine::testing {
namespace {

// Never set back to zero, so only the difference between two readings means anything.
long bulletAllocations = 0;
void* CountingAllocate(size_t size) {
    ++bulletAllocations;
    // Plain malloc keeps these blocks out of the operator new count, so none is counted twice.
    return std::malloc(size);
}
void Free(void* memory) { std::free(memory); }

/// Heap allocations through operator new and through Bullet's allocator, which bypasses it.
class AllocationProbe {
public:
    AllocationProbe() { btAlignedAllocSetCustom(CountingAllocate, Free); }
    // Null puts Bullet's default functions back, so later tests do not count.
    ~AllocationProbe() { btAlignedAllocSetCustom(nullptr, nullptr); }
    // A copy would switch the counting off when destroyed, while the original still relied on it.
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;
    long Count() const { return AllocationCount() + bulletAllocations; }
};

/// Swings its object along x at every physics step.
class Swinger : public Component {
public:
    float amplitude = 6;
    float phase = 0;

protected:
    void FixedUpdate() override {
        phase += 0.02f * 3.14159265f;  // one period per two seconds
        // Only x is replaced, so each swinger keeps the height and the lane it was placed in.
        const glm::vec3 at = GetTransform().Position();
        GetTransform().SetPosition({amplitude * std::sin(phase), at.y, at.z});
    }
};

/// Counts trigger notifications without allocating.
class EventCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
    int enters = 0;
    int exits = 0;
};

/// Walks its controller back and forth every frame.
class Walker : public Component {
protected:
    void Update() override {
        auto* controller = GetComponent<CharacterController>();
        // Steps are equally long both ways, so the first one after a turn leads back within 4 and
        // the direction does not flip again at once.
        direction = std::abs(GetTransform().Position().x) > 4 ? -direction : direction;
        controller->Move({0.05f * direction, -0.1f, 0});
    }
    float direction = 1;
};

using PhysicsAllocationTest = PhysicsFixture;

TEST_F(PhysicsAllocationTest, SteadyStepsWithTriggerEventsBodiesAndAControllerAllocateNothing) {
    AllocationProbe probe;
    AddBox("floor", {0, -0.5f, 0}, {40, 1, 40});
    // Thirty thin triggers from x = -7.5 to 7, half a unit apart; the balls swing from -6 to 6 and
    // so keep entering and leaving them.
    for (int i = 0; i < 30; ++i) AddBox("gate", {-7.5f + 0.5f * static_cast<float>(i), 1, 0}, {0.2f, 2, 2}, true);
    EventCounter* counter = nullptr;
    for (int i = 0; i < 5; ++i) {
        SphereCollider& ball = AddSphere("ball", {0, 1, 0.3f * static_cast<float>(i)}, 0.3f);
        // Different starting phases keep the balls from moving in step.
        ball.GetSceneObject().AddComponent<Swinger>().phase = static_cast<float>(i);
        // Ends up pointing at the last ball's counter, the only one that is read below.
        counter = &ball.GetSceneObject().AddComponent<EventCounter>();
    }
    for (int i = 0; i < 10; ++i) {
        AddBox("crate", {-5 + static_cast<float>(i), 0.5f, 5}, {1, 1, 1}).GetSceneObject().AddComponent<Rigidbody>();
    }
    Add<BoxCollider>("sweeper", {0, 0.5f, -5}, [](BoxCollider&) {}).GetSceneObject().AddComponent<Swinger>();
    Add<CharacterController>("player", {0, 0.1f, 8}, [](CharacterController& c) { c.center = {0, 1, 0}; })
        .GetSceneObject()
        .AddComponent<Walker>();
    StepSeconds(4);  // two full swings: every pair has met, every buffer has grown

    const int entersBefore = counter->enters;
    const long before = probe.Count();
    StepSeconds(4);
    EXPECT_EQ(probe.Count() - before, 0);
    // Shows that trigger events were delivered while the allocations were counted.
    EXPECT_GT(counter->enters - entersBefore, 20);
}

TEST_F(PhysicsAllocationTest, QueriesAndClosestPointsAllocateNothing) {
    AllocationProbe probe;
    std::vector<Collider*> colliders;
    for (int i = 0; i < 20; ++i) {
        // A grid of five columns and four rows, 2 apart: number 7 stands at x = 4, z = 2.
        const glm::vec3 at(static_cast<float>(i % 5) * 2, 0, static_cast<float>(i / 5) * 2);
        colliders.push_back(i % 2 == 0 ? static_cast<Collider*>(&AddBox("box", at, {1, 1, 1}, i % 4 == 0))
                                       : &AddSphere("ball", at, 0.5f));
    }
    colliders.push_back(&Add<CapsuleCollider>("capsule", {0, 3, 0}, [](CapsuleCollider&) {}));
    colliders.push_back(&Add<ConvexMeshCollider>("hull", {3, 3, 0}, [](ConvexMeshCollider& hull) {
        hull.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    }));
    StepFrames(3);
    // The caller provides the room for overlap results, so the queries have no list of their own
    // to grow.
    std::array<Collider*, 16> buffer{};
    const auto queryAll = [&](int round) {
        const float shift = 0.01f * static_cast<float>(round);
        int found = 0;
        found += Physics().Raycast({-5, 0, shift}, {1, 0, 0}).has_value() ? 1 : 0;
        found += Physics().OverlapSphere({4, 0, 4 + shift}, 2, buffer);
        found += Physics().OverlapBox({4, 0, 4}, {3, 1, 3}, glm::angleAxis(shift, glm::vec3(0, 1, 0)), buffer);
        // All colliders lie below y = 10, so each one adds 1 to the count in every round.
        for (Collider* collider : colliders) found += collider->ClosestPoint({shift, 10, 0}).y < 10 ? 1 : 0;
        return found;
    };
    // A first round outside the measurement lets anything that grows on first use do so.
    queryAll(0);
    const long before = probe.Count();
    int found = 0;
    for (int round = 1; round <= 100; ++round) found += queryAll(round);
    EXPECT_EQ(probe.Count() - before, 0);
    // The 22 closest points alone give exactly 2200 over 100 rounds; a larger number shows that
    // the ray or the overlaps found something too.
    EXPECT_GT(found, 100 * 22);
}

}  // namespace
}  // namespace engine::testing
