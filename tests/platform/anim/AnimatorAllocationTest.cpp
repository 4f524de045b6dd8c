/*
 * Counts allocations while 50 animators run tracks, events, parameters and transitions, and
 * expects none once they have settled. Setup and a few warm-up frames come before the first count,
 * so what they allocate is left out. The checks at the end make sure the measured work really took
 * place, since idle animators would pass too.
 */
#include <gtest/gtest.h>

#include "AnimTestFixture.h"
#include "support/AllocationCounter.h"

namespace animtest {
namespace {

/// An event receiver that allocates nothing.
class Tally : public engine::Component {
  public:
    int ticks = 0;
    void Tick() { ++ticks; }
    static void Reflect(engine::TypeBuilder<Tally>& type) { type.Method("Tick", &Tally::Tick); }
};

using AnimatorAllocationTest = AnimFixture;

TEST_F(AnimatorAllocationTest, SteadyStateAnimatingAllocatesNothing) {
    // The fixture registers Receiver but not this type, and the clip's events need Tick to be
    // found by name.
    engine::TypeRegistry::Global().Add<Tally>();
    WriteClip("clips/walk.asset.json", R"({"length": 0.5, "loop": true,
      "tracks": [{"path": "Body/Arm",
                  "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}],
                  "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 90, 0]}]},
                 {"path": "Body",
                  "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.25, "value": [2, 2, 2]}]}],
      "events": [{"time": 0.1, "method": "Tick"}, {"time": 0.3, "method": "Tick"}]})");
    // Exit times count passes of the 0.5 s clip: Walk leaves after 1 s, and Run, at double speed,
    // after 0.75 s while Speed is below 1. Rigs thus keep changing state during the measurement.
    WriteController("controllers/walk.asset.json", R"({
      "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Jump", "type": "Trigger"}],
      "states": [{"name": "Walk", "clip": "clips/walk.asset.json"},
                 {"name": "Run", "clip": "clips/walk.asset.json", "speed": 2}],
      "transitions": [{"from": "Walk", "to": "Run", "exitTime": 2},
                      {"from": "Run", "to": "Walk", "exitTime": 3,
                       "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 1}]},
                      {"anyState": true, "to": "Walk",
                       "conditions": [{"parameter": "Jump", "mode": "If"}]}]})");
    std::vector<Rig> rigs;
    for (int i = 0; i < 50; ++i) {
        rigs.push_back(MakeRig("controllers/walk.asset.json"));
        rigs.back().object.AddComponent<Tally>();
    }
    int entered = 0;
    rigs.front().animator.onStateEntered += [&] { ++entered; };
    StepFrames(5);  // bind the clips, settle the lists

    const long before = engine::testing::AllocationCount();
    for (int frame = 0; frame < 240; ++frame) {
        // Goes round the rigs, one a frame, so that setting a parameter is measured as well. The
        // value keeps Run's condition true.
        rigs[frame % rigs.size()].animator.SetFloat("Speed", 0.5f);
        if (frame % 60 == 0) rigs.back().animator.SetTrigger("Jump");
        StepFrames(1);
    }
    EXPECT_EQ(engine::testing::AllocationCount() - before, 0);
    EXPECT_GT(entered, 1) << "the frames measured took transitions";
    EXPECT_GT(rigs.front().object.GetComponent<Tally>()->ticks, 10) << "and called events";
}

}  // namespace
}  // namespace animtest
