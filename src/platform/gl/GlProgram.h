// A GLSL ES 3.00 program built from vertex and fragment source; uniforms looked up once.
#pragma once

#include <GLES3/gl3.h>
#include <string>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Both sources without the version line; false and `problem` set on a compile or link error.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& problem);
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }

private:
    GLuint program_ = 0;
};

} // namespace engine
