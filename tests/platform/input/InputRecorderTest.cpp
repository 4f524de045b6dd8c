/*
 * Checks that input events survive being written as script text and parsed back. Events go frame
 * by frame into an InputRecorder, its text goes through InputScript, and the result is compared
 * either event by event or by what an Input reports after each frame. The event-by-event
 * comparison needs sessions without redundant moves, because the recorder leaves those out; the
 * Input comparison shows that leaving them out is harmless.
 */
#include "platform/input/InputRecorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

#include "support/InputEvents.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;
using Frames = testing::InputFrames;
using testing::KeyEvent;
using testing::Pointer;

// Coordinates that only survive a round trip if they are written with full precision.
const Frames kSession = {
    {0, {KeyEvent(Kind::KeyDown, Key::Right)}},
    {2, {Pointer(Kind::PointerMove, 0.1f, 1.0f / 3.0f), Pointer(Kind::PointerDown, 0.1f, 1.0f / 3.0f)}},
    {3, {Pointer(Kind::PointerMove, 123.456f, -7e-8f), Pointer(Kind::PointerMove, 16777216.0f, 3e38f)}},
    {4,
     {Pointer(Kind::PointerUp, 2.5f, 0), KeyEvent(Kind::KeyUp, Key::Right),
      KeyEvent(Kind::KeyDown, Key::F10)}},
    {6,
     {{.kind = Kind::PointerDown, .x = 4, .y = 5, .button = 1},
      {.kind = Kind::PointerUp, .x = 4, .y = 5, .button = 1}}},
    {9, {KeyEvent(Kind::KeyDown, Key::Digit0), KeyEvent(Kind::KeyUp, Key::Digit0), {.kind = Kind::Quit}}},
};

// Feeds the recorder in ascending frame order, since Frames iterates by key; the test for
// out-of-order frames calls the recorder directly instead.
InputRecorder Record(const Frames& frames) {
    InputRecorder recorder;
    for (const auto& [frame, events] : frames) recorder.Record(frame, events);
    return recorder;
}

// Expected must not be empty, because its last entry is read without a check. The loop also visits
// the gaps and one frame past the end, so for kSession frames 0 to 10 are compared and 1, 5, 7, 8
// and 10 must be empty.
void ExpectScriptMatches(const InputScript& script, const Frames& expected) {
    EXPECT_EQ(script.LastFrame(), expected.rbegin()->first);
    for (std::uint64_t frame = 0; frame <= script.LastFrame() + 1; ++frame) {
        const auto span = script.EventsForFrame(frame);
        const auto found = expected.find(frame);
        const std::vector<InputEvent> wanted =
            found == expected.end() ? std::vector<InputEvent>{} : found->second;
        EXPECT_EQ(std::vector<InputEvent>(span.begin(), span.end()), wanted) << "frame " << frame;
    }
}

// What a game can read from Input after one frame. The defaulted comparison is exact for the
// floats too, so a coordinate that lost a digit in the text counts as a difference.
struct Snapshot {
    bool down, held, up;
    float x, y, dx, dy;
    bool rightHeld, quit;
    float mouseX;
    bool operator==(const Snapshot&) const = default;
};

// The values fill Snapshot by position, so their order must follow the member order; two swapped
// floats would still compile.
Snapshot Take(const Input& input) {
    return {input.GetMouseButtonDown(), input.GetMouseButton(),    input.GetMouseButtonUp(),
            input.PointerPosition().x,  input.PointerPosition().y, input.PointerDelta().x,
            input.PointerDelta().y,     input.GetKey(Key::Right),  input.QuitRequested(),
            input.GetAxis("Mouse X")};
}

// An exact match is possible because kSession has no move to the position the pointer already
// holds.
TEST(InputRecorderTest, RecordingParsesBackToTheSameFrames) {
    const InputRecorder recorder = Record(kSession);
    const InputScriptResult parsed = InputScript::Parse(recorder.ToText());
    ASSERT_TRUE(parsed.script) << parsed.error << "\n" << recorder.ToText();
    ExpectScriptMatches(*parsed.script, kSession);
}

TEST(InputRecorderTest, WritesOnlyPrimitiveLines) {
    InputRecorder recorder;
    const std::vector<InputEvent> frame = {
        Pointer(Kind::PointerDown, 1, 2),   Pointer(Kind::PointerMove, -0.5f, 2),
        Pointer(Kind::PointerUp, -0.5f, 2), KeyEvent(Kind::KeyDown, Key::Space),
        KeyEvent(Kind::KeyUp, Key::Space),  {.kind = Kind::Quit}};
    // Each event becomes one line with its own verb, in the order given; a press and release are
    // not folded into a tap, nor moves into a drag.
    recorder.Record(12, frame);
    EXPECT_EQ(recorder.ToText(),
              "12 down 1 2\n12 move -0.5 2\n12 up -0.5 2\n12 key Space\n12 keyup Space\n12 quit\n");
}

// A move is compared with the last known pointer position, which presses also set and which
// carries over to the next frame. The first move is kept as nothing precedes it. In frame 1 the
// move to 5,5 is dropped, but 6,5 and the return to 5,5 both stay, although the frame ends where
// it began.
TEST(InputRecorderTest, MovesThatGoNowhereAreDropped) {
    InputRecorder recorder;
    const std::vector<InputEvent> first = {Pointer(Kind::PointerMove, 5, 5), Pointer(Kind::PointerMove, 5, 5),
                                           Pointer(Kind::PointerDown, 5, 5),
                                           Pointer(Kind::PointerMove, 5, 5)};
    const std::vector<InputEvent> second = {
        Pointer(Kind::PointerMove, 5, 5), Pointer(Kind::PointerMove, 6, 5), Pointer(Kind::PointerMove, 5, 5)};
    recorder.Record(0, first);
    recorder.Record(1, second);
    EXPECT_EQ(recorder.ToText(), "0 move 5 5\n0 down 5 5\n1 move 6 5\n1 move 5 5\n");
}

TEST(InputRecorderTest, ReplayDrivesInputExactlyLikeTheLiveSession) {
    // Includes moves the recorder drops, to show dropping them changes nothing the game can see.
    const Frames live = {
        {0, {Pointer(Kind::PointerMove, 50, 50), Pointer(Kind::PointerMove, 50, 50)}},
        {1,
         {Pointer(Kind::PointerDown, 50, 50), Pointer(Kind::PointerMove, 50, 50),
          KeyEvent(Kind::KeyDown, Key::Right)}},
        {2, {Pointer(Kind::PointerMove, 70.25f, 40), Pointer(Kind::PointerMove, 70.25f, 40)}},
        {3, {}},
        {4, {Pointer(Kind::PointerMove, 70.25f, 40), Pointer(Kind::PointerUp, 71, 39)}},
        {5, {Pointer(Kind::PointerDown, 10, 400), Pointer(Kind::PointerUp, 10, 400), {.kind = Kind::Quit}}},
    };
    // Frame 3 has no events and must leave no line behind, since a frame number without an event
    // does not parse.
    const InputScriptResult parsed = InputScript::Parse(Record(live).ToText());
    ASSERT_TRUE(parsed.script) << parsed.error;

    Input liveInput;
    Input replayInput;
    // Both inputs advance together through frames 0 to 5, the empty one included, because held
    // state, one-frame flags and movement depend on every BeginFrame call.
    for (const auto& [frame, events] : live) {
        liveInput.BeginFrame(events);
        replayInput.BeginFrame(parsed.script->EventsForFrame(frame));
        EXPECT_TRUE(Take(liveInput) == Take(replayInput)) << "frame " << frame;
    }
}

// The frame number decides the place in the text, not the order of the Record calls.
TEST(InputRecorderTest, FramesRecordedOutOfOrderAreWrittenInOrder) {
    InputRecorder recorder;
    const std::vector<InputEvent> late = {KeyEvent(Kind::KeyDown, Key::B)};
    const std::vector<InputEvent> early = {KeyEvent(Kind::KeyDown, Key::A)};
    recorder.Record(8, late);
    recorder.Record(3, early);
    EXPECT_EQ(recorder.ToText(), "3 key A\n8 key B\n");
}

// Key 250 has no name to write, and the script has verbs for buttons 0 and 1 only. Skipping such
// events keeps the rest of the recording parseable.
TEST(InputRecorderTest, KeysWithoutANameAndUnknownPointerButtonsAreSkipped) {
    InputRecorder recorder;
    const std::vector<InputEvent> events = {KeyEvent(Kind::KeyDown, static_cast<Key>(250)),
                                            KeyEvent(Kind::KeyDown, Key::Tab),
                                            {.kind = Kind::PointerDown, .x = 1, .y = 1, .button = 2}};
    recorder.Record(0, events);
    EXPECT_EQ(recorder.ToText(), "0 key Tab\n");
}

TEST(InputRecorderTest, WriteThenLoad) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("brickroad_recording_" + std::to_string(::getpid()) + ".input");
    const InputRecorder recorder = Record(kSession);
    ASSERT_EQ(recorder.Write(path), "");
    const InputScriptResult loaded = InputScript::Load(path);
    // Removed before the assertion, so a failed parse leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.script) << loaded.error;
    ExpectScriptMatches(*loaded.script, kSession);

    // Write does not create missing parent directories; it returns the error as text, where an
    // empty string means success.
    const std::filesystem::path unwritable = path / "no" / "such" / "dir.input";
    EXPECT_EQ(recorder.Write(unwritable), "cannot create input recording '" + unwritable.string() + "'");
}

}  // namespace
}  // namespace engine
