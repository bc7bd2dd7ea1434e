// A small vector painter for pictures drawn in code: shapes are signed-distance functions in
// design units (the picture is `units` wide, y down), filled with a solid colour or a gradient and
// composited with anti-aliased edges. Owned by whoever draws one picture; it holds only pixels.
//
// Index: shapes (signed distances) · paints · the painter
#pragma once

#include "platform/core/bitmap.h"
#include "platform/core/math.h"

#include <functional>
#include <vector>

namespace platform::gl {

// --- shapes: negative inside, positive outside, in design units
using Shape = std::function<float(Vec2)>;

namespace shape {
Shape circle(Vec2 centre, float radius);
Shape ring(Vec2 centre, float radius, float half_width);
Shape rounded_rect(Vec2 centre, Vec2 half_size, float radius);
Shape capsule(Vec2 a, Vec2 b, float radius); // a thick line with round ends
Shape polygon(std::vector<Vec2> points);     // any simple polygon
// An arc of a ring between two angles (degrees, 0 = right, clockwise as y points down).
Shape arc(Vec2 centre, float radius, float half_width, float from_degrees, float to_degrees);
Shape star(Vec2 centre, float outer, float inner, int points, float rotation_degrees = -90.0f);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape grow(Shape a, float amount); // positive: fatter
// The shape turned by `degrees` (clockwise on the picture) about a point.
Shape rotated(Shape a, Vec2 centre, float degrees);
} // namespace shape

// --- paints: the colour (straight alpha) at a point
using Paint = std::function<Color(Vec2)>;

namespace paint {
Paint solid(Color c);
Paint linear(Vec2 from, Color a, Vec2 to, Color b);
Paint radial(Vec2 centre, float radius, Color inner, Color outer);
} // namespace paint

class Painter {
public:
    Painter(int width_px, int height_px, float units_wide);

    int width() const { return width_; }

    int height() const { return height_; }

    float units_per_pixel() const { return units_per_pixel_; }

    // Composites the shape over what is there. `softness` widens the edge (design units) for
    // glows and shadows; 0 gives a crisp anti-aliased edge.
    void fill(const Shape& s, const Paint& p, float softness = 0.0f);

    void fill(const Shape& s, Color c, float softness = 0.0f) {
        fill(s, paint::solid(c), softness);
    }

    // Cuts the shape out of what is there (alpha is removed).
    void erase(const Shape& s, float softness = 0.0f);

    // Limits fills and erases to a box in design units (also makes them faster); clear_clip
    // lifts the limit.
    void set_clip(Vec2 min, Vec2 max);
    void clear_clip();

    // Copies the result into a bitmap (8-bit, premultiplied).
    Bitmap bitmap() const;

    // Draws another bitmap's pixels at a pixel offset (for atlases); no scaling.
    void blit(const Bitmap& b, int x, int y);

private:
    // Calls visit(x, y, point, distance) for the pixels within `edge` of the shape.
    void for_each_near(const Shape& s, float edge,
                       const std::function<void(int, int, Vec2, float)>& visit) const;

    int width_;
    int height_;
    float units_per_pixel_;
    std::vector<float> px_; // premultiplied RGBA, floats
    int clip_x0_ = 0;
    int clip_y0_ = 0;
    int clip_x1_ = 0; // exclusive
    int clip_y1_ = 0;
};

} // namespace platform::gl
