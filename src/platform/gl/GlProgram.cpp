/*
 * Compiles a vertex and a fragment shader behind a common prelude and links them into a program
 * that the object owns. Each failing step puts GL's log in `problem` and deletes what it had
 * created. Building and destruction both need the GL context to be current.
 */
#include "platform/gl/GlProgram.h"

#include <vector>

namespace engine {

namespace {

// GLSL ES accepts the version directive only at the very start, so compile() passes this as the
// first of two strings, which GL joins.
constexpr const char* kPrelude = "#version 300 es\nprecision highp float;\nprecision mediump int;\n";

GLuint compile(GLenum kind, const char* source, std::string& problem) {
    const GLuint shader = glCreateShader(kind);
    const char* parts[] = {kPrelude, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The log length may be 0; one zeroed char still makes a valid empty string.
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        problem = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (program_)
        glDeleteProgram(program_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& problem) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, problem);
    // Skipped after a vertex error, so `problem` keeps that message.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, problem) : 0;
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // GL only marks attached shaders for deletion; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program_, length, nullptr, text.data());
        problem = std::string("shader link: ") + text.data();
        glDeleteProgram(program_);
        // Zero keeps the destructor from deleting the program again.
        program_ = 0;
        return false;
    }
    return true;
}

} // namespace engine
