// The mesh pass: named models in GPU buffers (as the renderer adds them from the app's art),
// drawn lit by one directional light plus ambient (or glowing), tinted by the material colour and
// textured. Owned by the renderer; needs a current GL context. Uses the depth buffer among
// consecutive meshes.
#pragma once

#include "platform/backends/gl/gl_program.h"
#include "platform/core/math.h"
#include "platform/core/mesh_data.h"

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

    // How a model is drawn: glowing (no lighting, no depth writes, both sides), and whether it
    // casts a shadow on the table (the renderer draws that).
    struct Look {
        bool glows = false;
        bool casts_shadow = false;
    };

    // Builds the glowing models' program (the lit one is built when first drawn); returns an
    // empty string or what failed.
    std::string init();

    // Empty, or what failed when a program was built on first use (its models are not drawn).
    const std::string& error() const { return error_; }

    // Before init: one program for lit and glowing models instead of one each.
    void set_program_per_kind(bool per_kind) { per_kind_ = per_kind; }

    // Uploads a model under a name (replacing one of the same name).
    void add(const std::string& mesh, const MeshData& data, Look look);

    // Whether the name is a model this pass can draw, and how it looks (the default for others).
    bool knows(const std::string& mesh) const { return meshes_.contains(mesh); }

    // Whether a model glows (drawn without lighting and without writing depth).
    bool glows(const std::string& mesh) const {
        auto it = meshes_.find(mesh);
        return it != meshes_.end() && it->second.look.glows;
    }

    Look look(const std::string& mesh) const;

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
        Look look;
    };

    static void release(Gpu& gpu);

    // The lit program and the glowing one, each with its uniforms (-1 where a program has none).
    struct Program {
        GlProgram gl;
        bool tried = false;
        GLint u_view_proj = -1;
        GLint u_model = -1;
        GLint u_normal_matrix = -1;
        GLint u_color = -1;
        GLint u_textured = -1;
        GLint u_light_dir = -1;
        GLint u_eye = -1;
        GLint u_glow = -1; // the program for both kinds only
    };

    // Builds the program on first use; whether it is there.
    bool ready(Program& p, const std::string& fragment);
    void use(Program& p);

    Program lit_;
    Program glow_;
    Program both_;
    bool per_kind_ = true;
    Program* current_ = nullptr;
    std::string error_;
    Mat4 view_proj_{1.0f};
    Vec3 eye_{0.0f};
    std::map<std::string, Gpu> meshes_;
    int draw_calls_ = 0;
};

} // namespace platform::gl
