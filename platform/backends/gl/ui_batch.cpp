// UI quad batching.
#include "platform/backends/gl/ui_batch.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace platform::gl {

// Gathers quads as four vertices each and draws every batch with one indexed call. After init,
// begin sets the matrix and font texture and drops anything not yet flushed; add then collects,
// flushing first when the next quad needs another program, and the caller flushes the last batch.
// Programs are built when first needed, so the page count is both stored for those still to come
// and sent here to those already built.
void UiBatch::set_font_pages(int pages) {
    font_pages_ = static_cast<float>(pages);
    for (Program& p : programs_) {
        if (p.gl.id() != 0) {
            glUseProgram(p.gl.id());
            glUniform1f(p.u_font_pages, font_pages_);
        }
    }
}

// With a program per kind, slots 0 to 4 follow UiMode, 5 is a partly filled shape and 6 a partly
// filled picture. Shadows go to slot 0, whose shader tells them apart by misc.x. With one program
// for all, the slot is always 0.
int UiBatch::program_for(const UiQuad& quad) const {
    if (!per_kind_) {
        return 0;
    }
    if (quad.fill_method != 0 && (quad.mode == shaders::Shape || quad.mode == shaders::Picture)) {
        return shaders::ui_mode_count + (quad.mode == shaders::Picture ? 1 : 0);
    }
    return quad.mode == shaders::Shadow ? shaders::Shape : static_cast<int>(quad.mode);
}

UiBatch::Program* UiBatch::program(int index) {
    Program& p = programs_[static_cast<std::size_t>(index)];
    // A failed build is remembered as well, so it is not tried again at each flush.
    if (tried_[static_cast<std::size_t>(index)]) {
        return p.gl.id() != 0 ? &p : nullptr;
    }
    tried_[static_cast<std::size_t>(index)] = true;
    const bool filled = index >= shaders::ui_mode_count;
    const auto mode = static_cast<shaders::UiMode>(filled ? index - shaders::ui_mode_count : index);
    const std::string fragment =
        per_kind_ ? shaders::ui_fragment(mode, filled) : shaders::ui_fragment_every_kind();
    if (std::string e = p.gl.build(shaders::ui_vertex, fragment.c_str()); !e.empty()) {
        error_ = "UI shader: " + e;
        return nullptr;
    }
    p.u_view_proj = p.gl.uniform("u_view_proj");
    p.u_font_pages = p.gl.uniform("u_font_pages");
    glUseProgram(p.gl.id());
    // These units match the ones flush binds: the picture on 0, the font on 1. Uniform values stay
    // with their program, so setting them once is enough.
    glUniform1i(p.gl.uniform("u_picture"), 0);
    glUniform1i(p.gl.uniform("u_font"), 1);
    glUniform1f(p.u_font_pages, font_pages_);
    return &p;
}

UiBatch::~UiBatch() {
    // vao_ stays 0 when init was not run or stopped at the shader, and then there are no buffers
    // to delete.
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
}

std::string UiBatch::init() {
    // Built here rather than at the first draw, so a failing shader is reported at start-up.
    if (program(shaders::Shape) == nullptr) {
        return error_;
    }

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [&](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    // The numbers are the layout locations in ui_vertex; a change to Vertex must be made in both
    // places.
    attribute(0, 3, offsetof(Vertex, pos));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 2, offsetof(Vertex, local));
    attribute(3, 4, offsetof(Vertex, color));
    attribute(4, 4, offsetof(Vertex, shape));
    attribute(5, 4, offsetof(Vertex, outline));
    attribute(6, 4, offsetof(Vertex, misc));
    std::vector<std::uint16_t> indices;
    indices.reserve(static_cast<std::size_t>(max_quads) * 6);
    // The indices never change, so they are made once: quad 1 gives 4, 5, 6 and 4, 6, 7. With 8192
    // quads the highest index is 32767, which fits 16 bits.
    for (int q = 0; q < max_quads; ++q) {
        const auto b = static_cast<std::uint16_t>(q * 4);
        indices.insert(indices.end(),
                       {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2), b,
                        static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    // The vertex array remembers its index buffer, so it is unbound only after that buffer is
    // bound and filled.
    glBindVertexArray(0);
    vertices_.reserve(4096);
    return {};
}

void UiBatch::begin(const Mat4& view_proj, GLuint font_texture) {
    view_proj_ = view_proj;
    font_ = font_texture;
    vertices_.clear();
    batch_uses_picture_ = false;
}

void UiBatch::set_picture(GLuint texture) {
    // Only noted here: quads already gathered keep picture_, and a texture that no picture quad
    // uses costs no draw call.
    pending_picture_ = texture;
}

void UiBatch::add(const UiQuad& q) {
    const int kind = program_for(q);
    // Must come before batch_program_ changes, since flush draws the gathered quads with it.
    if (kind != batch_program_ && !vertices_.empty()) {
        flush();
    }
    batch_program_ = kind;
    if (q.mode == shaders::Picture) {
        // A batch without pictures so far can take on a texture without a flush, as its other
        // quads do not show it.
        if (batch_uses_picture_ && picture_ != pending_picture_) {
            flush();
        }
        picture_ = pending_picture_;
        batch_uses_picture_ = true;
    }
    if (vertices_.size() >= static_cast<std::size_t>(max_quads) * 4) {
        flush();
    }
    const Vec2 h = q.half_size;
    const std::array<Vec2, 4> local =
        q.has_local ? q.local
                    : std::array<Vec2, 4>{Vec2(-h.x, -h.y), Vec2(h.x, -h.y), h, Vec2(-h.x, h.y)};
    const glm::vec4 shape(h.x, h.y, q.corner_radius, q.outline_width);
    const glm::vec4 misc(static_cast<float>(q.mode), static_cast<float>(q.fill_method),
                         q.fill_amount, 0.0f);
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({q.corners[static_cast<std::size_t>(i)],
                             q.uv[static_cast<std::size_t>(i)], local[static_cast<std::size_t>(i)],
                             q.color, shape, q.outline, misc});
    }
}

void UiBatch::flush() {
    if (vertices_.empty()) {
        return;
    }
    Program* p = program(batch_program_);
    // The quads are dropped, or they would be drawn with the next batch's program.
    if (p == nullptr) {
        vertices_.clear();
        batch_uses_picture_ = false;
        return;
    }
    // Needed for each batch: building a program in the call above also changes the current one.
    glUseProgram(p->gl.id());
    glUniformMatrix4fv(p->u_view_proj, 1, GL_FALSE, glm::value_ptr(view_proj_));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, font_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Six indices for four vertices: 100 quads are 400 vertices and 600 indices, taken from the
    // start of the shared index buffer.
    const auto count = static_cast<GLsizei>(vertices_.size() / 4 * 6);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    ++draw_calls_;
    quads_ += static_cast<int>(vertices_.size() / 4);
    since_finish_ += static_cast<int>(vertices_.size() / 4);
    // Checked only between draw calls, so the count can overshoot: with a limit of 100 and batches
    // of 60, the wait comes after 120 quads and counting restarts at 0.
    if (finish_every_ > 0 && since_finish_ >= finish_every_) {
        glFinish();
        since_finish_ = 0;
    }
    vertices_.clear();
    batch_uses_picture_ = false;
}

} // namespace platform::gl
