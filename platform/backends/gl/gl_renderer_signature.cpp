// The digest of a prepared frame that tells draw_if_changed whether anything visible changed:
// every field of every quad and mesh, the textures, the camera, the framebuffer's size and the
// glyph atlas's version, hashed in painter's order (FNV-1a over 64 bits).
#include "platform/backends/gl/gl_renderer.h"

#include <cstring>

namespace platform::gl {

namespace {

class Digest {
public:
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= (v >> (8 * i)) & 0xFFu;
            h_ *= 0x100000001B3ull;
        }
    }

    void add(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        add(static_cast<std::uint64_t>(bits));
    }

    void add(int i) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(i))); }

    void add(bool b) { add(static_cast<std::uint64_t>(b)); }

    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }

    void add(Vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }

    void add(const Color& c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }

    void add(const Mat4& m) {
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                add(m[c][r]);
            }
        }
    }

    void add(const std::string& s) {
        add(static_cast<std::uint64_t>(s.size()));
        for (unsigned char ch : s) {
            h_ ^= ch;
            h_ *= 0x100000001B3ull;
        }
    }

    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

} // namespace

std::uint64_t GlRenderer::signature(int framebuffer_width, int framebuffer_height) const {
    Digest d;
    d.add(framebuffer_width);
    d.add(framebuffer_height);
    d.add(fonts_.version());
    d.add(view_proj_);
    d.add(eye_);
    d.add(static_cast<std::uint64_t>(quads_.size()));
    for (std::size_t i = 0; i < quads_.size(); ++i) {
        const UiQuad& q = quads_[i];
        for (const Vec3& c : q.corners) {
            d.add(c);
        }
        for (const Vec2& uv : q.uv) {
            d.add(uv);
        }
        d.add(q.half_size);
        d.add(q.color);
        d.add(q.corner_radius);
        d.add(q.outline_width);
        d.add(q.outline);
        d.add(static_cast<int>(q.mode));
        d.add(q.fill_method);
        d.add(q.fill_amount);
        d.add(q.has_local);
        if (q.has_local) {
            for (const Vec2& l : q.local) {
                d.add(l);
            }
        }
        d.add(static_cast<std::uint64_t>(quad_textures_[i]));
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
