// The mesh pass: the named models in GPU buffers, drawn lit by one directional light plus
// ambient (or glowing, for the flare), tinted by the material colour and textured. Owned by the
// renderer; needs a current GL context. Uses the depth buffer among consecutive meshes.
#pragma once

#include "platform/backends/gl/gl_program.h"
#include "platform/core/math.h"

#include <GLES3/gl3.h>

#include <map>
#include <string>

namespace platform::gl {

class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    std::string init();

    // Whether the name is a model this pass can draw.
    bool knows(const std::string& mesh) const { return meshes_.contains(mesh); }

    // The largest coordinate of a model's vertices along any axis (its box is +-extent), and
    // the largest distance of a vertex from the model's origin.
    float extent(const std::string& mesh) const;
    float radius(const std::string& mesh) const;

    void begin(const Mat4& view_proj, Vec3 eye);
    // texture 0 draws untextured.
    void draw(const std::string& mesh, const Mat4& model, Color color, GLuint texture);

    int draw_calls() const { return draw_calls_; }

    void reset_stats() { draw_calls_ = 0; }

private:
    struct Gpu {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei count = 0;
        float extent = 0.0f;
        float radius = 0.0f;
    };

    GlProgram program_;
    std::map<std::string, Gpu> meshes_;
    GLint u_view_proj_ = -1;
    GLint u_model_ = -1;
    GLint u_normal_matrix_ = -1;
    GLint u_color_ = -1;
    GLint u_textured_ = -1;
    GLint u_glow_ = -1;
    GLint u_light_dir_ = -1;
    GLint u_eye_ = -1;
    int draw_calls_ = 0;
};

} // namespace platform::gl
