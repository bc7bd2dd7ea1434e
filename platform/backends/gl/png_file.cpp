// PNG writing and reading.
#include "platform/backends/gl/png_file.h"

#include "platform/store/crc32.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <vector>

namespace platform::gl {

namespace {

// Highest byte first, the order PNG and zlib use: 258 goes out as 0, 0, 1, 2. The raw image files
// use the opposite order.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// The length counts the body alone, while the checksum covers the type and the body but not the
// length. That is why start is taken after the length is written. The type must have at least four
// characters, as exactly four are copied.
void put_chunk(std::vector<std::uint8_t>& out, const char* type,
               const std::vector<std::uint8_t>& body) {
    put_u32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put_u32(out, crc32(std::span<const std::uint8_t>(out).subspan(start)));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> zlib_stored(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out{0x78, 0x01};
    // The most a stored block can hold, since its length field has 16 bits.
    constexpr std::size_t block = 65535;
    std::size_t at = 0;
    // The test comes last so that empty data still yields one final block. 70000 bytes make a
    // block of 65535 and then a last one of 4465.
    do {
        const std::size_t n = std::min(block, data.size() - at);
        const bool last = at + n == data.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(n & 0xff));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length is repeated with its bits inverted, low byte first like the length itself; a
        // decoder rejects the block if the two disagree.
        out.push_back(static_cast<std::uint8_t>(~n & 0xff));
        out.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xff));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < data.size());
    // The Adler-32 checksum that ends a zlib stream, taken over the data without the block
    // headers. Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put_u32(out, (b << 16) | a);
    return out;
}

} // namespace

std::string write_png_stored(const std::string& path, int width, int height, int channels,
                             const std::uint8_t* pixels, PngRows rows) {
    if (width <= 0 || height <= 0 || (channels != 1 && channels != 4) || pixels == nullptr) {
        return "nothing to write to " + path;
    }
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    std::vector<std::uint8_t> lines;
    lines.reserve((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + stride * y;
        // The top row has no row above it to subtract, so it is stored plain in either mode.
        const bool from_above = rows == PngRows::FromAbove && y > 0;
        lines.push_back(from_above ? 2 : 0); // the row's filter: none, or "up"
        for (std::size_t x = 0; x < stride; ++x) {
            // The difference wraps modulo 256: 5 under a 10 is stored as 251, and a decoder's 251
            // + 10 wraps back to 5.
            lines.push_back(from_above ? static_cast<std::uint8_t>(row[x] - row[x - stride])
                                       : row[x]);
        }
    }
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 0 (grey) or 6 (RGBA), then the standard compression and filter
    // methods and no interlacing. Only these two colour types are handled, hence the channel check
    // at the top.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(channels == 1 ? 0 : 6), 0, 0, 0});
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", zlib_stored(lines));
    put_chunk(png, "IEND", {});
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                               &std::fclose);
    // The flush brings out errors of buffered writes here, because the result of fclose is lost
    // when the pointer closes the file.
    if (!file || std::fwrite(png.data(), 1, png.size(), file.get()) != png.size() ||
        std::fflush(file.get()) != 0) {
        return "cannot write the PNG file " + path;
    }
    return {};
}

std::string write_png(const std::string& path, const Bitmap& bitmap, bool keep_alpha) {
    if (bitmap.empty()) {
        return "nothing to write to " + path;
    }
    const int channels = keep_alpha ? 4 : 3;
    std::vector<std::uint8_t> data;
    data.reserve(static_cast<std::size_t>(bitmap.width) * bitmap.height * channels);
    // Takes the first three or four bytes of each RGBA pixel; the bound leaves out an incomplete
    // pixel at the end.
    for (std::size_t i = 0; i + 3 < bitmap.rgba.size(); i += 4) {
        for (int k = 0; k < channels; ++k) {
            data.push_back(bitmap.rgba[i + static_cast<std::size_t>(k)]);
        }
    }
    const int ok = stbi_write_png(path.c_str(), bitmap.width, bitmap.height, channels, data.data(),
                                  bitmap.width * channels);
    return ok != 0 ? std::string() : "cannot write the PNG file " + path;
}

Bitmap read_png(const std::string& path, std::string* error) {
    int w = 0;
    int h = 0;
    int n = 0;
    // The 4 makes stb_image convert to RGBA whatever the file holds; n receives the file's own
    // channel count and is not used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (data == nullptr) {
        if (error != nullptr) {
            *error = "cannot read the PNG file " + path;
        }
        return {};
    }
    Bitmap b;
    b.width = w;
    b.height = h;
    b.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return b;
}

} // namespace platform::gl
