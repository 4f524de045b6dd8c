#pragma once

#include <memory>
#include <string_view>

#include <epoxy/gl.h>

namespace engine::gl {

/// A linked GLSL program. Needs a current context for its whole life.
class Program {
public:
    /// Null (logged with the compiler's message) when a stage fails to compile or the program fails to link.
    /// `defines` go right after the version line.
    static std::unique_ptr<Program> Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                                          std::string_view defines = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const { glUseProgram(id_); }
    /// -1 for a uniform the program does not use.
    GLint Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }

private:
    explicit Program(GLuint id) : id_(id) {}
    GLuint id_;
};

}  // namespace engine::gl
