// A linked GLSL ES 3.00 program and the few GL object helpers the renderer shares. Owned by the
// pass that uses it; needs a current GL context for its whole life.
#pragma once

#include "platform/backends/gl/bitmap.h"

#include <GLES3/gl3.h>

#include <string>

namespace platform::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; returns an empty string or the compiler's complaint.
    std::string build(const char* vertex_source, const char* fragment_source);

    GLuint id() const { return id_; }

    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

// A texture from a premultiplied RGBA bitmap, mipmapped, clamped at the edges.
GLuint upload_texture(const Bitmap& bitmap);

} // namespace platform::gl
