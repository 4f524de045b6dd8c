/*
 * Checks the input script language from text to delivered events. InputScript::Parse turns lines
 * into events sorted by frame, expanding taps and drags over later frames, or gives a single error
 * and no script; Load adds file reading and puts the path in its errors. ScriptInputSource then
 * plays a parsed script through Poll. Taps on named objects stay apart from the ordinary events
 * until they are played, because their position comes from a locator at that moment.
 */
#include "platform/input/InputScript.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/log/LogCapture.h"

#include "support/FileBytes.h"
#include "support/InputEvents.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;
using Frames = testing::InputFrames;
using testing::KeyEvent;
using testing::Pointer;

// Used only in the failure message of ExpectFrames, where it spells out the fields of both event
// lists.
std::string Describe(const std::vector<InputEvent>& events) {
    std::string text;
    for (const InputEvent& e : events) {
        text += "{kind " + std::to_string(static_cast<int>(e.kind)) + " at " + std::to_string(e.x) + "," +
                std::to_string(e.y) + " key " + std::string(KeyName(e.key)) + " button " +
                std::to_string(e.button) + "} ";
    }
    return text;
}

// Every frame from 0 to one past the end must match, so stray events on unexpected frames are caught too.
void ExpectFrames(const InputScript& script, const Frames& expected) {
    // An empty script reports 0 as its last frame, so an empty expectation maps to 0 as well.
    const std::uint64_t end = expected.empty() ? 0 : expected.rbegin()->first;
    EXPECT_EQ(script.LastFrame(), end);
    // This walks each frame number in turn and adds 1 to the last, so it suits small frame numbers
    // only. Tests near the 64-bit maximum query single frames instead.
    for (std::uint64_t frame = 0; frame <= end + 1; ++frame) {
        const auto span = script.EventsForFrame(frame);
        const std::vector<InputEvent> actual(span.begin(), span.end());
        const auto found = expected.find(frame);
        const std::vector<InputEvent> wanted =
            found == expected.end() ? std::vector<InputEvent>{} : found->second;
        EXPECT_EQ(actual, wanted) << "frame " << frame << "\n got:  " << Describe(actual)
                                  << "\n want: " << Describe(wanted);
    }
}

TEST(InputScriptTest, ParsesLinesIntoFrameEvents) {
    struct Case {
        const char* name;
        const char* text;
        Frames frames;
    };
    // A drag presses on its own frame, moves once on each of the next frames and lifts one frame
    // after the last move. For "1 drag 0 10 40 -10 4" the step is 40/4 = 10 across and -20/4 = -5
    // down: press on frame 1 at 0,10, moves on 2 to 5 ending at 40,-10, release on 6. Expanded
    // events keep the place of their line, so a tap's release comes before a key from a later line
    // on the same frame.
    const std::vector<Case> cases = {
        {"pointer primitives",
         "0 down 10 20\n1 move 12.5 -3\n2 up 1e3 0",
         {{0, {Pointer(Kind::PointerDown, 10, 20)}},
          {1, {Pointer(Kind::PointerMove, 12.5f, -3)}},
          {2, {Pointer(Kind::PointerUp, 1000, 0)}}}},
        {"the secondary button",
         "2 secondarydown 1 2\n3 secondaryup 3 4",
         {{2, {{.kind = Kind::PointerDown, .x = 1, .y = 2, .button = 1}}},
          {3, {{.kind = Kind::PointerUp, .x = 3, .y = 4, .button = 1}}}}},
        {"keys and quit",
         "3 key P\n3 key Space\n4 keyup P\n5 key F12\n6 key 7\n9 quit\n",
         {{3, {KeyEvent(Kind::KeyDown, Key::P), KeyEvent(Kind::KeyDown, Key::Space)}},
          {4, {KeyEvent(Kind::KeyUp, Key::P)}},
          {5, {KeyEvent(Kind::KeyDown, Key::F12)}},
          {6, {KeyEvent(Kind::KeyDown, Key::Digit7)}},
          {9, {{.kind = Kind::Quit}}}}},
        {"tap is down then up a frame later",
         "4 tap 100 200",
         {{4, {Pointer(Kind::PointerDown, 100, 200)}}, {5, {Pointer(Kind::PointerUp, 100, 200)}}}},
        {"drag moves once per frame then lifts",
         "1 drag 0 10 40 -10 4",
         {{1, {Pointer(Kind::PointerDown, 0, 10)}},
          {2, {Pointer(Kind::PointerMove, 10, 5)}},
          {3, {Pointer(Kind::PointerMove, 20, 0)}},
          {4, {Pointer(Kind::PointerMove, 30, -5)}},
          {5, {Pointer(Kind::PointerMove, 40, -10)}},
          {6, {Pointer(Kind::PointerUp, 40, -10)}}}},
        {"one-frame drag",
         "0 drag 1 1 2 2 1",
         {{0, {Pointer(Kind::PointerDown, 1, 1)}},
          {1, {Pointer(Kind::PointerMove, 2, 2)}},
          {2, {Pointer(Kind::PointerUp, 2, 2)}}}},
        {"comments, blank lines, tabs and CRLF",
         "# warm-up\r\n\r\n   \n\t2\tkey\tEscape  # open the menu\r\n#3 key Enter\n",
         {{2, {KeyEvent(Kind::KeyDown, Key::Escape)}}}},
        {"lines out of frame order are sorted, same-frame order kept",
         "5 key B\n0 tap 1 1\n1 key A\n5 key C\n",
         {{0, {Pointer(Kind::PointerDown, 1, 1)}},
          {1, {Pointer(Kind::PointerUp, 1, 1), KeyEvent(Kind::KeyDown, Key::A)}},
          {5, {KeyEvent(Kind::KeyDown, Key::B), KeyEvent(Kind::KeyDown, Key::C)}}}},
        {"expanded events interleave with later lines",
         "0 drag 0 0 2 0 2\n1 key Left\n",
         {{0, {Pointer(Kind::PointerDown, 0, 0)}},
          {1, {Pointer(Kind::PointerMove, 1, 0), KeyEvent(Kind::KeyDown, Key::Left)}},
          {2, {Pointer(Kind::PointerMove, 2, 0)}},
          {3, {Pointer(Kind::PointerUp, 2, 0)}}}},
        {"only comments", "# nothing yet\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InputScriptResult result = InputScript::Parse(c.text);
        // Stops the whole test at the first text that fails to parse, since there is no script to
        // compare; the trace names the case.
        ASSERT_TRUE(result.script) << result.error;
        EXPECT_EQ(result.error, "");
        ExpectFrames(*result.script, c.frames);
    }
}

// Puts many events on two frames, as a sort that does not keep equal frames in order could still
// pass on the tiny tables above. It also requires each key's name to parse back to that key.
TEST(InputScriptTest, ManySameFrameLinesKeepFileOrder) {
    std::string text;
    Frames expected;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        // Even indexes go to frame 2 and odd ones to frame 1, so the text starts with the later
        // frame and nearly every line has to move.
        const std::uint64_t frame = 2 - i % 2;
        text += std::to_string(frame) + " key " + std::string(KeyName(static_cast<Key>(i))) + "\n";
        expected[frame].push_back(KeyEvent(Kind::KeyDown, static_cast<Key>(i)));
    }
    const InputScriptResult result = InputScript::Parse(text);
    ASSERT_TRUE(result.script) << result.error;
    ExpectFrames(*result.script, expected);
}

// Empty text is a valid script, not an error. LastFrame returns 0 here just as it would for a
// script with events on frame 0 alone, so Empty is what tells the two apart.
TEST(InputScriptTest, EmptyScript) {
    const InputScriptResult result = InputScript::Parse("");
    ASSERT_TRUE(result.script);
    EXPECT_TRUE(result.script->Empty());
    EXPECT_EQ(result.script->LastFrame(), 0u);
    EXPECT_TRUE(result.script->EventsForFrame(0).empty());
}

TEST(InputScriptTest, BadLinesNameTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Blank and comment lines count towards the reported line number. Verbs and key names are
    // case-sensitive, and the argument count must match exactly. Frame numbers end at
    // 18446744073709551615; one more does not parse, and a tap or tapon on that last frame is
    // refused because its release needs the next. The drag at 18446744073709551610 over 5 frames
    // would lift 6 frames later, one past the end.
    const std::vector<Case> cases = {
        {"# header\n0 tap 1 1\n2 jump", "input script line 3: unknown event 'jump'"},
        {"x key A", "input script line 1: expected a frame number, got 'x'"},
        {"-1 key A", "input script line 1: expected a frame number, got '-1'"},
        {"1.5 key A", "input script line 1: expected a frame number, got '1.5'"},
        {"18446744073709551616 quit",
         "input script line 1: expected a frame number, got '18446744073709551616'"},
        {"\n\n7", "input script line 3: missing event after the frame"},
        {"1 DOWN 1 1", "input script line 1: unknown event 'DOWN'"},
        {"1 down 1", "input script line 1: 'down' expects <x> <y>"},
        {"1 up 1 2 3", "input script line 1: 'up' expects <x> <y>"},
        {"1 move", "input script line 1: 'move' expects <x> <y>"},
        {"1 secondarydown 1", "input script line 1: 'secondarydown' expects <x> <y>"},
        {"1 tap 1 2 3 4 5 6 7 8 9", "input script line 1: 'tap' expects <x> <y>"},
        {"1 key", "input script line 1: 'key' expects <KeyName>"},
        {"1 keyup A B", "input script line 1: 'keyup' expects <KeyName>"},
        {"1 drag 0 0 1 1", "input script line 1: 'drag' expects <x0> <y0> <x1> <y1> <frames>"},
        {"1 quit now", "input script line 1: 'quit' takes no arguments"},
        {"1 tapon  # nothing", "input script line 1: 'tapon' expects the name of an object"},
        {"18446744073709551615 tapon Start", "input script line 1: 'tapon' runs past the last frame"},
        {"1 down 1 y", "input script line 1: bad number 'y'"},
        {"1 move 1,5 2", "input script line 1: bad number '1,5'"},
        {"1 tap nan 2", "input script line 1: bad number 'nan'"},
        {"1 down 1 inf", "input script line 1: bad number 'inf'"},
        {"1 drag 0 0 1 z 3", "input script line 1: bad number 'z'"},
        {"1 key space", "input script line 1: unknown key 'space'"},
        {"1 keyup Jump", "input script line 1: unknown key 'Jump'"},
        {"1 drag 0 0 1 1 0", "input script line 1: drag needs at least 1 frame"},
        {"1 drag 0 0 1 1 -2", "input script line 1: bad frame count '-2'"},
        {"1 drag 0 0 1 1 2.5", "input script line 1: bad frame count '2.5'"},
        {"1 drag 0 0 1 1 100001",
         "input script line 1: drag of 100001 frames is longer than the 100000 allowed"},
        {"18446744073709551615 tap 1 1", "input script line 1: 'tap' runs past the last frame"},
        {"18446744073709551610 drag 0 0 1 1 5", "input script line 1: 'drag' runs past the last frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const InputScriptResult result = InputScript::Parse(c.text);
        // One bad line discards the whole script; the good lines before it are not returned.
        EXPECT_FALSE(result.script);
        EXPECT_EQ(result.error, c.error);
    }
}

// The accepted side of the limits in the table above. A drag of 100000 frames from frame 0 moves
// on frames 1 to 100000 and lifts on 100001. A tap one frame before the maximum still has room for
// its release, which shares the final frame with the quit, hence two events there.
TEST(InputScriptTest, LongestDragAndLastFramesAreAccepted) {
    const InputScriptResult drag = InputScript::Parse("0 drag 0 0 1 1 100000");
    ASSERT_TRUE(drag.script) << drag.error;
    EXPECT_EQ(drag.script->LastFrame(), 100001u);
    const InputScriptResult tap =
        InputScript::Parse("18446744073709551614 tap 1 1\n18446744073709551615 quit");
    ASSERT_TRUE(tap.script) << tap.error;
    EXPECT_EQ(tap.script->EventsForFrame(18446744073709551615u).size(), 2u);
}

TEST(InputScriptTest, AScriptThatExpandsBeyondTheEventLimitIsRefused) {
    // Each longest drag adds 100002 events: nine fit, the tenth goes past the limit.
    std::string text;
    // Starts 200000 frames apart keep the drags from overlapping. Two more lines follow the tenth,
    // so the error must name the line where the total reaches 1000020, not the end of the text.
    for (int line = 0; line < 12; ++line) text += std::to_string(line * 200000) + " drag 0 0 1 1 100000\n";
    const InputScriptResult result = InputScript::Parse(text);
    EXPECT_FALSE(result.script);
    EXPECT_EQ(result.error, "input script line 10: the script expands to more than 1000000 events");
}

// Gives each test its own scratch directory for scripts that are read from disk. Inside engine,
// plain testing means engine::testing, so the test framework's names need the leading colons.
class InputScriptFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id together keep tests apart even when they run in
        // parallel processes.
        directory = std::filesystem::temp_directory_path() /
                    (std::string("brickroad_input_") + test->name() + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
    }
    // Deletes links themselves rather than what they point to, so the link to /dev/zero made by
    // one test does no harm here.
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
        const std::filesystem::path path = directory / name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is handed to Load. Binary mode keeps the line endings as written.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path directory;
};

TEST_F(InputScriptFileTest, LoadsAFile) {
    const InputScriptResult result = InputScript::Load(WriteFile("run.input", "# replay\n2 tap 5 6\n"));
    ASSERT_TRUE(result.script) << result.error;
    ExpectFrames(*result.script,
                 {{2, {Pointer(Kind::PointerDown, 5, 6)}}, {3, {Pointer(Kind::PointerUp, 5, 6)}}});
}

// Load keeps the parser's message and puts the path in front of it. When the file cannot be read,
// the message carries the system's reason instead.
TEST_F(InputScriptFileTest, LoadErrorsNameTheFile) {
    const std::filesystem::path bad = WriteFile("bad.input", "0 key A\n1 hop\n");
    EXPECT_EQ(InputScript::Load(bad).error, bad.string() + ": input script line 2: unknown event 'hop'");
    const std::filesystem::path missing = directory / "missing.input";
    const InputScriptResult result = InputScript::Load(missing);
    EXPECT_FALSE(result.script);
    EXPECT_EQ(result.error, "cannot open input script '" + missing.string() + "' (Cannot read '" +
                                missing.string() + "': No such file or directory)");
}

// Load has to check the file type before reading: /dev/zero never ends, and opening a pipe with no
// writer would block. Without that check this test would hang rather than fail.
TEST_F(InputScriptFileTest, OnlyRegularFilesAreRead) {
    std::filesystem::create_directory(directory / "folder");
    // The link has an ordinary name, so the check has to look at what it points to.
    std::filesystem::create_symlink("/dev/zero", directory / "zeros.input");
    ASSERT_TRUE(engine::testing::MakePipe(directory / "pipe.input"));
    for (const char* name : {"folder", "zeros.input", "pipe.input"}) {
        const std::filesystem::path path = directory / name;
        const InputScriptResult result = InputScript::Load(path);
        EXPECT_FALSE(result.script) << name;
        // Only the start is compared, as the reason after it may differ between the three kinds.
        EXPECT_THAT(result.error,
                    ::testing::StartsWith("cannot open input script '" + path.string() + "' (Cannot read"));
    }
}

TEST(ScriptInputSourceTest, PollAppendsThatFramesEvents) {
    InputScriptResult parsed = InputScript::Parse("1 key A\n1 tap 3 4\n");
    ASSERT_TRUE(parsed.script) << parsed.error;
    ScriptInputSource scriptSource(std::move(*parsed.script));
    InputSource& source = scriptSource;

    // Starts with an event already in the list, so a Poll that cleared it would be noticed.
    std::vector<InputEvent> out = {{.kind = Kind::Quit}};
    source.Poll(0, {}, out);
    EXPECT_EQ(out, (std::vector<InputEvent>{{.kind = Kind::Quit}}));
    source.Poll(1, {}, out);
    source.Poll(2, {}, out);
    EXPECT_EQ(out, (std::vector<InputEvent>{{.kind = Kind::Quit},
                                            KeyEvent(Kind::KeyDown, Key::A),
                                            Pointer(Kind::PointerDown, 3, 4),
                                            Pointer(Kind::PointerUp, 3, 4)}));
    // The tap on frame 1 releases on frame 2, which makes 2 the last frame. The source counts as
    // finished only on a frame beyond it.
    EXPECT_FALSE(scriptSource.Finished(2));
    EXPECT_TRUE(scriptSource.Finished(3));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The name runs to the end of the line or the comment: inner spaces stay, while the doubled space
// before it and the tab after it are trimmed. Named taps are sorted into their frames like events,
// although frame 7 comes first in the text.
TEST(InputScriptTest, NamedTapsKeepTheirNameWithItsSpacesAndEndAFrameLater) {
    const InputScriptResult result =
        InputScript::Parse("7 tapon  Fail Retry Button\t # the panel's\n2 tapon Start Button\n2 key P\n");
    ASSERT_TRUE(result.script) << result.error;
    const InputScript& script = *result.script;
    ASSERT_EQ(script.NamedTapsForFrame(2).size(), 1u);
    EXPECT_EQ(script.NamedTapsForFrame(2)[0].name, "Start Button");
    ASSERT_EQ(script.NamedTapsForFrame(7).size(), 1u);
    EXPECT_EQ(script.NamedTapsForFrame(7)[0].name, "Fail Retry Button");
    EXPECT_TRUE(script.NamedTapsForFrame(3).empty());
    EXPECT_EQ(script.EventsForFrame(2).size(), 1u) << "only the key: a named tap is placed while playing";
    EXPECT_EQ(script.LastFrame(), 8u) << "the release of the last tap";
}

// Covers a named tap from locating to release: the locator is asked once, on the press frame, and
// the point it returns is remembered for the release.
TEST(ScriptInputSourceTest, NamedTapsArePlacedWhenPlayedAndReleasedWhereTheyWerePressed) {
    InputScriptResult parsed = InputScript::Parse("1 tapon Start\n1 key A\n2 down 5 5\n4 tapon Nothing\n");
    ASSERT_TRUE(parsed.script) << parsed.error;
    ScriptInputSource source(std::move(*parsed.script));
    std::vector<std::string> asked;
    bool shown = true;
    // Records each name it is asked for, so the test can tell that neither the release nor the
    // failed tap causes another lookup.
    const PointLocator locate = [&](std::string_view name) -> std::optional<ScreenPoint> {
        asked.emplace_back(name);
        if (name != "Start" || !shown) return std::nullopt;
        return ScreenPoint{270, 300};
    };
    // Must exist before frame 4 is polled, since it is what catches the warning about the missing
    // object.
    LogCapture log;
    std::vector<InputEvent> first;
    source.Poll(1, locate, first);
    // The key comes first although tapon is on the earlier line: named taps are placed after the
    // frame's ordinary events.
    EXPECT_EQ(first, (std::vector<InputEvent>{KeyEvent(Kind::KeyDown, Key::A),
                                              Pointer(Kind::PointerDown, 270, 300)}));
    shown = false;  // the start button hides itself when pressed
    std::vector<InputEvent> second;
    source.Poll(2, locate, second);
    // If the release came after the new press at 5,5, it would end that press instead of the tap's
    // own.
    EXPECT_EQ(second,
              (std::vector<InputEvent>{Pointer(Kind::PointerUp, 270, 300), Pointer(Kind::PointerDown, 5, 5)}))
        << "the release comes first, on the pressed point";

    std::vector<InputEvent> missing;
    source.Poll(4, locate, missing);
    // A tap that found no target pressed nothing, so the following frame has nothing to release
    // either.
    source.Poll(5, locate, missing);
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(asked, (std::vector<std::string>{"Start", "Nothing"}));
    EXPECT_TRUE(log.Contains("input script, frame 4: nothing named 'Nothing' is on the screen to tap"));

    std::vector<InputEvent> unplaced;
    ScriptInputSource withoutLocator(std::move(*InputScript::Parse("1 tapon Start\n").script));
    withoutLocator.Poll(1, {}, unplaced);
    EXPECT_TRUE(unplaced.empty()) << "no locator places nothing";
}

}  // namespace
}  // namespace engine
