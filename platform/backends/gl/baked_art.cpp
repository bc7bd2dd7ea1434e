// Baking the pictures: mipmap levels made on the processor once, packed into one PNG per picture.
#include "platform/backends/gl/baked_art.h"

#include "platform/backends/gl/font_atlas.h"
#include "platform/backends/gl/png_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace platform::gl {

// Each level halves both sides, rounding down and never below 1, until a 1x1 level ends the list:
// 5x3 gives 5x3, 2x1, 1x1. Colours are averaged as they are stored, with each channel treated
// alike. A 1x1 bitmap comes back as the only level.
std::vector<Bitmap> mip_levels(Bitmap top) {
    std::vector<Bitmap> levels;
    levels.push_back(std::move(top));
    while (levels.back().width > 1 || levels.back().height > 1) {
        // Refers to an element of the vector, so it holds only until the push_back at the end of
        // the pass, which may move the elements.
        const Bitmap& above = levels.back();
        Bitmap next;
        next.width = std::max(above.width / 2, 1);
        next.height = std::max(above.height / 2, 1);
        next.rgba.resize(static_cast<std::size_t>(next.width) * next.height * 4);
        // Row by row through pointers: the browser makes the first screen's levels at its start.
        for (int y = 0; y < next.height; ++y) {
            // The clamps here and on the columns matter once a side is down to 1: both samples
            // then come from the same row or column. On an odd side above 1 the last row or column
            // is left out, so a width of 5 averages columns 0-1 and 2-3.
            const std::uint8_t* top_row = above.pixel(0, std::min(y * 2, above.height - 1));
            const std::uint8_t* bottom_row = above.pixel(0, std::min(y * 2 + 1, above.height - 1));
            std::uint8_t* out = next.rgba.data() + static_cast<std::size_t>(y) * next.width * 4;
            for (int x = 0; x < next.width; ++x) {
                const std::size_t left =
                    static_cast<std::size_t>(std::min(x * 2, above.width - 1)) * 4;
                const std::size_t right =
                    static_cast<std::size_t>(std::min(x * 2 + 1, above.width - 1)) * 4;
                for (std::size_t c = 0; c < 4; ++c) {
                    const int sum = top_row[left + c] + top_row[right + c] + bottom_row[left + c] +
                                    bottom_row[right + c];
                    // Adding 2 rounds to nearest: a sum of 42 gives 11, where plain division gives
                    // 10. The largest sum, 1020, gives 255, so the cast loses nothing.
                    out[static_cast<std::size_t>(x) * 4 + c] =
                        static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
        }
        levels.push_back(std::move(next));
    }
    return levels;
}

namespace {

// Copies a w x h block of pixels from one bitmap to another.
void copy_block(const Bitmap& from, int from_x, int from_y, Bitmap& to, int to_x, int to_y, int w,
                int h) {
    // Nothing is clipped here: the block must lie inside both bitmaps, and they must be different
    // ones, since memcpy allows no overlap.
    for (int y = 0; y < h; ++y) {
        std::memcpy(to.rgba.data() + (static_cast<std::size_t>(to_y + y) * to.width + to_x) * 4,
                    from.pixel(from_x, from_y + y), static_cast<std::size_t>(w) * 4);
    }
}

// Where each level sits in the packed bitmap, and the packed size.
struct Layout {
    // The top left corner (x, y) of each level, largest first.
    std::vector<std::pair<int, int>> at;
    int width = 0;
    int height = 0;
};

// The first level sits at the left and the others are stacked downwards in a column beside it. For
// 8x4 they are at (0,0), (8,0), (8,2) and (8,3), and the packed size is 12x4. Packing and
// unpacking both take their positions from here, so a change makes pictures already baked
// unreadable or wrongly cut.
Layout layout_for(int width, int height) {
    Layout l;
    l.at.emplace_back(0, 0);
    int w = width;
    int h = height;
    int y = 0;
    int right = 0;
    while (w > 1 || h > 1) {
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        l.at.emplace_back(width, y);
        y += h;
        right = std::max(right, w);
    }
    l.width = width + right;
    // The column can be taller than the picture: 8x1 has three levels of height 1 beside it, so
    // the packed height is 3.
    l.height = std::max(height, y);
    return l;
}

} // namespace

// Positions follow from the first level's size alone, so the others must have the sizes mip_levels
// gives them.
Bitmap pack_levels(const std::vector<Bitmap>& levels) {
    if (levels.empty()) {
        return {};
    }
    const Layout l = layout_for(levels[0].width, levels[0].height);
    Bitmap packed;
    packed.width = l.width;
    packed.height = l.height;
    // Zeroed because the levels do not fill the whole rectangle; the gaps stay transparent black.
    packed.rgba.assign(static_cast<std::size_t>(l.width) * l.height * 4, 0);
    for (std::size_t i = 0; i < levels.size() && i < l.at.size(); ++i) {
        copy_block(levels[i], 0, 0, packed, l.at[i].first, l.at[i].second, levels[i].width,
                   levels[i].height);
    }
    return packed;
}

std::vector<Bitmap> unpack_levels(const Bitmap& packed, int width, int height) {
    const Layout l = layout_for(width, height);
    // The picture's size is not stored separately, so a mismatch with the expected layout is the
    // sign of a file baked for another size. The result is then empty.
    if (packed.width != l.width || packed.height != l.height) {
        return {};
    }
    std::vector<Bitmap> levels;
    int w = width;
    int h = height;
    for (const auto& [x, y] : l.at) {
        Bitmap level;
        level.width = w;
        level.height = h;
        level.rgba.resize(static_cast<std::size_t>(w) * h * 4);
        copy_block(packed, x, y, level, 0, 0, w, h);
        levels.push_back(std::move(level));
        // Must halve exactly as layout_for does, or the blocks cut out would not match their
        // positions.
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    return levels;
}

std::string baked_picture_path(const std::string& dir, const std::string& name) {
    return dir + "/" + name + ".png";
}

std::string baked_atlas_path(const std::string& dir) {
    return dir + "/glyphs.png";
}

std::string baked_glyphs_path(const std::string& dir) {
    return dir + "/glyphs.txt";
}

std::string page_atlas_path(const std::string& dir) {
    return dir + "/glyphs.px";
}

namespace {

bool file_exists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

} // namespace

// The raw atlas wins when it can be opened. The PNG path is returned without a check, so the
// caller may still find no file there.
std::string find_baked_atlas(const std::string& dir) {
    const std::string raw = page_atlas_path(dir);
    return file_exists(raw) ? raw : baked_atlas_path(dir);
}

bool has_baked_picture(const std::string& dir, const std::string& name) {
    return file_exists(baked_picture_path(dir, name));
}

std::string bake_pictures(const std::string& dir, const ArtLibrary& art) {
    return bake_pictures(dir, art, art.picture_names());
}

// Stops at the first unknown name or failed write and returns the reason; pictures written before
// that stay on disk. An empty result means all were written.
std::string bake_pictures(const std::string& dir, const ArtLibrary& art,
                          const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const PictureSource* source = art.picture(name);
        if (source == nullptr) {
            return "no picture named \"" + name + "\"";
        }
        const Bitmap packed = pack_levels(mip_levels(source->draw()));
        if (std::string e = write_png(baked_picture_path(dir, name), packed, true); !e.empty()) {
            return e;
        }
    }
    return {};
}

// Writes the first level alone, to the same paths as bake_pictures, so in one directory the later
// bake replaces the earlier. load_baked_picture accepts either form.
std::string bake_page_pictures(const std::string& dir, const ArtLibrary& art,
                               const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const PictureSource* source = art.picture(name);
        if (source == nullptr) {
            return "no picture named \"" + name + "\"";
        }
        const Bitmap top = source->draw();
        if (std::string e = write_png_stored(baked_picture_path(dir, name), top.width, top.height,
                                             4, top.rgba.data(), PngRows::Plain);
            !e.empty()) {
            return e;
        }
    }
    return {};
}

std::vector<Bitmap> load_baked_picture(const std::string& dir, const std::string& name,
                                       const PictureSource& source, std::string* error) {
    const std::string path = baked_picture_path(dir, name);
    const Bitmap packed = read_png(path, error);
    if (packed.empty()) {
        return {};
    }
    // Size tells the two forms apart: any picture larger than 1x1 gets wider when its levels are
    // packed (8x4 becomes 12x4), and a 1x1 picture has only one level either way.
    if (packed.width == source.width && packed.height == source.height) {
        return mip_levels(packed); // the first level alone: the others are made from it
    }
    std::vector<Bitmap> levels = unpack_levels(packed, source.width, source.height);
    if (levels.empty() && error != nullptr) {
        *error = path + " is not the size of the picture";
    }
    return levels;
}

namespace {

// The code point of the escape \uXXXX or \UXXXXXXXX at text[at] (as the sources and JSON write
// characters), with the number of bytes it takes; 0 when there is none there.
std::uint32_t escaped_at(const std::string& text, std::size_t at, std::size_t& length) {
    if (at + 1 >= text.size() || text[at] != '\\' || (text[at + 1] != 'u' && text[at + 1] != 'U')) {
        return 0;
    }
    const std::size_t digits = text[at + 1] == 'u' ? 4 : 8;
    if (at + 2 + digits > text.size()) {
        return 0;
    }
    std::uint32_t cp = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[at + 2 + i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return 0;
        }
        cp = cp * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                      ? c - '0'
                                                      : std::tolower(c) - 'a' + 10);
    }
    // Set only on success, so a caller starting from 0 can tell an escape for code point 0 from no
    // escape.
    length = 2 + digits;
    return cp;
}

// The characters written as escapes: a JSON pair of surrogates makes one.
void add_escaped(const std::string& text, std::set<std::uint32_t>& seen) {
    for (std::size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 1)) {
        std::size_t length = 0;
        std::uint32_t cp = escaped_at(text, at, length);
        if (cp >= 0xD800 && cp < 0xDC00) {
            std::size_t low_length = 0;
            const std::uint32_t low = escaped_at(text, at + length, low_length);
            if (low < 0xDC00 || low >= 0xE000) {
                // Without skipping ahead, so an escape right after the lone surrogate is still
                // examined by itself.
                continue; // a lone surrogate is no character
            }
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            length += low_length;
        }
        if (cp >= 0xA0 && cp <= 0x10FFFF && (cp < 0xDC00 || cp >= 0xE000)) {
            seen.insert(cp);
        }
        if (length > 0) {
            // The loop's search starts at at + 1, hence the 1 taken off: it resumes just past the
            // escape.
            at += length - 1;
        }
    }
}

} // namespace

// Printable ASCII is included whatever the files hold. The set makes the result ascending and free
// of duplicates.
std::vector<std::uint32_t> code_points_in(const std::vector<std::string>& files) {
    std::set<std::uint32_t> seen;
    for (std::uint32_t cp = 32; cp < 127; ++cp) {
        seen.insert(cp);
    }
    for (const std::string& file : files) {
        // A file that cannot be opened reads as empty text and adds nothing; no error is reported.
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        for (std::uint32_t cp : decode_utf8(text)) {
            // Leaves out control characters and U+FFFD, the replacement character.
            if (cp >= 0xA0 && cp != 0xFFFD) {
                seen.insert(cp);
            }
        }
        add_escaped(text, seen);
    }
    return {seen.begin(), seen.end()};
}

} // namespace platform::gl
