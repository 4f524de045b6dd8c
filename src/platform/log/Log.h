#pragma once

#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace spdlog::sinks {
class sink;
}

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// The engine-wide log: one spdlog logger named "brickroad" printing to stderr.
/// Format strings are checked at compile time; text that is only known at run time goes through Write,
/// which never interprets braces.
class Log {
  public:
    template <class... A>
    static void Debug(fmt::format_string<A...> format, A&&... args) {
        Emit(LogLevel::Debug, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Info(fmt::format_string<A...> format, A&&... args) {
        Emit(LogLevel::Info, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> format, A&&... args) {
        Emit(LogLevel::Warning, format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Error(fmt::format_string<A...> format, A&&... args) {
        Emit(LogLevel::Error, format, std::forward<A>(args)...);
    }

    /// Writes `message` exactly as given.
    static void Write(LogLevel level, std::string_view message) noexcept;

    /// Lines below `minimum` are not printed to stderr; captures still record every line.
    static void SetConsoleLevel(LogLevel minimum);

  private:
    friend class LogCapture;

    template <class... A>
    static void Emit(LogLevel level, fmt::format_string<A...> format, A&&... args) {
        try {
            Write(level, fmt::format(format, std::forward<A>(args)...));
        } catch (const std::exception& failure) {
            // A throwing formatter of some argument type must not take the caller down with it.
            ReportFormatFailure(failure.what());
        } catch (...) {
            ReportFormatFailure("unknown error");
        }
    }

    static void ReportFormatFailure(const char* reason) noexcept;
    static void Attach(const std::shared_ptr<spdlog::sinks::sink>& sink, bool muteConsole);
    static void Detach(const std::shared_ptr<spdlog::sinks::sink>& sink, bool muteConsole);
};

}  // namespace engine
