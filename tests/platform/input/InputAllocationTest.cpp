/*
 * Counts heap allocations while eight scripted frames are fed to an Input and queried, and
 * requires none. The bindings and the script are built before the baseline count is taken, so only
 * frame processing and queries are measured.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

TEST(InputAllocationTest, FrameAndQueriesDoNotAllocate) {
    Input input;
    // Names past the small-string buffer, so a lookup that copies the name would show up.
    input.AddButton({.name = "Pause the run and open the menu", .keys = {Key::P}});
    input.AddAxis({.name = "Steer the runner left and right", .negative = {Key::Q}, .positive = {Key::E}});
    const InputScriptResult parsed = InputScript::Parse("0 drag 0 0 100 50 4\n2 key Right\n3 keyup Right\n");
    ASSERT_TRUE(parsed.script) << parsed.error;
    const InputScript& script = *parsed.script;
    float sink = 0;

    const long before = testing::AllocationCount();
    for (std::uint64_t frame = 0; frame < 8; ++frame) {
        input.BeginFrame(script.EventsForFrame(frame));
        // The empty frame clears the one-frame flags, so sink grows only from state still held:
        // TouchCount adds 1 on frames 0 to 4 and Right adds 1 on frame 2, giving 6.
        input.BeginFrame({});
        sink += input.GetAxis("Steer the runner left and right") + input.GetAxisRaw("Mouse X") +
                input.PointerDelta().x;
        sink += input.GetButtonDown("Fire1") + input.GetButton("Pause the run and open the menu") +
                input.GetButtonUp("No button has this rather long name");
        sink += input.GetKey(Key::Right) + input.AnyKeyDown() + input.TouchCount();
    }
    EXPECT_EQ(testing::AllocationCount() - before, 0);
    EXPECT_GT(sink, 0);
}

}  // namespace
}  // namespace engine
