// PNG files of bitmaps (screenshots, the icon): written with stb_image_write, read back with
// stb_image for tests. Plain functions; no GL.
#pragma once

#include "platform/core/bitmap.h"

#include <string>

namespace platform::gl {

// Writes the bitmap's RGB (alpha dropped: screenshots are opaque) or RGBA; returns an empty
// string or what went wrong, naming the file.
std::string write_png(const std::string& path, const Bitmap& bitmap, bool keep_alpha = false);

// Reads a PNG as 8-bit RGBA (an empty bitmap and the error when it cannot).
Bitmap read_png(const std::string& path, std::string* error = nullptr);

} // namespace platform::gl
