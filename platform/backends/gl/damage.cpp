// Damage between two frames' marks, and the boxes gathered for scissored drawing.
#include "platform/backends/gl/damage.h"

#include <algorithm>
#include <limits>

namespace platform::gl {

// Narrows the change between two frames to a short list of pixel boxes. damaged_boxes trims the
// marks equal at both ends, passes the boxes of the differing ones to gather, and then joins pairs
// until the list is short enough. Between calls to gather no two boxes in the list touch, so no
// pixel is covered twice.
PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                std::min(a.y1, b.y1)};
    // Boxes that don't meet give inverted bounds; these become the zero box, so empty results
    // compare equal.
    return r.empty() ? PixelRect{} : r;
}

namespace {

// The comparisons include equality, so boxes that merely share an edge or corner count: x 0..4 and
// 4..8 touch.
bool touch(const PixelRect& a, const PixelRect& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Adds a box to the list, joining it with every box it touches (and those the join then
// touches).
void gather(std::vector<PixelRect>& boxes, PixelRect box) {
    if (box.empty()) {
        return;
    }
    // The search starts over after each join, because the grown box may reach boxes already
    // passed. Each join removes one from the list, so it ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (touch(boxes[i], box)) {
                box = unite(box, boxes[i]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
        }
    }
    boxes.push_back(box);
}

} // namespace

std::vector<PixelRect> damaged_boxes(const std::vector<DrawMark>& before,
                                     const std::vector<DrawMark>& now, std::size_t most) {
    std::size_t start = 0;
    const std::size_t shorter = std::min(before.size(), now.size());
    while (start < shorter && before[start] == now[start]) {
        ++start;
    }
    std::size_t end = 0; // items equal at the end of both
    // Stopping at shorter - start keeps a mark from counting in both runs: from A to A, A the
    // start takes one and the end none, leaving one new mark.
    while (end < shorter - start && before[before.size() - 1 - end] == now[now.size() - 1 - end]) {
        ++end;
    }
    const std::size_t old_n = before.size() - start - end;
    const std::size_t new_n = now.size() - start - end;
    std::vector<PixelRect> boxes;
    if (old_n == new_n) {
        // The same number of items between: those at the same place are compared one by one.
        for (std::size_t i = start; i < start + old_n; ++i) {
            if (before[i] != now[i]) {
                gather(boxes, before[i].box);
                gather(boxes, now[i].box);
            }
        }
    } else {
        for (std::size_t i = start; i < start + old_n; ++i) {
            gather(boxes, before[i].box);
        }
        for (std::size_t i = start; i < start + new_n; ++i) {
            gather(boxes, now[i].box);
        }
    }
    // At least one box is allowed, even when most is 0.
    while (boxes.size() > std::max<std::size_t>(most, 1)) {
        std::size_t best_a = 0;
        std::size_t best_b = 1;
        long long best_growth = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                // The pixels drawn needlessly if the two are joined: 2 x 2 boxes one pixel apart
                // side by side unite to 5 x 2, so 10 - 4 - 4 = 2.
                const long long growth =
                    unite(boxes[a], boxes[b]).area() - boxes[a].area() - boxes[b].area();
                if (growth < best_growth) {
                    best_growth = growth;
                    best_a = a;
                    best_b = b;
                }
            }
        }
        const PixelRect joined = unite(boxes[best_a], boxes[best_b]);
        // best_b is the higher index, so erasing it first leaves best_a valid.
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(best_b));
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(best_a));
        // The union may now touch other boxes, so it goes through gather again.
        gather(boxes, joined);
    }
    return boxes;
}

} // namespace platform::gl
