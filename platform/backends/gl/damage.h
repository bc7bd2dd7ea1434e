// Which parts of the framebuffer a frame has to draw again: every item the renderer draws (a quad
// or a model, in painter's order) leaves a mark, a digest of everything that decides its pixels
// and the pixel box it can touch. Comparing the marks of two frames gives the boxes where they
// may differ; outside them both frames have the same items covering each pixel in the same order,
// so the same colour. Pure functions, no GL.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::gl {

// A box of framebuffer pixels, x0..x1 by y0..y1 with the upper bounds excluded (from the bottom
// left, as GL counts).
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }

    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }

    bool operator==(const PixelRect&) const = default;
};

PixelRect unite(const PixelRect& a, const PixelRect& b);
PixelRect intersect(const PixelRect& a, const PixelRect& b);

struct DrawMark {
    std::uint64_t digest = 0;
    PixelRect box;

    bool operator==(const DrawMark&) const = default;
};

// The boxes to draw again when a frame with marks `now` follows the frame drawn with `before`
// (no box when they are the same): the items that differ once the common start and end are set
// aside, each with its old and its new box, gathered into at most `most` boxes (boxes that
// overlap are joined; past `most` the two whose union grows least are joined).
std::vector<PixelRect> damaged_boxes(const std::vector<DrawMark>& before,
                                     const std::vector<DrawMark>& now, std::size_t most = 4);

} // namespace platform::gl
