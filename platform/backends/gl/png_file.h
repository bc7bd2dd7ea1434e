// PNG files of bitmaps (screenshots, the icon, the baked art): written with stb_image_write (or
// stored, for a better compressor to pack later), read back with stb_image. Plain functions; no
// GL.
#pragma once

#include "platform/core/bitmap.h"

#include <cstdint>
#include <string>

namespace platform::gl {

// Writes the bitmap's RGB (alpha dropped: screenshots are opaque) or RGBA; returns an empty
// string or what went wrong, naming the file.
std::string write_png(const std::string& path, const Bitmap& bitmap, bool keep_alpha = false);

// How the rows of a stored PNG are written: as they are, or each as its difference from the
// row above (which compresses a glyph atlas's shapes better; plain rows suit the pictures).
enum class PngRows { Plain, FromAbove };

// Writes 8-bit pixels (1 channel: grey, 4: RGBA) as a PNG whose image data is stored without
// compression, for a better compressor than stb's to pack afterwards (the web build's
// main/web/deflate_png.py; stb's filters and deflate give files twice the size). An empty string
// or what went wrong.
std::string write_png_stored(const std::string& path, int width, int height, int channels,
                             const std::uint8_t* pixels, PngRows rows);

// Reads a PNG as 8-bit RGBA (an empty bitmap and the error when it cannot).
Bitmap read_png(const std::string& path, std::string* error = nullptr);

} // namespace platform::gl
