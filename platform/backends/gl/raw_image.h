// Raw images: 8-bit pixels after a small header, as the browser's baked art is kept (.px files).
// A web server compresses them on the way as well as the PNG files were packed, and the page
// reads them at its start with next to no work, where decoding a PNG in WebAssembly took it some
// 10 ms. Rows may be stored as differences from the row above (better compressed where rows look
// alike), and blank rows at the foot are left out. Plain functions; no GL.
//
// The layout, little-endian: "YPX1", then five 32-bit numbers (width, height, channels, rows
// stored, 1 when rows are stored as differences from the row above or else 0), then the stored
// rows, top first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gl {

enum class RawRows { Plain, FromAbove };

// Whether a path names a raw image (it ends in .px).
bool is_raw_image_path(const std::string& path);

// Writes width x height pixels of `channels` bytes each; an empty string or what went wrong.
std::string write_raw_image(const std::string& path, int width, int height, int channels,
                            const std::uint8_t* pixels, RawRows rows);

struct RawImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels; // width * height * channels, top row first
};

// Reads a raw image whose pixels have `channels` bytes; an empty image and the reason in `error`
// when the file is missing, is not one, is cut short or runs on, or has other channels.
RawImage read_raw_image(const std::string& path, int channels, std::string* error = nullptr);

} // namespace platform::gl
