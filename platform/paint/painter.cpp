// Signed-distance shapes, paints and the compositing painter.
#include "platform/paint/painter.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

namespace {

// Shapes and paints are closures over a point: a shape gives a signed distance, a paint a colour,
// and the combinators wrap one closure in another, so nothing is computed until a Painter samples
// them. fill and erase both go through for_each_near, which picks the pixels inside the clip box
// and hands over each one's distance, to be turned into coverage across a narrow band around the
// outline. They change the shared float buffer px_ in place, so the order of calls decides the
// picture; bitmap rounds that buffer to bytes at the end.
constexpr float pi = 3.14159265358979f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float smoothstep(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // Clamping the projection keeps the nearest point between a and b. A zero-length segment uses
    // a itself, which makes a capsule with equal ends a circle.
    const float h = len2 > 0.0f ? clamp01(glm::dot(pa, ba) / len2) : 0.0f;
    return glm::length(pa - ba * h);
}

std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

} // namespace

namespace shape {

Shape circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

Shape ring(Vec2 centre, float radius, float half_width) {
    return [=](Vec2 p) { return std::fabs(glm::length(p - centre) - radius) - half_width; };
}

Shape rounded_rect(Vec2 centre, Vec2 half_size, float radius) {
    // The radius cannot exceed the shorter half side: half size (10, 4) with radius 6 uses 4.
    const float r = std::min({radius, half_size.x, half_size.y});
    return [=](Vec2 p) {
        const Vec2 q = glm::abs(p - centre) - half_size + Vec2(r);
        // The first term measures outside the inner box, the second inside it. With half size (10,
        // 4) and radius 2, the centre has q = (-8, -2), giving 0 - 2 - 2 = -4, the depth to the
        // nearest side.
        return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Shape capsule(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) { return segment_distance(p, a, b) - radius; };
}

Shape polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        const std::size_t n = v.size();
        if (n < 3) {
            // Too few points enclose nothing; the huge distance makes the painter skip every tile.
            return 1e9f;
        }
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        // j trails i by one, starting at the last vertex, so the closing edge is included.
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const Vec2 e = v[j] - v[i];
            const Vec2 w = p - v[i];
            const Vec2 b = w - e * clamp01(glm::dot(w, e) / glm::dot(e, e));
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y;
            const bool c2 = p.y < v[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            // Each edge crossed by a horizontal line through p flips the sign, so the winding
            // direction does not matter. The test is half-open in y, so a vertex shared by two
            // edges is not counted twice.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                s = -s;
            }
        }
        return s * std::sqrt(d);
    };
}

Shape arc(Vec2 centre, float radius, float half_width, float from_degrees, float to_degrees) {
    const float a0 = from_degrees * pi / 180.0f;
    const float a1 = to_degrees * pi / 180.0f;
    const Vec2 e0 = centre + Vec2(std::cos(a0), std::sin(a0)) * radius;
    const Vec2 e1 = centre + Vec2(std::cos(a1), std::sin(a1)) * radius;
    return [=](Vec2 p) {
        const Vec2 d = p - centre;
        float a = std::atan2(d.y, d.x);
        // atan2 answers within -180 to 180 degrees, so the angle is raised to the arc's start
        // before comparing. For an arc from 135 to 225, a point at -170 becomes 190 and lies
        // within the sweep.
        while (a < a0) {
            a += 2.0f * pi;
        }
        if (a <= a1) {
            return std::fabs(glm::length(d) - radius) - half_width;
        }
        // Beyond the sweep the nearer end point counts, which gives the arc round ends.
        return std::min(glm::length(p - e0), glm::length(p - e1)) - half_width;
    };
}

Shape star(Vec2 centre, float outer, float inner, int points, float rotation_degrees) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate every 180 / points degrees: 5 points give 10 vertices 36
        // degrees apart, the first a tip at rotation_degrees.
        const float a = (rotation_degrees + 180.0f * static_cast<float>(i) / points) * pi / 180.0f;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(centre + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return polygon(std::move(v));
}

Shape unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape subtract(Shape a, Shape b) {
    // Negating b swaps its inside and outside, so the result is inside only where a is and b is
    // not.
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); };
}

Shape intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape grow(Shape a, float amount) {
    return [a = std::move(a), amount](Vec2 p) { return a(p) - amount; };
}

Shape rotated(Shape a, Vec2 centre, float degrees) {
    // The angle is negated because the sample point is turned back into the unrotated shape's
    // frame.
    const float r = -degrees * pi / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return [a = std::move(a), centre, c, s](Vec2 p) {
        const Vec2 d = p - centre;
        return a(centre + Vec2(d.x * c - d.y * s, d.x * s + d.y * c));
    };
}

} // namespace shape

namespace paint {

Paint solid(Color c) {
    return [c](Vec2) { return c; };
}

Paint linear(Vec2 from, Color a, Vec2 to, Color b) {
    const Vec2 d = to - from;
    // The floor avoids dividing by zero when both ends coincide; the blend factor is then 0
    // everywhere.
    const float len2 = std::max(glm::dot(d, d), 1e-6f);
    return [=](Vec2 p) { return lerp(a, b, clamp01(glm::dot(p - from, d) / len2)); };
}

Paint radial(Vec2 centre, float radius, Color inner, Color outer) {
    return [=](Vec2 p) { return lerp(inner, outer, clamp01(glm::length(p - centre) / radius)); };
}

} // namespace paint

Painter::Painter(int width_px, int height_px, float units_wide)
    : width_(std::max(width_px, 1))
    , height_(std::max(height_px, 1))
    , units_per_pixel_(units_wide / static_cast<float>(std::max(width_px, 1)))
    , px_(static_cast<std::size_t>(width_) * height_ * 4, 0.0f) {
    // The clip's far edges start at 0, so without this call fills and erases would touch no pixel.
    clear_clip();
}

void Painter::set_clip(Vec2 min, Vec2 max) {
    // Rounding outwards keeps partly covered pixels: at 0.25 units per pixel, 1.1 to 2.1 becomes
    // pixels 4 up to, not including, 9. Clamping keeps later buffer indexing in range.
    clip_x0_ = std::clamp(static_cast<int>(std::floor(min.x / units_per_pixel_)), 0, width_);
    clip_y0_ = std::clamp(static_cast<int>(std::floor(min.y / units_per_pixel_)), 0, height_);
    clip_x1_ = std::clamp(static_cast<int>(std::ceil(max.x / units_per_pixel_)), 0, width_);
    clip_y1_ = std::clamp(static_cast<int>(std::ceil(max.y / units_per_pixel_)), 0, height_);
}

void Painter::clear_clip() {
    clip_x0_ = 0;
    clip_y0_ = 0;
    clip_x1_ = width_;
    clip_y1_ = height_;
}

void Painter::fill(const Shape& s, const Paint& p, float softness) {
    const float edge = units_per_pixel_ + std::max(softness, 0.0f);
    for_each_near(s, edge, [&](int x, int y, Vec2 at, float d) {
        // Coverage is 1 at half an edge inside the outline, 0.5 on it and 0 at half an edge
        // outside.
        const float coverage = 1.0f - smoothstep(-edge * 0.5f, edge * 0.5f, d);
        if (coverage <= 0.0f) {
            return;
        }
        const Color c = p(at);
        const float a = clamp01(c.a) * coverage;
        float* dst = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        // The paint's straight colour is multiplied by a here, keeping px_ premultiplied. White at
        // a = 0.5 over opaque black gives 0.5 in each colour and alpha 1.
        dst[0] = c.r * a + dst[0] * (1.0f - a);
        dst[1] = c.g * a + dst[1] * (1.0f - a);
        dst[2] = c.b * a + dst[2] * (1.0f - a);
        dst[3] = a + dst[3] * (1.0f - a);
    });
}

void Painter::erase(const Shape& s, float softness) {
    const float edge = units_per_pixel_ + std::max(softness, 0.0f);
    for_each_near(s, edge, [&](int x, int y, Vec2, float d) {
        const float keep = smoothstep(-edge * 0.5f, edge * 0.5f, d);
        float* dst = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        // Colour shrinks along with alpha, as premultiplied pixels require.
        for (int k = 0; k < 4; ++k) {
            dst[k] *= keep;
        }
    });
}

void Painter::for_each_near(const Shape& s, float edge,
                            const std::function<void(int, int, Vec2, float)>& visit) const {
    // Shapes are distance bounds that change by at most one unit per unit moved, so a tile
    // whose centre is farther from the shape than its half diagonal plus the edge is skipped.
    constexpr int tile = 16;
    // 0.7072 is just above half the square root of 2, so the half diagonal is never
    // underestimated. Tiles cut short by the clip are smaller, so the same reach covers them.
    const float reach = static_cast<float>(tile) * 0.7072f * units_per_pixel_ + edge;
    for (int ty = clip_y0_; ty < clip_y1_; ty += tile) {
        for (int tx = clip_x0_; tx < clip_x1_; tx += tile) {
            const int x1 = std::min(tx + tile, clip_x1_);
            const int y1 = std::min(ty + tile, clip_y1_);
            const Vec2 centre(static_cast<float>(tx + x1) * 0.5f * units_per_pixel_,
                              static_cast<float>(ty + y1) * 0.5f * units_per_pixel_);
            if (s(centre) > reach) {
                continue;
            }
            for (int y = ty; y < y1; ++y) {
                for (int x = tx; x < x1; ++x) {
                    // The half-pixel offset samples at the pixel's centre.
                    const Vec2 at((static_cast<float>(x) + 0.5f) * units_per_pixel_,
                                  (static_cast<float>(y) + 0.5f) * units_per_pixel_);
                    const float d = s(at);
                    if (d <= edge) {
                        visit(x, y, at, d);
                    }
                }
            }
        }
    }
}

// Pixels replace what is there, transparent ones included, and the clip box is not consulted;
// parts beyond the picture are dropped. The bytes go unchanged into a premultiplied buffer, so the
// source must be premultiplied too, as bitmap's result is.
void Painter::blit(const Bitmap& b, int x0, int y0) {
    for (int y = 0; y < b.height; ++y) {
        const int ty = y0 + y;
        if (ty < 0 || ty >= height_) {
            continue;
        }
        for (int x = 0; x < b.width; ++x) {
            const int tx = x0 + x;
            if (tx < 0 || tx >= width_) {
                continue;
            }
            const std::uint8_t* src = b.pixel(x, y);
            float* dst = &px_[(static_cast<std::size_t>(ty) * width_ + tx) * 4];
            for (int k = 0; k < 4; ++k) {
                dst[k] = static_cast<float>(src[k]) / 255.0f;
            }
        }
    }
}

Bitmap Painter::bitmap() const {
    Bitmap b;
    b.width = width_;
    b.height = height_;
    b.rgba.resize(px_.size());
    for (std::size_t i = 0; i < px_.size(); ++i) {
        b.rgba[i] = to_byte(px_[i]);
    }
    return b;
}

} // namespace platform::gl
