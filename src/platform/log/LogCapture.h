#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace engine {

struct LogLine {
    LogLevel level;
    /// The message alone, without timestamp or level decoration.
    std::string text;

    bool operator==(const LogLine&) const = default;
};

namespace detail {
class CaptureSink;
}

/// Records every line written through Log while it is alive, for tests to examine.
/// Several captures may be alive at once; each records every line.
class LogCapture {
  public:
    /// `quiet` keeps the captured lines off stderr so test output stays readable.
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Not synchronised with writers: read it once the threads that log have been joined.
    const std::vector<LogLine>& Lines() const;
    bool Contains(std::string_view exactText) const;
    size_t Count(std::string_view exactText) const;
    void Clear();

  private:
    std::shared_ptr<detail::CaptureSink> sink;
    bool quiet;
};

}  // namespace engine
