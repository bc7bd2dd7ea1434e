// The digest of a prepared frame that tells draw_if_changed whether anything visible changed:
// every field of every quad and mesh, the textures, the camera, the framebuffer's size and the
// glyph atlas's version, hashed in painter's order (a multiply-rotate mix over 64 bits).
#include "platform/backends/gl/digest.h"
#include "platform/backends/gl/gl_renderer.h"

namespace platform::gl {

std::uint64_t quad_digest(const UiQuad& q, GLuint texture) {
    Digest d;
    for (const Vec3& c : q.corners) {
        d.add(c);
    }
    for (const Vec2& uv : q.uv) {
        d.add(uv);
    }
    d.add(q.half_size);
    d.add(q.color);
    d.add(Digest::pair(q.corner_radius, q.outline_width));
    d.add(q.outline);
    d.add(static_cast<std::uint64_t>(q.mode) << 32 | static_cast<std::uint32_t>(q.fill_method));
    d.add(Digest::pair(q.fill_amount, q.has_local ? 1.0f : 0.0f));
    if (q.has_local) {
        for (const Vec2& l : q.local) {
            d.add(l);
        }
    }
    d.add(static_cast<std::uint64_t>(texture));
    return d.value();
}

std::uint64_t GlRenderer::signature(int framebuffer_width, int framebuffer_height) const {
    Digest d;
    d.add(framebuffer_width);
    d.add(framebuffer_height);
    d.add(fonts_.version());
    d.add(view_proj_);
    d.add(eye_);
    d.add(static_cast<std::uint64_t>(quads_.size()));
    for (std::size_t i = 0; i < quads_.size(); ++i) {
        d.add(quad_digest(quads_[i], quad_textures_[i]));
    }
    d.add(static_cast<std::uint64_t>(mesh_items_.size()));
    for (const MeshItem& m : mesh_items_) {
        d.add(m.mesh);
        d.add(m.model);
        d.add(m.color);
        d.add(static_cast<std::uint64_t>(m.texture));
        d.add(m.shadow);
        d.add(static_cast<std::uint64_t>(m.ui_before));
    }
    return d.value();
}

} // namespace platform::gl
