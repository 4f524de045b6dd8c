#pragma once

#include <unistd.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

/// A private directory for the files one fuzz target writes, in memory where there is such a place (every
/// input writes files, and flushing them to disk is slow); removed with everything in it when the run ends.
struct FuzzDirectory {
    explicit FuzzDirectory(std::string_view name) {
        const std::filesystem::path memory = "/dev/shm";
        path = (std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path()) /
               ("brickroad-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~FuzzDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    FuzzDirectory(const FuzzDirectory&) = delete;
    FuzzDirectory& operator=(const FuzzDirectory&) = delete;

    std::filesystem::path path;
};
