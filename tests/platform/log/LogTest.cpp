/*
 * Exercises the logger through LogCapture, a scoped object that records the lines logged during
 * its lifetime, including those from other threads. Tests log through the static Log functions and
 * then compare the recorded levels and texts. The console tests also redirect stderr, because a
 * capture's constructor argument decides whether it mutes the console. Captures and the console
 * level act on state shared by the whole logger, so scopes and order matter.
 */
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/log/LogCapture.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;
using engine::LogLine;

struct Exploding {};

}  // namespace

// A specialization must stand in a namespace that encloses fmt, so the unnamed namespace is closed
// before it and reopened after. Parsing is inherited; only format throws.
template <>
struct fmt::formatter<Exploding> : fmt::formatter<std::string_view> {
    auto format(const Exploding&, fmt::format_context&) const -> fmt::format_context::iterator {
        throw std::runtime_error("boom");
    }
};

namespace {

TEST(LogCapture, RecordsBareTextWithLevel) {
    LogCapture capture;
    Log::Debug("Awake GM");
    Log::Info("Level {} started with {} coins", 3, 250);
    // 12.25 is exact in binary, so one decimal is a tie and goes to the even digit: 12.2, not
    // 12.3.
    Log::Warning("Low fps: {:.1f}", 12.25);
    Log::Error("Save failed");

    const std::vector<LogLine> expected{{LogLevel::Debug, "Awake GM"},
                                        {LogLevel::Info, "Level 3 started with 250 coins"},
                                        {LogLevel::Warning, "Low fps: 12.2"},
                                        {LogLevel::Error, "Save failed"}};
    EXPECT_EQ(capture.Lines(), expected);
}

TEST(LogCapture, BracesInRuntimeTextAreNotInterpreted) {
    LogCapture capture;
    const std::string fromPlayer = "name {0} with {} and {:>{}}";
    // Write takes the text as it is, while Info receives it as an argument; neither path may read
    // its braces as placeholders.
    Log::Write(LogLevel::Info, fromPlayer);
    Log::Info("Player: {}", fromPlayer);

    EXPECT_TRUE(capture.Contains(fromPlayer));
    EXPECT_TRUE(capture.Contains("Player: " + fromPlayer));
}

TEST(LogCapture, MatchesWholeLinesOnly) {
    LogCapture capture;
    Log::Info("Awake GM");
    Log::Info("Awake GM");
    Log::Info("Awake GM again");

    EXPECT_EQ(capture.Count("Awake GM"), 2u);
    EXPECT_FALSE(capture.Contains("Awake"));
    EXPECT_FALSE(capture.Contains("awake gm"));

    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
    Log::Info("after clear");
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(capture.Lines(), (std::vector<LogLine>{{LogLevel::Info, "after clear"}}));
}

TEST(LogCapture, NestedCapturesEachRecordWhileAlive) {
    {
        LogCapture earlier;
        Log::Info("before any capture");
    }
    LogCapture outer;
    Log::Info("one");
    {
        LogCapture inner;
        Log::Info("two");
        EXPECT_FALSE(inner.Contains("one"));
        EXPECT_TRUE(inner.Contains("two"));
    }
    Log::Info("three");

    EXPECT_FALSE(outer.Contains("before any capture"));
    EXPECT_EQ(outer.Lines().size(), 3u);
    EXPECT_TRUE(outer.Contains("three"));
}

TEST(LogCapture, RecordsLinesFromOtherThreads) {
    constexpr int kLinesPerThread = 2000;
    // Created before the writers start and read after they are joined, so it must hold 4 × 2000
    // thread lines and 200 from the main thread.
    LogCapture capture;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < kLinesPerThread; ++i) Log::Info("thread {}", t);
        });
    }
    // Captures come and go on the main thread while the writers are busy.
    for (int i = 0; i < 200; ++i) {
        LogCapture shortLived;
        Log::Info("main");
        EXPECT_TRUE(shortLived.Contains("main"));
    }
    for (auto& writer : writers) writer.join();

    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(capture.Count("thread " + std::to_string(t)), size_t{kLinesPerThread});
    EXPECT_EQ(capture.Count("main"), 200u);
}

TEST(LogCapture, FormattingFailureIsLoggedInsteadOfThrown) {
    LogCapture capture;
    // The exception becomes an Error line although the call was Info, and that line replaces the
    // message.
    EXPECT_NO_THROW(Log::Info("value {}", Exploding{}));
    EXPECT_EQ(capture.Lines(),
              (std::vector<LogLine>{{LogLevel::Error, "Log message could not be formatted: boom"}}));
}

// stderr is redirected at the descriptor level, which is what the console sink writes to.
std::string StderrOf(void (*body)()) {
    testing::internal::CaptureStderr();
    body();
    return testing::internal::GetCapturedStderr();
}

TEST(LogConsole, QuietCapturesMuteStderrOnlyWhileAlive) {
    EXPECT_EQ(StderrOf([] {
                  LogCapture quiet;
                  Log::Info("hidden line");
              }),
              "");

    std::string printed = StderrOf([] {
        {
            // One quiet capture is enough to mute the console; the loud one beside it does not
            // bring output back.
            LogCapture loud(false);
            LogCapture quiet;
            Log::Info("hidden while any capture is quiet");
        }
        {
            // The end of the inner capture must not unmute the console while the outer one lives,
            // which a plain on/off flag would get wrong.
            LogCapture outerQuiet;
            { LogCapture innerQuiet; }
            Log::Info("hidden while the outer capture is still quiet");
        }
        LogCapture loud(false);
        Log::Info("shown line");
    });
    EXPECT_EQ(printed.find("hidden"), std::string::npos) << printed;
    EXPECT_NE(printed.find("shown line"), std::string::npos) << printed;
    EXPECT_NE(printed.find("info"), std::string::npos) << "console lines carry their level: " << printed;
}

TEST(LogConsole, ConsoleLevelFiltersStderrButNotCaptures) {
    // Passing false leaves the console on; a quiet capture would hide the warning too, and the
    // level filter would not show.
    LogCapture capture(false);
    std::string printed = StderrOf([] {
        Log::SetConsoleLevel(LogLevel::Warning);
        Log::Info("routine detail");
        Log::Warning("worth seeing");
        // The level outlives this test body, so it is lowered again for whatever logs next.
        Log::SetConsoleLevel(LogLevel::Debug);
    });
    EXPECT_EQ(printed.find("routine detail"), std::string::npos) << printed;
    EXPECT_NE(printed.find("worth seeing"), std::string::npos) << printed;
    EXPECT_TRUE(capture.Contains("routine detail"));
}

}  // namespace
