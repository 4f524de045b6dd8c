/*
 * Records log lines in memory by hanging a sink on the shared log. The constructor attaches the
 * sink and the destructor detaches it; in between, logging threads append through log() while the
 * query methods forward to the sink, whose mutex guards the list.
 */
#include "platform/log/LogCapture.h"

#include <algorithm>
#include <mutex>

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/sink.h>

namespace engine {
namespace detail {

class CaptureSink final : public spdlog::sinks::sink {
  public:
    void log(const spdlog::details::log_msg& message) override {
        // The payload is only a view into the logger's buffer, so its text is copied; doing that
        // before locking keeps the critical section short.
        LogLine line{ToLogLevel(message.level), std::string(message.payload.data(), message.payload.size())};
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }
    void flush() override {}
    // Captures compare bare message text, so formatting is deliberately ignored.
    void set_pattern(const std::string&) override {}
    void set_formatter(std::unique_ptr<spdlog::formatter>) override {}

    size_t Count(std::string_view text) const {
        std::lock_guard lock(mutex);
        // Whole-text comparison: a captured "load failed: x" does not count for "load failed".
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                                 [text](const LogLine& line) { return line.text == text; }));
    }

    void Clear() {
        std::lock_guard lock(mutex);
        lines.clear();
    }

    const std::vector<LogLine>& Lines() const {
        std::lock_guard lock(mutex);
        return lines;
    }

  private:
    static LogLevel ToLogLevel(spdlog::level::level_enum level) {
        switch (level) {
            case spdlog::level::trace:
            case spdlog::level::debug:
                return LogLevel::Debug;
            case spdlog::level::info:
                return LogLevel::Info;
            case spdlog::level::warn:
                return LogLevel::Warning;
            // Levels above warn, critical included, are recorded as Error.
            default:
                return LogLevel::Error;
        }
    }

    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

}  // namespace detail

LogCapture::LogCapture(bool quiet) : sink(std::make_shared<detail::CaptureSink>()), quiet(quiet) {
    Log::Attach(sink, quiet);
}

LogCapture::~LogCapture() {
    // Must pass the same flag as the constructor did, or Log's count of muting captures would go
    // out of balance.
    Log::Detach(sink, quiet);
}

const std::vector<LogLine>& LogCapture::Lines() const {
    return sink->Lines();
}

bool LogCapture::Contains(std::string_view exactText) const {
    return sink->Count(exactText) > 0;
}

size_t LogCapture::Count(std::string_view exactText) const {
    return sink->Count(exactText);
}

void LogCapture::Clear() {
    sink->Clear();
}

}  // namespace engine
