// Partial redraw: the marks of a prepared frame (a digest and a pixel box per quad and model, in
// painter's order), the renderer's own framebuffer that keeps the picture between frames, and
// drawing only the boxes where a frame differs from the picture kept.
#include "platform/backends/gl/digest.h"
#include "platform/backends/gl/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace platform::gl {

namespace {

// Where a point in world space lands in the canvas viewport, in pixels from the bottom left;
// nothing when it is behind the eye.
std::optional<Vec2> to_pixels(const Mat4& view_proj, const CanvasViewport& v, Vec3 world) {
    const glm::vec4 clip = view_proj * glm::vec4(world, 1.0f);
    if (clip.w <= 1e-6f) {
        return std::nullopt;
    }
    return Vec2(v.x + (clip.x / clip.w * 0.5f + 0.5f) * v.width,
                v.y + (clip.y / clip.w * 0.5f + 0.5f) * v.height);
}

// The pixel box of points in world space as the canvas viewport shows them, two pixels wider on
// every side (edges smoothed across a pixel); the whole canvas when a point is behind the eye.
class BoxMaker {
public:
    BoxMaker(const Mat4& view_proj, const CanvasViewport& v)
        : view_proj_(view_proj)
        , v_(v)
        , canvas_{v.x, v.y, v.x + v.width, v.y + v.height} {}

    void add(Vec3 world) {
        const std::optional<Vec2> p = to_pixels(view_proj_, v_, world);
        if (!p) {
            behind_ = true;
            return;
        }
        lo_ = glm::min(lo_, *p);
        hi_ = glm::max(hi_, *p);
    }

    PixelRect box() const {
        if (behind_) {
            return canvas_;
        }
        if (lo_.x > hi_.x) {
            return {};
        }
        const PixelRect r{static_cast<int>(std::floor(std::max(lo_.x, -1e6f))) - 2,
                          static_cast<int>(std::floor(std::max(lo_.y, -1e6f))) - 2,
                          static_cast<int>(std::ceil(std::min(hi_.x, 1e6f))) + 2,
                          static_cast<int>(std::ceil(std::min(hi_.y, 1e6f))) + 2};
        return intersect(r, canvas_);
    }

private:
    Mat4 view_proj_;
    CanvasViewport v_;
    PixelRect canvas_;
    Vec2 lo_{1e30f};
    Vec2 hi_{-1e30f};
    bool behind_ = false;
};

} // namespace

void clear_region(int framebuffer_width, int framebuffer_height, const PixelRect& region,
                  const Backdrop& backdrop) {
    const CanvasViewport v = canvas_viewport(framebuffer_width, framebuffer_height);
    const Color bar = backdrop.surround;
    const Color table = backdrop.canvas;
    glEnable(GL_SCISSOR_TEST);
    const PixelRect canvas = intersect(region, {v.x, v.y, v.x + v.width, v.y + v.height});
    if (canvas != region) {
        glScissor(region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0);
        glClearColor(bar.r, bar.g, bar.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!canvas.empty()) {
        glScissor(canvas.x0, canvas.y0, canvas.x1 - canvas.x0, canvas.y1 - canvas.y0);
        glClearColor(table.r, table.g, table.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glScissor(region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0);
}

std::size_t GlRenderer::cover_of(const PixelRect& region, const CanvasViewport& v) const {
    const PixelRect canvas{v.x, v.y, v.x + v.width, v.y + v.height};
    if (region.empty() || intersect(region, canvas) != region) {
        return quads_.size(); // quads are cut at the canvas's edge
    }
    for (std::size_t i = quads_.size(); i-- > 0;) {
        const UiQuad& q = quads_[i];
        if (q.mode != shaders::Shape || q.fill_method != 0 || q.has_local || q.color.a < 1.0f ||
            (q.outline_width > 0.0f && q.outline.a > 0.0f)) {
            continue;
        }
        // The corners in pixels (bottom left, bottom right, top right, top left): square to the
        // window when the bottom and top edges are level and the sides upright.
        std::array<Vec2, 4> p{};
        bool behind = false;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::optional<Vec2> at = to_pixels(view_proj_, v, q.corners[k]);
            behind = behind || !at;
            p[k] = at.value_or(Vec2(0.0f));
        }
        constexpr float level = 1e-3f;
        if (behind || std::abs(p[0].y - p[1].y) > level || std::abs(p[2].y - p[3].y) > level ||
            std::abs(p[0].x - p[3].x) > level || std::abs(p[1].x - p[2].x) > level) {
            continue;
        }
        const float x0 = std::min(p[0].x, p[1].x);
        const float x1 = std::max(p[0].x, p[1].x);
        const float y0 = std::min(p[0].y, p[3].y);
        const float y1 = std::max(p[0].y, p[3].y);
        // Pixels this far inside the edges are painted whole: the edge's smoothing spans about
        // a pixel, and the corners' rounding lies within the radius.
        const float per_unit = std::max((x1 - x0) / std::max(2.0f * q.half_size.x, 1e-6f),
                                        (y1 - y0) / std::max(2.0f * q.half_size.y, 1e-6f));
        const float inset = 2.0f + std::max(q.corner_radius, 0.0f) * per_unit;
        if (static_cast<float>(region.x0) >= x0 + inset &&
            static_cast<float>(region.x1) <= x1 - inset &&
            static_cast<float>(region.y0) >= y0 + inset &&
            static_cast<float>(region.y1) <= y1 - inset) {
            return i;
        }
    }
    return quads_.size();
}

void GlRenderer::mark(int framebuffer_width, int framebuffer_height) {
    const CanvasViewport v = canvas_viewport(framebuffer_width, framebuffer_height);
    marks_.clear();
    quad_boxes_.clear();
    mesh_boxes_.clear();
    for (std::size_t i = 0; i < quads_.size(); ++i) {
        BoxMaker b(view_proj_, v);
        for (const Vec3& c : quads_[i].corners) {
            b.add(c);
        }
        quad_boxes_.push_back(b.box());
    }
    for (const MeshItem& item : mesh_items_) {
        // Two boxes that both hold the model, the smaller taken where they meet: the model's
        // own box turned with it, and a box about its bounding sphere square to the world.
        BoxMaker turned(view_proj_, v);
        BoxMaker square(view_proj_, v);
        const float e = meshes_.extent(item.mesh);
        const Vec3 centre(item.model[3]);
        const float r = meshes_.radius(item.mesh) * std::max({glm::length(Vec3(item.model[0])),
                                                              glm::length(Vec3(item.model[1])),
                                                              glm::length(Vec3(item.model[2]))});
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner((k & 1) != 0 ? 1.0f : -1.0f, (k & 2) != 0 ? 1.0f : -1.0f,
                              (k & 4) != 0 ? 1.0f : -1.0f);
            turned.add(Vec3(item.model * glm::vec4(corner * e, 1.0f)));
            square.add(centre + corner * r);
        }
        PixelRect box = intersect(turned.box(), square.box());
        if (item.shadow) {
            BoxMaker shadow(view_proj_, v);
            for (const Vec3& c : model_shadow(item).corners) {
                shadow.add(c);
            }
            box = unite(box, shadow.box());
        }
        mesh_boxes_.push_back(box);
    }
    // Painter's order: each run of models (one depth buffer, their shadows first) after the
    // quads before it. A model's digest covers its whole run, so a change to a run's members
    // draws all of them again.
    std::size_t next_quad = 0;
    auto quads_until = [&](std::size_t end) {
        for (; next_quad < end; ++next_quad) {
            marks_.push_back({quad_digest(quads_[next_quad], quad_textures_[next_quad]),
                              quad_boxes_[next_quad]});
        }
    };
    std::size_t m = 0;
    while (m < mesh_items_.size()) {
        std::size_t end = m;
        Digest run;
        while (end < mesh_items_.size() && mesh_items_[end].ui_before == mesh_items_[m].ui_before) {
            const MeshItem& item = mesh_items_[end];
            run.add(item.mesh);
            run.add(item.model);
            run.add(item.color);
            run.add(static_cast<std::uint64_t>(item.texture) << 1 | (item.shadow ? 1u : 0u));
            ++end;
        }
        quads_until(mesh_items_[m].ui_before);
        for (std::size_t i = m; i < end; ++i) {
            Digest d;
            d.add(run.value());
            d.add(static_cast<std::uint64_t>(i - m));
            marks_.push_back({d.value(), mesh_boxes_[i]});
        }
        m = end;
    }
    quads_until(quads_.size());
}

bool GlRenderer::target_is_single_sampled() const {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    return samples == 0;
}

void GlRenderer::ensure_target(int width, int height) {
    if (target_fbo_ != 0 && target_width_ == width && target_height_ == height) {
        return;
    }
    release_target();
    glGenFramebuffers(1, &target_fbo_);
    glGenRenderbuffers(1, &target_colour_);
    glGenRenderbuffers(1, &target_depth_);
    auto storage = [&](GLenum format) {
        if (target_samples_ > 0) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, target_samples_, format, width,
                                             height);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        }
    };
    glBindRenderbuffer(GL_RENDERBUFFER, target_colour_);
    storage(target_format_);
    glBindRenderbuffer(GL_RENDERBUFFER, target_depth_);
    storage(GL_DEPTH_COMPONENT24);
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              target_colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_depth_);
    target_width_ = width;
    target_height_ = height;
    target_drawn_ = false;
}

void GlRenderer::release_target() {
    if (target_fbo_ != 0) {
        glDeleteFramebuffers(1, &target_fbo_);
        glDeleteRenderbuffers(1, &target_colour_);
        glDeleteRenderbuffers(1, &target_depth_);
    }
    target_fbo_ = 0;
    target_colour_ = 0;
    target_depth_ = 0;
    target_drawn_ = false;
}

void GlRenderer::remember_target() {
    target_marks_ = marks_;
    target_view_proj_ = view_proj_;
    target_eye_ = eye_;
    target_drawn_ = true;
}

bool GlRenderer::draw_damage(int framebuffer_width, int framebuffer_height) {
    mark(framebuffer_width, framebuffer_height);
    last_damage_.clear();
    const bool direct = framebuffer_keeps_picture_ && target_samples_ == 0;
    const bool kept = partial_redraw_ && target_drawn_ && target_width_ == framebuffer_width &&
                      target_height_ == framebuffer_height && target_view_proj_ == view_proj_ &&
                      target_eye_ == eye_ && (direct || target_fbo_ != 0);
    std::vector<PixelRect> boxes;
    if (kept) {
        boxes = damaged_boxes(target_marks_, marks_);
        if (boxes.empty()) {
            ++frames_skipped_;
            return false;
        }
    }
    GLint outer = 0;
    if (direct) {
        target_width_ = framebuffer_width;
        target_height_ = framebuffer_height;
    } else {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outer);
        ensure_target(framebuffer_width, framebuffer_height);
        glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
    }
    if (kept) {
        for (const PixelRect& box : boxes) {
            render_into(framebuffer_width, framebuffer_height, &box);
        }
        last_damage_ = std::move(boxes);
    } else {
        render_into(framebuffer_width, framebuffer_height, nullptr);
    }
    remember_target();
    ++frames_drawn_;
    if (!direct) {
        // The whole picture into the framebuffer the caller bound (a window's buffer after a
        // swap holds nothing to build on), resolved when the target is multisampled.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(outer));
        glBlitFramebuffer(0, 0, framebuffer_width, framebuffer_height, 0, 0, framebuffer_width,
                          framebuffer_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer));
    }
    return true;
}

} // namespace platform::gl
