#include "platform/render/gl/Program.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace engine::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.c_str();
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view body, std::string_view defines) {
    const std::string source = "#version 330 core\n" + std::string(defines) + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE) {
        Log::Error("shader '{}' ({}) does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<Program> Program::Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                                        std::string_view defines) {
    const GLuint vertexShader = Compile(name, GL_VERTEX_SHADER, vertex, defines);
    const GLuint fragmentShader = vertexShader != 0 ? Compile(name, GL_FRAGMENT_SHADER, fragment, defines) : 0;
    if (fragmentShader == 0) {
        glDeleteShader(vertexShader);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        Log::Error("shader '{}' does not link: {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<Program>(new Program(program));
}

Program::~Program() { glDeleteProgram(id_); }

}  // namespace engine::gl
