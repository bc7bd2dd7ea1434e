// glReadPixels, flipped to rows from the top, opaque.
#include "platform/backends/gl/framebuffer_capture.h"

#include <GLES3/gl3.h>

#include <cstring>

namespace platform::gl {

// Copies width by height pixels from the framebuffer's lower left corner into a Bitmap, turning
// GL's bottom-up rows over; a size of zero or less gives an empty Bitmap.
Bitmap read_framebuffer(int width, int height) {
    Bitmap b;
    if (width <= 0 || height <= 0) {
        return b;
    }
    b.width = width;
    b.height = height;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    b.rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // With height 3, row 0 comes from raw row 2.
        std::memcpy(&b.rgba[static_cast<std::size_t>(y) * row],
                    &raw[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    // Starts at 3 because alpha is each pixel's fourth byte.
    for (std::size_t i = 3; i < b.rgba.size(); i += 4) {
        b.rgba[i] = 255;
    }
    return b;
}

} // namespace platform::gl
