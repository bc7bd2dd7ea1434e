// The glyph atlas baked at build time: its image as a one-channel PNG and its glyph table as
// text, written by bake_art and loaded at start in place of rendering those glyphs. Glyphs met
// later are placed after the baked ones, as before.
#include "platform/backends/gl/font_atlas.h"
#include "platform/backends/gl/png_file.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace platform::gl {

namespace {
constexpr const char* table_header = "yatzy-glyph-table 1";
} // namespace

std::string FontAtlas::save_baked(const std::string& image_path, const std::string& table_path,
                                  bool stored) const {
    if (stored) {
        if (std::string e = write_png_stored(image_path, atlas_size, atlas_size * pages_, 1,
                                             pixels_.data(), PngRows::FromAbove);
            !e.empty()) {
            return e;
        }
    } else if (stbi_write_png(image_path.c_str(), atlas_size, atlas_size * pages_, 1,
                              pixels_.data(), atlas_size) == 0) {
        return "cannot write " + image_path;
    }
    std::ofstream out(table_path, std::ios::binary | std::ios::trunc);
    out << table_header << '\n' << shelf_x_ << ' ' << shelf_y_ << ' ' << shelf_h_ << '\n';
    char line[256];
    for (const auto& [key, g] : glyphs_) {
        std::snprintf(line, sizeof line, "%d %u %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n",
                      key.first, key.second, g.uv_min.x, g.uv_min.y, g.uv_max.x, g.uv_max.y,
                      g.offset.x, g.offset.y, g.size.x, g.size.y, g.advance);
        out << line;
    }
    out.flush();
    return out ? std::string() : "cannot write " + table_path;
}

std::string FontAtlas::load_baked(const std::string& image_path, const std::string& table_path) {
    std::ifstream in(table_path, std::ios::binary);
    if (!in) {
        return "cannot open " + table_path;
    }
    std::stringstream whole;
    whole << in.rdbuf(); // one read
    const std::string text = whole.str();
    // Parsed with the C library's number readers: the streams' own took some 25 ms for the
    // table in the browser, on the way to the first frame.
    const char* at = text.c_str();
    const char* const end = at + text.size();
    const std::size_t line_end = text.find('\n');
    if (line_end == std::string::npos || text.compare(0, line_end, table_header) != 0) {
        return table_path + " is not a glyph table";
    }
    at += line_end + 1;
    bool ok = true;
    auto integer = [&] {
        char* stop = nullptr;
        const long v = std::strtol(at, &stop, 10);
        ok = ok && stop != at;
        at = stop;
        return v;
    };
    auto real = [&] {
        char* stop = nullptr;
        const float v = std::strtof(at, &stop);
        ok = ok && stop != at;
        at = stop;
        return v;
    };
    auto at_end = [&] {
        while (at < end && std::isspace(static_cast<unsigned char>(*at)) != 0) {
            ++at;
        }
        return at == end;
    };
    const int shelf_x = static_cast<int>(integer());
    const int shelf_y = static_cast<int>(integer());
    const int shelf_h = static_cast<int>(integer());
    if (!ok) {
        return table_path + " is not a glyph table";
    }
    std::map<std::pair<int, std::uint32_t>, Glyph> table;
    while (!at_end()) {
        const long face = integer();
        const long cp = integer();
        Glyph g;
        for (float* field : {&g.uv_min.x, &g.uv_min.y, &g.uv_max.x, &g.uv_max.y, &g.offset.x,
                             &g.offset.y, &g.size.x, &g.size.y, &g.advance}) {
            *field = real();
        }
        if (!ok) {
            return table_path + " is not a glyph table";
        }
        if (face < 0 || face > 1) {
            return table_path + " names an unknown face";
        }
        if (cp < 0 || cp > 0x10FFFF) {
            return table_path + " is not a glyph table";
        }
        table[{static_cast<int>(face), static_cast<std::uint32_t>(cp)}] = g;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* image = stbi_load(image_path.c_str(), &w, &h, &channels, 1);
    // Whole pages, no more than the atlas may hold.
    if (image == nullptr || w != atlas_size || h < atlas_size || h % atlas_size != 0 ||
        h / atlas_size > max_pages_) {
        stbi_image_free(image);
        return "cannot read the glyph atlas " + image_path;
    }
    pixels_.assign(image, image + static_cast<std::size_t>(atlas_size) * h);
    stbi_image_free(image);
    pages_ = h / atlas_size;
    full_ = false;
    full_reported_ = false;
    // Glyphs met later are rendered anew (the baked table knows code points, not the fonts'
    // glyph indexes); the baked ones keep their places.
    rendered_.clear();
    glyphs_ = std::move(table);
    shelf_x_ = shelf_x;
    shelf_y_ = shelf_y;
    shelf_h_ = shelf_h;
    ++version_;
    return {};
}

} // namespace platform::gl
