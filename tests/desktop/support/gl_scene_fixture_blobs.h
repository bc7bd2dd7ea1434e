// Connected-area search over a bitmap, for counting pips and finding shapes in rendered frames.
#pragma once

#include <vector>

namespace test {

// Scans the box row by row and flood-fills from each unseen pixel that passes the test, so blobs
// come out in the order their first pixel is met. Pixels outside the box are not visited, so a
// shape crossing its edge is cut there.
template <class Pred>
std::vector<Blob> find_blobs(const platform::Bitmap& b, int x0, int y0, int x1, int y1,
                             int min_area, Pred pred) {
    // Clips the box to the bitmap; x1 and y1 are exclusive.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, b.width);
    y1 = std::min(y1, b.height);
    const int w = x1 - x0;
    const int h = y1 - y0;
    std::vector<Blob> blobs;
    if (w <= 0 || h <= 0) {
        return blobs;
    }
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            if (seen[i] || !pred(pixel(b, x0 + x, y0 + y))) {
                continue;
            }
            Blob blob;
            double sx = 0;
            double sy = 0;
            stack.push_back({x, y});
            seen[i] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                ++blob.area;
                sx += cx;
                sy += cy;
                const int nx[4] = {cx + 1, cx - 1, cx, cx};
                const int ny[4] = {cy, cy, cy + 1, cy - 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) {
                        continue;
                    }
                    const std::size_t j = static_cast<std::size_t>(ny[k]) * w + nx[k];
                    if (!seen[j] && pred(pixel(b, x0 + nx[k], y0 + ny[k]))) {
                        // Marked when pushed, not when popped, so a pixel reached from two
                        // neighbours is counted once.
                        seen[j] = 1;
                        stack.push_back({nx[k], ny[k]});
                    }
                }
            }
            // An area of exactly min_area is kept.
            if (blob.area >= min_area) {
                // The centre is the mean pixel position, moved from box to bitmap coordinates:
                // columns 3, 4 and 5 in a box starting at 10 give 10 + 12 / 3 = 14.
                blob.centre = {static_cast<float>(x0 + sx / blob.area),
                               static_cast<float>(y0 + sy / blob.area)};
                blobs.push_back(blob);
            }
        }
    }
    return blobs;
}

} // namespace test
