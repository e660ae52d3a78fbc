#pragma once
#include <string>

namespace by::gl {

// A linked shader program. The sources are written once, without a version line: Build puts
// in front the line of the context's API (OpenGL 3.3 core or OpenGL ES 3.0).
class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // False, with the compiler's complaint in error, when the sources do not build.
    bool Build(bool gles, const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    int Location(const char* uniform) const;
    unsigned id() const { return id_; }

  private:
    unsigned id_ = 0;
};

}  // namespace by::gl
