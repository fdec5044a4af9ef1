/*
 * Compiles a vertex and a fragment stage from source, links them into one program, and gathers the
 * messages of whatever step fails in one log string.
 */
#include "platform/gl/gl_program_builder.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

namespace {

GLuint CompileStage(GLenum stage, const std::string& source, std::string& log) {
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    // Failure appends to the log, so messages from both stages can stand side by side, and returns
    // 0, which GL does not use for a shader object.
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one byte keeps the buffer usable when GL reports length 0; c_str() then drops
        // the terminating NUL that GL counts in the length.
        std::string msg(size_t(std::max(len, 1)), '\0');
        glGetShaderInfoLog(s, len, nullptr, msg.data());
        log += (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + std::string(msg.c_str());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned GlProgramBuilder::Build(const std::string& versionLine, const std::string& vertexSource,
                                 const std::string& fragmentSource, std::string& log) {
    // GLSL wants #version ahead of everything but whitespace and comments, so the line goes in
    // front and the sources must not carry their own. Both stages compile even if the first fails.
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, versionLine + "\n" + vertexSource, log);
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, versionLine + "\n" + fragmentSource, log);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            GLint len = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
            std::string msg(size_t(std::max(len, 1)), '\0');
            glGetProgramInfoLog(program, len, nullptr, msg.data());
            log += "link: " + std::string(msg.c_str());
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader still attached to a linked program is only flagged here and goes away with that
    // program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

}  // namespace engine
