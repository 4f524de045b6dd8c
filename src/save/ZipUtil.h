#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Archive operations that the game never needed: they do nothing.
class ZipUtil {
public:
    static void Unzip(std::string_view /*zipFilePath*/, std::string_view /*location*/) {}
    static void Zip(std::string_view /*zipFileName*/, const std::vector<std::string>& /*files*/) {}
    /// Creates nothing and returns no list.
    static std::optional<std::vector<std::string>> ZipDirectoryContents(std::string_view /*zipFileName*/,
                                                                       std::string_view /*directoryPath*/) {
        return std::nullopt;
    }
};
