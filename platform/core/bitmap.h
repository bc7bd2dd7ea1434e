// A picture in memory: 8-bit RGBA with premultiplied alpha, rows from the top. The app's picture
// sources draw into bitmaps (art_library.h) and the renderer uploads them as textures. Plain
// data: copied and moved freely, no GL.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes, premultiplied

    bool empty() const { return width <= 0 || height <= 0; }

    const std::uint8_t* pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

} // namespace platform
