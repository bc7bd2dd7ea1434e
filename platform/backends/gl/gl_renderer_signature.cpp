// The digest of a prepared frame that tells draw_if_changed whether anything visible changed:
// every field of every quad and mesh, the textures, the camera, the framebuffer's size and the
// glyph atlas's version, hashed in painter's order (a multiply-rotate mix over 64 bits).
#include "platform/backends/gl/gl_renderer.h"

#include <cstring>

namespace platform::gl {

namespace {

class Digest {
public:
    // One multiply per value: a frame holds a few thousand of them, and the digest only has to
    // tell a frame from the one before, not stand up to an adversary.
    void add(std::uint64_t v) {
        h_ = ((h_ << 5) | (h_ >> 59)) ^ v;
        h_ *= 0x9E3779B97F4A7C15ull;
    }

    void add(float f) { add(bits(f)); }

    void add(int i) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(i))); }

    void add(bool b) { add(static_cast<std::uint64_t>(b)); }

    void add(Vec2 v) { add(pair(v.x, v.y)); }

    void add(Vec3 v) {
        add(pair(v.x, v.y));
        add(v.z);
    }

    void add(const Color& c) {
        add(pair(c.r, c.g));
        add(pair(c.b, c.a));
    }

    void add(const Mat4& m) {
        for (int c = 0; c < 4; ++c) {
            add(pair(m[c][0], m[c][1]));
            add(pair(m[c][2], m[c][3]));
        }
    }

    void add(const std::string& s) {
        add(static_cast<std::uint64_t>(s.size()));
        for (unsigned char ch : s) {
            add(static_cast<std::uint64_t>(ch));
        }
    }

    std::uint64_t value() const { return h_; }

    static std::uint64_t bits(float f) {
        std::uint32_t b = 0;
        std::memcpy(&b, &f, sizeof b);
        return b;
    }

    static std::uint64_t pair(float a, float b) { return bits(a) << 32 | bits(b); }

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
