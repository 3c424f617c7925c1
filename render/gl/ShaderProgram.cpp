/*
 * Builds one GL program in two halves. Start queues both compiles and the link without asking for
 * a status, and Finish makes the status queries, which can block until the driver is done. In
 * between, the object holds the two shaders as well as the program, so each Start needs its Finish
 * before the program is used or started again.
 */
#include "render/gl/ShaderProgram.h"

#include <vector>

#include "engine/log/Log.h"

namespace render {

ShaderProgram::~ShaderProgram() {
    // The context must still be current here, unless program_ is 0, as before Start or after a
    // failed Finish.
    if (program_) glDeleteProgram(program_);
}

namespace {

GLuint CompileShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

void ShaderProgram::Start(const char* name, const char* vertexSource, const char* fragmentSource) {
    name_ = name;
    vertex_ = CompileShader(GL_VERTEX_SHADER, vertexSource);
    fragment_ = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex_);
    glAttachShader(program_, fragment_);
    glLinkProgram(program_);
}

bool ShaderProgram::Compiled(GLuint shader, GLenum kind) const {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero and is 0 when there is no log; one zeroed char still
    // makes a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    engine::Log::Error("[Renderer] The ", name_, kind == GL_VERTEX_SHADER ? " vertex" : " fragment",
                       " shader does not compile: ", text.data());
    return false;
}

bool ShaderProgram::Finish() {
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    // The shaders say why a program did not link when they did not compile.
    const bool compiled =
        linked || (Compiled(vertex_, GL_VERTEX_SHADER) && Compiled(fragment_, GL_FRAGMENT_SHADER));
    // The shaders are still attached, so GL just flags them now and frees them with the program.
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    vertex_ = fragment_ = 0;
    if (linked) return true;
    // When a shader failed, Compiled has already logged the reason.
    if (compiled) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program_, length, nullptr, text.data());
        engine::Log::Error("[Renderer] The ", name_, " shaders do not link: ", text.data());
    }
    glDeleteProgram(program_);
    program_ = 0;
    return false;
}

}  // namespace render
