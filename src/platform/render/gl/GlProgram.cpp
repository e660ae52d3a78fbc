/*
 * Compiles a vertex and a fragment shader and links them into one program. Build runs each source
 * through Compile, which puts the version line in front, and takes over the new program only once
 * it has linked. The OpenGL context has to be current for every call here, the destructor included
 * when a program was built.
 */
#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace by::gl {

namespace {

const char* VersionLine(bool gles) {
    // The version directive must come before the rest of the source. OpenGL ES gives fragment
    // shaders no default precision for floats or shadow samplers, so the defaults are declared
    // here once for all sources.
    return gles ? "#version 300 es\n"
                  "precision highp float;\n"
                  "precision highp int;\n"
                  "precision highp sampler2D;\n"
                  "precision highp sampler2DShadow;\n"
                : "#version 330 core\n";
}

GLuint Compile(GLenum stage, bool gles, const char* body, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* parts[2] = {VersionLine(gles), body};
    // OpenGL joins the two strings; the null in place of lengths says that both end in a zero
    // byte.
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero. At least one byte is kept, so log.data() is a
    // valid empty string when the driver has nothing to say.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            log.data();
    glDeleteShader(s);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(bool gles, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, gles, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, gles, fragmentSource, error);
    if (!fs) {
        // The vertex shader did compile, so it has to be released on this way out.
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Shaders attached to a program are only marked for deletion here; OpenGL keeps them until the
    // program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    // Two shaders that compile alone can still fail together, for instance when an input of the
    // fragment shader differs in type from the vertex shader's output.
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(p, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(p);
        return false;
    }
    // The earlier program is given up only now, so a failed rebuild leaves it in use. Uniform
    // locations asked from it do not carry over to the new one.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return true;
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

int GlProgram::Location(const char* uniform) const {
    // A name that is not an active uniform gives -1, which the glUniform calls silently ignore.
    return glGetUniformLocation(id_, uniform);
}

}  // namespace by::gl
