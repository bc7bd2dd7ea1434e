// The UI pass: quads in world space (shapes, pictures, glyphs, glows, shadows) gathered in
// painter's order and drawn in as few calls as the picture textures and the kinds of quad allow
// (each kind has a program of its own, built when first drawn). Owned by the renderer; needs a
// current GL context. Drawn without depth test.
#pragma once

#include "platform/backends/gl/gl_program.h"
#include "platform/backends/gl/shaders.h"
#include "platform/core/math.h"

#include <GLES3/gl3.h>

#include <array>
#include <string>
#include <vector>

namespace platform::gl {

struct UiQuad {
    std::array<Vec3, 4> corners; // world positions: bottom left, bottom right, top right, top left
    std::array<Vec2, 4> uv{};    // texture coordinates at the corners
    Vec2 half_size{0.0f};        // of the rectangle, local units (corners at +-half_size)
    Color color{};
    float corner_radius = 0.0f;
    float outline_width = 0.0f; // or the blur of a shadow
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
    shaders::UiMode mode = shaders::Shape;
    int fill_method = 0; // 0 none, 1 from the left, 2 from the bottom, 3 clockwise from the top
    float fill_amount = 1.0f;
    // Local coordinates at the corners; by default +-half_size (set for a quad that covers
    // only part of its rectangle, e.g. a glyph or a grown outline).
    std::array<Vec2, 4> local{};
    bool has_local = false;
};

class UiBatch {
public:
    UiBatch() = default;
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // Builds the program of plain shapes (the others are built when first drawn) and the buffers;
    // returns an empty string or what failed.
    std::string init();

    // Before init: one program for every kind of quad instead of one per kind (see
    // shaders::ui_fragment_every_kind).
    void set_program_per_kind(bool per_kind) { per_kind_ = per_kind; }

    // Waits for the driver to finish drawing after every `quads` quads drawn (0: never): see
    // RendererOptions::finish_every_quads.
    void set_finish_every(int quads) { finish_every_ = quads; }

    // Empty, or what failed when a program was built on first use (its quads are not drawn).
    const std::string& error() const { return error_; }

    void begin(const Mat4& view_proj, GLuint font_texture);
    // The glyph atlas's height in pages: glyph coordinates count v in pages.
    void set_font_pages(int pages);
    // The texture that picture quads added next sample.
    void set_picture(GLuint texture);
    void add(const UiQuad& quad);
    void flush();

    int draw_calls() const { return draw_calls_; }

    int quads() const { return quads_; }

    void reset_stats() {
        draw_calls_ = 0;
        quads_ = 0;
    }

private:
    // A kind of quad and whether it is partly filled: which program draws it.
    static constexpr int program_count = shaders::ui_mode_count + 2;
    int program_for(const UiQuad& quad) const;

    struct Program {
        GlProgram gl;
        GLint u_view_proj = -1;
        GLint u_font_pages = -1;
    };

    // The program for a kind, built on first use (null when it does not build).
    Program* program(int index);

    struct Vertex {
        Vec3 pos;
        Vec2 uv;
        Vec2 local;
        Color color;
        glm::vec4 shape;
        Color outline;
        glm::vec4 misc;
    };

    static constexpr int max_quads = 8192;
    std::array<Program, program_count> programs_;
    std::array<bool, program_count> tried_{};
    std::string error_;
    int batch_program_ = 0;
    bool per_kind_ = true;
    int finish_every_ = 0;
    int since_finish_ = 0; // quads drawn since the driver last finished
    float font_pages_ = 1.0f;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    Mat4 view_proj_{1.0f};
    GLuint font_ = 0;
    GLuint picture_ = 0;
    GLuint pending_picture_ = 0;
    bool batch_uses_picture_ = false;
    std::vector<Vertex> vertices_;
    int draw_calls_ = 0;
    int quads_ = 0;
};

} // namespace platform::gl
