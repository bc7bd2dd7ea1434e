// Raw image files: writing (bake_art) and reading (the renderer at its start).
#include "platform/backends/gl/raw_image.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform::gl {

namespace {

constexpr std::array<char, 4> magic{'Y', 'P', 'X', '1'};
constexpr std::size_t header_size = 4 + 5 * 4;
constexpr int largest_side = 16384;
// A limit besides the one on the sides, since 16384 x 16384 pixels of 4 channels would already
// take 1 GiB.
constexpr std::size_t largest_pixels = std::size_t{64} << 20; // bytes

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Lowest byte first, so 258 is stored as 2, 1, 0, 0 whatever the machine's own byte order.
void put_u32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

std::uint32_t get_u32(const std::uint8_t* at) {
    // Each byte is widened before its shift; as a plain int, a top byte of 128 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

RawImage fail(std::string* error, const std::string& why) {
    if (error != nullptr) {
        *error = why;
    }
    return {};
}

} // namespace

bool is_raw_image_path(const std::string& path) {
    // The size test keeps the subtraction from wrapping on short paths, and also means that a bare
    // ".px" does not count.
    return path.size() > 3 && path.compare(path.size() - 3, 3, ".px") == 0;
}

std::string write_raw_image(const std::string& path, int width, int height, int channels,
                            const std::uint8_t* pixels, RawRows rows) {
    if (width <= 0 || height <= 0 || width > largest_side || height > largest_side ||
        channels <= 0 || channels > 4 || pixels == nullptr) {
        return "nothing to write to " + path;
    }
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    // Blank rows at the foot are left out.
    std::size_t stored = static_cast<std::size_t>(height);
    // Goes up from the last row to the first one with a byte other than 0 in any channel. An image
    // of 100 rows with 30 blank ones at the foot stores 70; a wholly blank one stores none and is
    // just a header.
    while (stored > 0) {
        const std::uint8_t* row = pixels + stride * (stored - 1);
        bool blank = true;
        for (std::size_t x = 0; x < stride && blank; ++x) {
            blank = row[x] == 0;
        }
        if (!blank) {
            break;
        }
        --stored;
    }
    std::vector<std::uint8_t> out(header_size + stride * stored);
    std::memcpy(out.data(), magic.data(), magic.size());
    put_u32(out.data() + 4, static_cast<std::uint32_t>(width));
    put_u32(out.data() + 8, static_cast<std::uint32_t>(height));
    put_u32(out.data() + 12, static_cast<std::uint32_t>(channels));
    put_u32(out.data() + 16, static_cast<std::uint32_t>(stored));
    put_u32(out.data() + 20, rows == RawRows::FromAbove ? 1u : 0u);
    std::uint8_t* body = out.data() + header_size;
    for (std::size_t y = 0; y < stored; ++y) {
        const std::uint8_t* row = pixels + stride * y;
        for (std::size_t x = 0; x < stride; ++x) {
            // Differences are taken from the source pixels, not from the body, where the row above
            // may already be a difference itself.
            const bool from_above = rows == RawRows::FromAbove && y > 0;
            body[stride * y + x] =
                from_above ? static_cast<std::uint8_t>(row[x] - row[x - stride]) : row[x];
        }
    }
    const File file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file || std::fwrite(out.data(), 1, out.size(), file.get()) != out.size() ||
        std::fflush(file.get()) != 0) {
        return "cannot write the image " + path;
    }
    return {};
}

RawImage read_raw_image(const std::string& path, int channels, std::string* error) {
    const File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        return fail(error, "cannot open the image " + path);
    }
    std::array<std::uint8_t, header_size> header{};
    if (std::fread(header.data(), 1, header.size(), file.get()) != header.size() ||
        std::memcmp(header.data(), magic.data(), magic.size()) != 0) {
        return fail(error, path + " is not a raw image");
    }
    const std::uint32_t width = get_u32(header.data() + 4);
    const std::uint32_t height = get_u32(header.data() + 8);
    const std::uint32_t found_channels = get_u32(header.data() + 12);
    const std::uint32_t stored = get_u32(header.data() + 16);
    const std::uint32_t mode = get_u32(header.data() + 20);
    // All sizes are checked before memory is taken for them. Stored rows may not exceed the
    // height, or the read below would run past the end of the pixels.
    if (width == 0 || height == 0 || width > largest_side || height > largest_side ||
        stored > height || mode > 1 ||
        static_cast<std::size_t>(width) * height * found_channels > largest_pixels) {
        return fail(error, path + " is not a raw image");
    }
    // From here on the file's channel count equals the caller's, so either can serve for the
    // stride.
    if (found_channels != static_cast<std::uint32_t>(channels)) {
        return fail(error, path + " has " + std::to_string(found_channels) + " channels, not " +
                               std::to_string(channels));
    }
    RawImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.channels = channels;
    const std::size_t stride = static_cast<std::size_t>(width) * found_channels;
    // Sized for the full height, not just the stored rows, so the caller gets the image's whole
    // size back.
    image.pixels.assign(stride * height, 0); // the rows left out are blank
    const std::size_t body = stride * stored;
    if (std::fread(image.pixels.data(), 1, body, file.get()) != body) {
        return fail(error, path + " is cut short");
    }
    // The end of a file only shows when reading past it, so one more byte is asked for; getting
    // one means the file is longer than its header says.
    if (std::fgetc(file.get()) != EOF) {
        return fail(error, path + " runs on after its image");
    }
    if (mode == 1) {
        std::uint8_t* p = image.pixels.data();
        // Undoes the differences in place, from the second row down, since each row needs the one
        // above already restored. With a stride of 4, byte 4 adds byte 0, then byte 8 adds the
        // restored byte 4. Sums wrap modulo 256 as the writer's differences did. Stopping at the
        // stored rows keeps the blank ones blank; going on would repeat the last stored row down
        // to the foot.
        for (std::size_t at = stride; at < body; ++at) {
            p[at] = static_cast<std::uint8_t>(p[at] + p[at - stride]);
        }
    }
    return image;
}

} // namespace platform::gl
