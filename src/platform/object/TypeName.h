#pragma once

#include <string_view>

namespace engine {

/// The full name of a type as written in code ("CameraFade", "engine::Transform"), taken from the compiler.
template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view function = __PRETTY_FUNCTION__;
    // g++ and clang both write "... [with T = Name]" or "... [T = Name]".
    constexpr std::string_view marker = "T = ";
    constexpr size_t start = function.find(marker) + marker.size();
    constexpr size_t end = function.find_first_of(";]", start);
    return function.substr(start, end - start);
}

}  // namespace engine
