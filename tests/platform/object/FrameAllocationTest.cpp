/*
 * Checks that frames stop allocating once the world has settled. Fifty components each run a
 * routine, a per-frame move and a fixed update, and the allocation counter is compared before and
 * after 120 frames.
 */
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/WorldFixture.h"

namespace engine::testing {
namespace {

class Ticker : public Component {
public:
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    int ticks = 0;

protected:
    void Start() override { StartRoutine(Tick()); }
    void Update() override { GetTransform().SetLocalPosition(GetTransform().LocalPosition() + glm::vec3(0, 0, 1)); }
    void FixedUpdate() override { ++fixedSteps; }
    int fixedSteps = 0;
};

using FrameAllocationTest = WorldFixture;

TEST_F(FrameAllocationTest, SteadyStateFramesAllocateNothing) {
    for (int i = 0; i < 50; ++i) {
        SceneObject& object = Create("ticker");
        object.AddComponent<Ticker>();
        // Object 0 stays a root, so every odd one becomes its child and the moves also pass
        // through a parent.
        if (i % 2 == 1) object.GetTransform().SetParent(&GetWorld().ActiveScene().RootObjects()[0]->GetTransform());
    }
    StepFrames(5);  // start, settle the lists and the routine slots
    const long before = AllocationCount();
    StepFrames(120);
    EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
}  // namespace engine::testing
