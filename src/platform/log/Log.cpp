#include "platform/log/Log.h"

#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

struct LogState {
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
    // Captures join and leave this fan-out while other threads may be logging through it.
    std::shared_ptr<spdlog::sinks::dist_sink_mt> fanOut;
    std::shared_ptr<spdlog::logger> logger;

    std::mutex consoleMutex;
    LogLevel consoleLevel = LogLevel::Debug;
    int mutingCaptures = 0;

    LogState()
        : console(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()),
          fanOut(std::make_shared<spdlog::sinks::dist_sink_mt>()) {
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        fanOut->add_sink(console);
        logger = std::make_shared<spdlog::logger>("brickroad", fanOut);
        // Filtering happens per sink so that captures see Debug lines whatever the console shows.
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::warn);
        if (spdlog::get(logger->name()) == nullptr) {
            try {
                spdlog::register_logger(logger);
            } catch (const spdlog::spdlog_ex&) {
                // Someone registered the name in between; ours still works, it is just not looked up.
            }
        }
    }

    void ApplyConsoleLevel() {
        console->set_level(mutingCaptures > 0 ? spdlog::level::off : ToSpdlog(consoleLevel));
    }
};

LogState& State() {
    // Never destroyed: objects torn down during static destruction may still log on their way out.
    static LogState* state = new LogState();
    return *state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) noexcept {
    try {
        State().logger->log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
    } catch (...) {
        // Out of memory while setting up the logger: there is nowhere left to report it.
    }
}

void Log::SetConsoleLevel(LogLevel minimum) {
    LogState& state = State();
    std::lock_guard lock(state.consoleMutex);
    state.consoleLevel = minimum;
    state.ApplyConsoleLevel();
}

void Log::ReportFormatFailure(const char* reason) noexcept {
    try {
        Write(LogLevel::Error, std::string("Log message could not be formatted: ") + reason);
    } catch (...) {
    }
}

void Log::Attach(const std::shared_ptr<spdlog::sinks::sink>& sink, bool muteConsole) {
    LogState& state = State();
    if (muteConsole) {
        std::lock_guard lock(state.consoleMutex);
        ++state.mutingCaptures;
        state.ApplyConsoleLevel();
    }
    state.fanOut->add_sink(sink);
}

void Log::Detach(const std::shared_ptr<spdlog::sinks::sink>& sink, bool muteConsole) {
    LogState& state = State();
    state.fanOut->remove_sink(sink);
    if (muteConsole) {
        std::lock_guard lock(state.consoleMutex);
        --state.mutingCaptures;
        state.ApplyConsoleLevel();
    }
}

}  // namespace engine
