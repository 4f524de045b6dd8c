#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace engine::testing {

/// The file's bytes, read without going through the code under test; empty when it cannot be read.
inline std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Writes exactly these bytes, replacing the file.
inline void Spill(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A named pipe that nobody writes to: reading it the ordinary way waits for ever.
inline bool MakePipe(const std::filesystem::path& file) {
    return ::mkfifo(file.c_str(), 0600) == 0;
}

}  // namespace engine::testing
