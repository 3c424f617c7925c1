#pragma once

#include <string>

#include "render/gl/GlApi.h"

namespace render {

// A linked GLSL ES 3.00 program. Compile errors are logged with the shader's name.
class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* uniformName) const {
        return glGetUniformLocation(program_, uniformName);
    }
    GLuint Id() const { return program_; }

  private:
    GLuint Compile(const char* name, GLenum kind, const char* source);

    GLuint program_ = 0;
};

}  // namespace render
