// The renderer's UI elements: images, labels, scroll bars, sparks, and the looks of buttons
// (pressed, disabled, focused, and the soft shadow under rounded buttons).
#include "platform/backends/gl/gl_renderer.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_bar.h"
#include "platform/world/particle_effect.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

namespace {

// A pressed look pulls corners this far toward its centre: a corner 100 units out lands 95 out.
constexpr float press_scale = 0.95f;
// The focus ring: a dark band around the button and a gold one around that, so it reads on any
// button (a gold one too) and on any ground, light or dark.
constexpr Color focus_color{1.0f, 0.80f, 0.22f, 1.0f};
constexpr Color focus_edge{0.08f, 0.07f, 0.06f, 0.92f};

// The result goes into a quad's fill_method. Zero has to stay the unfilled case, because cover_of
// accepts only quads with fill_method 0 as hiding what lies beneath them.
int fill_index(Image::FillMethod m) {
    switch (m) {
    case Image::FillMethod::None:
        return 0;
    case Image::FillMethod::Horizontal:
        return 1;
    case Image::FillMethod::Vertical:
        return 2;
    case Image::FillMethod::Radial:
        return 3;
    }
    // Reached only when the value is none of the enumerators; it then counts as unfilled.
    return 0;
}

} // namespace

// Disabled wins over pressed, so a button that is both gets only the greyed look.
Color GlRenderer::Look::tint(Color c) const {
    if (disabled) {
        const float grey = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
        // Moves each channel 60% of the way to the grey. Pure red has grey 0.3 and becomes (0.58,
        // 0.18, 0.18), with alpha cut to 0.55 of what it was.
        c = {c.r + (grey - c.r) * 0.6f, c.g + (grey - c.g) * 0.6f, c.b + (grey - c.b) * 0.6f,
             c.a * 0.55f};
    } else if (pressed) {
        c = {c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, c.a};
    }
    return c;
}

// Scales about the look's centre in world space, so quads placed with the same look shrink
// together as one piece. Depth is left alone.
Vec3 GlRenderer::Look::place(Vec3 world) const {
    if (!pressed) {
        return world;
    }
    return {centre.x + (world.x - centre.x) * press_scale,
            centre.y + (world.y - centre.y) * press_scale, world.z};
}

// Builds a rectangle in the object's local space, centred on the given point, and takes it to the
// world through the look. With grow, the quad reaches past the rectangle while half_size still
// describes the rectangle itself.
UiQuad GlRenderer::rect_quad(SceneObject& o, Vec2 centre, Vec2 half, const Look& look,
                             float grow) const {
    const Mat4 m = o.world_matrix();
    auto world = [&](Vec2 local) { return look.place(Vec3(m * glm::vec4(local, 0.0f, 1.0f))); };
    const Vec2 e = half + Vec2(grow);
    UiQuad q;
    // Bottom left, bottom right, top right, top left: cover_of relies on this order, and uv and
    // local follow it.
    q.corners = {world(centre + Vec2(-e.x, -e.y)), world(centre + Vec2(e.x, -e.y)),
                 world(centre + e), world(centre + Vec2(-e.x, e.y))};
    q.uv = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
    q.half_size = half;
    // Corner positions measured from the rectangle's own centre. With half 50 by 20 and grow 13.5
    // they lie at 63.5 and 33.5, beyond the half_size of 50 by 20.
    if (grow != 0.0f) {
        q.local = {Vec2(-e.x, -e.y), Vec2(e.x, -e.y), e, Vec2(-e.x, e.y)};
        q.has_local = true;
    }
    return q;
}

void GlRenderer::add_image(SceneObject& o, const Image& image, const Look& look, GLuint texture) {
    const Vec2 size = o.size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    UiQuad q = rect_quad(o, Vec2(0.0f), size * 0.5f, look);
    q.color = look.tint(image.color);
    q.corner_radius = std::max(image.corner_radius, 0.0f);
    q.outline_width = std::max(image.outline_width, 0.0f);
    q.outline = look.tint(image.outline_color);
    q.fill_method = fill_index(image.fill_method);
    q.fill_amount = std::clamp(image.fill_amount, 0.0f, 1.0f);
    // A named sprite without a texture keeps the mode it had and gets rounded corners instead: at
    // 100 by 40 the radius is at least 8.
    if (!image.sprite.empty()) {
        if (texture != 0) {
            q.mode = shaders::Picture;
        } else {
            // An unknown picture: a plain rounded shape in the image's colour.
            q.corner_radius = std::max(q.corner_radius, std::min(size.x, size.y) * 0.2f);
        }
    }
    push(q, texture);
}

// Layouts are cached by the label's address. All that shapes the layout is compared as well, so
// another label at a reused address gets its own layout, not the old one.
const TextLayout& GlRenderer::layout_for(const Label& label, Vec2 box) {
    CachedLayout& c = layouts_[&label];
    const int align = static_cast<int>(label.align);
    // A used of 0 marks an entry not filled yet. The arrivals count makes text laid out earlier be
    // laid out again once it changes.
    if (c.used == 0 || c.text != label.text || c.size != label.font_size || c.box != box ||
        c.align != align || c.bold != label.bold || c.font_arrivals != fonts_.arrivals()) {
        c.text = label.text;
        c.font_arrivals = fonts_.arrivals();
        c.size = label.font_size;
        c.box = box;
        c.align = align;
        c.bold = label.bold;
        c.layout = layout_text(fonts_, label.bold ? FontFace::Bold : FontFace::Regular, label.text,
                               label.font_size, box, label.align);
    }
    // Stamped on hits as well as misses, so the entry shows the last frame that needed it.
    c.used = frame_;
    return c.layout;
}

void GlRenderer::add_label(SceneObject& o, const Label& label, const Look& look) {
    if (label.text.empty() || label.color.a <= 0.0f) {
        return;
    }
    const TextLayout& layout = layout_for(label, o.size());
    const Mat4 m = o.world_matrix();
    auto world = [&](Vec2 local) { return look.place(Vec3(m * glm::vec4(local, 0.0f, 1.0f))); };
    const Color color = look.tint(label.color);
    for (const GlyphQuad& g : layout.quads) {
        UiQuad q;
        q.corners = {world(g.min), world({g.max.x, g.min.y}), world(g.max),
                     world({g.min.x, g.max.y})};
        // The v coordinate runs downward in the atlas, so the bottom corners take uv_max.y.
        q.uv = {Vec2(g.uv_min.x, g.uv_max.y), g.uv_max, Vec2(g.uv_max.x, g.uv_min.y), g.uv_min};
        q.half_size = (g.max - g.min) * 0.5f;
        q.color = color;
        q.mode = shaders::Text;
        push(q);
    }
}

void GlRenderer::add_scroll_bar(SceneObject& o, const ScrollBar& bar, const Look& look) {
    const Vec2 size = o.size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    const Vec2 half = size * 0.5f;
    UiQuad track = rect_quad(o, Vec2(0.0f), half, look);
    track.color = look.tint(bar.track_color);
    track.corner_radius = std::min(half.x, half.y);
    push(track);

    // The handle's share of the track is at least a twentieth, so it stays visible however small
    // handle_size is.
    const float part = std::clamp(bar.handle_size, 0.05f, 1.0f);
    const float value = std::clamp(bar.value(), 0.0f, 1.0f);
    const float inset = std::min(half.x, half.y) * 0.15f;
    Vec2 centre(0.0f);
    Vec2 handle_half = half - Vec2(inset);
    if (bar.direction == ScrollBar::Direction::LeftToRight) {
        // For a 200 by 20 bar with part 0.25, the inset is 1.5 and the half length 23.5. The
        // centre runs from -75 at value 0 to 75 at value 1, which leaves a 1.5 gap at either end.
        handle_half.x = std::max(half.x * part - inset, 1.0f);
        centre.x = -half.x + half.x * part + value * (size.x - size.x * part);
    } else {
        handle_half.y = std::max(half.y * part - inset, 1.0f);
        const float travel = value * (size.y - size.y * part);
        // Value 0 puts the handle at the bottom for BottomToTop and at the top for the other
        // vertical direction.
        centre.y = bar.direction == ScrollBar::Direction::BottomToTop
                       ? -half.y + half.y * part + travel
                       : half.y - half.y * part - travel;
    }
    UiQuad handle = rect_quad(o, centre, handle_half, look);
    handle.color = look.tint(bar.handle_color);
    handle.corner_radius = std::min(handle_half.x, handle_half.y);
    push(handle);
}

void GlRenderer::add_particles(const ParticleEffect& effect) {
    // Each spark glows as a streak that trails behind it along its flight.
    for (const ParticleEffect::Particle& p : effect.particles()) {
        if (p.color.a <= 0.0f) {
            continue;
        }
        const float h = p.size * 1.6f;
        const Vec2 v(p.velocity.x, p.velocity.y);
        const float speed = glm::length(v);
        // A spark almost at rest has no usable direction, and dividing by its speed would blow up,
        // so it lies along x.
        const Vec2 along = speed > 1e-3f ? v / speed : Vec2(1.0f, 0.0f);
        const Vec2 across(-along.y, along.x);
        const float len = h + speed * 0.05f;
        // Shifting back by the added length keeps the front end h ahead of the spark. With size 5
        // and speed 200, h is 8 and len 18: the centre sits 10 behind and the front 8 ahead.
        const Vec2 centre = Vec2(p.position) - along * (len - h);
        auto at = [&](float a, float b) {
            const Vec2 q = centre + along * a + across * b;
            return Vec3(q, p.position.z);
        };
        UiQuad q;
        q.corners = {at(-len, -h), at(len, -h), at(len, h), at(-len, h)};
        q.half_size = Vec2(len, h);
        q.color = p.color;
        q.mode = shaders::Glow;
        push(q);
    }
}

void GlRenderer::add_focus_ring(SceneObject& o, const Look& look) {
    const Vec2 size = o.size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    constexpr float edge = 5.0f;   // the dark band, from the button's edge out
    constexpr float outer = 13.0f; // the gold band, from the dark one out to here
    const Image* image = o.get_component<Image>();
    const float radius = image != nullptr ? image->corner_radius : 0.0f;
    // Pushes an outline with a clear fill, so the button shows through. Adding pad to the radius
    // keeps the band's corners concentric with the button's.
    auto band = [&](float pad, float width, Color color) {
        UiQuad q = rect_quad(o, Vec2(0.0f), size * 0.5f + Vec2(pad), look);
        q.color = {0.0f, 0.0f, 0.0f, 0.0f};
        q.corner_radius = radius + pad;
        q.outline_width = width;
        q.outline = color;
        push(q);
    };
    band(edge, edge, focus_edge);
    Color ring = focus_color;
    // Alpha swings between 0.6 and 1.0 with time_, which changes the quad's digest, so a focused
    // button keeps causing redraws.
    ring.a = 0.8f + 0.2f * static_cast<float>(std::sin(time_ * 6.0));
    band(outer, outer - edge, ring);
}

// Quads are painted in order, so the shadow has to be pushed before the button it lies under.
// Square, mostly transparent and sprite images get none.
void GlRenderer::add_button_shadow(SceneObject& o, const Image& image, const Look& look) {
    const Vec2 size = o.size();
    if (image.corner_radius <= 0.0f || image.color.a < 0.5f || !image.sprite.empty() ||
        size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    // A pressed button sits closer to the ground, so its shadow slips down less.
    const float drop = look.pressed ? 2.0f : 7.0f;
    constexpr float blur = 9.0f;
    // The quad grows by 13.5 to leave room for the soft edge outside the rectangle; in this mode
    // outline_width carries the blur.
    UiQuad q = rect_quad(o, Vec2(0.0f, -drop), size * 0.5f, look, blur * 1.5f);
    q.corner_radius = image.corner_radius;
    q.outline_width = blur;
    q.color = {0.0f, 0.0f, 0.0f, (look.disabled ? 0.12f : 0.28f) * image.color.a};
    q.mode = shaders::Shadow;
    push(q);
}

} // namespace platform::gl
