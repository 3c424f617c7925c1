#pragma once

#include <string>

#include "render/gl/GlApi.h"

namespace render {

// A linked GLSL ES 3.00 program. Compile errors are logged with the shader's name. Building is
// in two steps, so that a renderer can hand all its programs to the driver before it waits for
// the first: drivers (and browsers with KHR_parallel_shader_compile) compile them side by side.
class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links without waiting for the result.
    void Start(const char* name, const char* vertexSource, const char* fragmentSource);
    // Waits for the result: false (logged) when a shader did not compile or the program did not
    // link.
    bool Finish();
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* uniformName) const {
        return glGetUniformLocation(program_, uniformName);
    }
    GLuint Id() const { return program_; }

  private:
    bool Compiled(GLuint shader, GLenum kind) const;

    const char* name_ = "";
    GLuint program_ = 0, vertex_ = 0, fragment_ = 0;
};

}  // namespace render
