#include "render/gl/ShaderProgram.h"

#include <vector>

#include "engine/log/Log.h"

namespace render {

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

GLuint ShaderProgram::Compile(const char* name, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    engine::Log::Error("[Renderer] The ", name, kind == GL_VERTEX_SHADER ? " vertex" : " fragment",
                       " shader does not compile: ", text.data());
    glDeleteShader(shader);
    return 0;
}

bool ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program_, length, nullptr, text.data());
    engine::Log::Error("[Renderer] The ", name, " shaders do not link: ", text.data());
    glDeleteProgram(program_);
    program_ = 0;
    return false;
}

}  // namespace render
