// The glyph atlas baked at build time: its image as a one-channel PNG and its table as text,
// written by bake_art and loaded at start in place of rendering those glyphs and reading the
// fonts. The table's lines after the header and the shelf position:
//   m FACE ASCENT DESCENT                        the face's metrics at base size
//   k FACE LEFT RIGHT KERNING                    a pair of baked code points that kerns
//   g FACE CODEPOINT U0 V0 U1 V1 X Y W H ADVANCE  a baked glyph
// Glyphs met later are placed after the baked ones, as before.
#include "platform/backends/gl/font_atlas.h"
#include "platform/backends/gl/png_file.h"
#include "platform/backends/gl/raw_image.h"
#include "platform/store/regular_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace platform::gl {

namespace {

constexpr const char* table_header = "yatzy-glyph-table 2";

// A decimal number as the table holds it ([sign] digits [. digits] [e [sign] digits], after any
// white space), as the nearest float; false, and `at` unmoved, when there is none. In place of
// strtof, whose long-double arithmetic is done in software in WebAssembly (some 5 ms of the
// browser's start for the table's few thousand numbers).
bool read_decimal(const char*& at, const char* end, float& out) {
    const char* p = at;
    const auto digit = [&](const char* q) { return q < end && *q >= '0' && *q <= '9'; };
    while (p < end && std::isspace(static_cast<unsigned char>(*p)) != 0) {
        ++p;
    }
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) {
        ++p;
    }
    std::uint64_t mantissa = 0;
    int kept = 0; // digits in the mantissa (at most 18: exact in a 64-bit integer and a double)
    int exponent = 0;
    bool any = false;
    for (; digit(p); ++p, any = true) {
        if (kept < 18) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
            kept += mantissa != 0 ? 1 : 0;
        } else {
            ++exponent;
        }
    }
    if (p < end && *p == '.') {
        for (++p; digit(p); ++p, any = true) {
            if (kept < 18) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
                kept += mantissa != 0 ? 1 : 0;
                --exponent;
            }
        }
    }
    if (!any) {
        return false;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool down = q < end && *q == '-';
        if (q < end && (*q == '-' || *q == '+')) {
            ++q;
        }
        if (digit(q)) {
            int e = 0;
            for (; digit(q); ++q) {
                e = std::min(e * 10 + (*q - '0'), 100000);
            }
            exponent += down ? -e : e;
            p = q;
        }
    }
    // Powers of ten up to 1e22 are exact in a double: one rounding per step.
    static constexpr double tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double v = static_cast<double>(mantissa);
    for (; v != 0.0 && exponent < -22; exponent += 22) {
        v /= 1e22;
    }
    for (; v != 0.0 && exponent > 22; exponent -= 22) {
        v *= 1e22;
    }
    v = exponent < 0 ? v / tens[-exponent] : v * tens[exponent];
    out = static_cast<float>(negative ? -v : v);
    at = p;
    return true;
}

} // namespace

std::string FontAtlas::save_baked(const std::string& image_path,
                                  const std::string& table_path) const {
    if (is_raw_image_path(image_path)) {
        if (std::string e = write_raw_image(image_path, atlas_size, atlas_size * pages_, 1,
                                            pixels_.data(), RawRows::FromAbove);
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
    std::vector<std::uint32_t> codepoints[2];
    for (const auto& [key, g] : glyphs_) {
        codepoints[key.first].push_back(key.second);
    }
    for (int face = 0; face < 2; ++face) {
        const auto f = static_cast<FontFace>(face);
        std::snprintf(line, sizeof line, "m %d %.9g %.9g\n", face, ascent(f), descent(f));
        out << line;
        for (const std::uint32_t left : codepoints[face]) {
            for (const std::uint32_t right : codepoints[face]) {
                if (const float k = kerning(f, left, right); k != 0.0f) {
                    std::snprintf(line, sizeof line, "k %d %u %u %.9g\n", face, left, right, k);
                    out << line;
                }
            }
        }
    }
    for (const auto& [key, g] : glyphs_) {
        std::snprintf(line, sizeof line, "g %d %u %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n",
                      key.first, key.second, g.uv_min.x, g.uv_min.y, g.uv_max.x, g.uv_max.y,
                      g.offset.x, g.offset.y, g.size.x, g.size.y, g.advance);
        out << line;
    }
    out.flush();
    return out ? std::string() : "cannot write " + table_path;
}

bool FontAtlas::read_baked_image(const std::string& image_path, int& pages) {
    if (is_raw_image_path(image_path)) {
        RawImage raw = read_raw_image(image_path, 1);
        // Whole pages, no more than the atlas may hold.
        if (raw.width != atlas_size || raw.height < atlas_size || raw.height % atlas_size != 0 ||
            raw.height / atlas_size > max_pages_) {
            return false;
        }
        pixels_ = std::move(raw.pixels);
        pages = raw.height / atlas_size;
        return true;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* image = stbi_load(image_path.c_str(), &w, &h, &channels, 1);
    // Whole pages, no more than the atlas may hold.
    if (image == nullptr || w != atlas_size || h < atlas_size || h % atlas_size != 0 ||
        h / atlas_size > max_pages_) {
        stbi_image_free(image);
        return false;
    }
    pixels_.assign(image, image + static_cast<std::size_t>(atlas_size) * h);
    stbi_image_free(image);
    pages = h / atlas_size;
    return true;
}

std::string FontAtlas::load_baked(const std::string& image_path, const std::string& table_path) {
    std::string text;
    if (const std::string why = read_asset(table_path, text); !why.empty()) {
        return "cannot open " + table_path + " (" + why + ")";
    }
    // Parsed with the C library's integer reader and read_decimal: the streams' own took some
    // 25 ms for the table in the browser, on the way to the first frame.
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
        float v = 0.0f;
        ok = read_decimal(at, end, v) && ok;
        return v;
    };
    auto at_end = [&] {
        while (at < end && std::isspace(static_cast<unsigned char>(*at)) != 0) {
            ++at;
        }
        return at == end;
    };
    auto code_point = [&] {
        const long v = integer();
        ok = ok && v >= 0 && v <= 0x10FFFF;
        return static_cast<std::uint32_t>(ok ? v : 0);
    };
    const int shelf_x = static_cast<int>(integer());
    const int shelf_y = static_cast<int>(integer());
    const int shelf_h = static_cast<int>(integer());
    if (!ok) {
        return table_path + " is not a glyph table";
    }
    std::map<std::pair<int, std::uint32_t>, Glyph> table;
    std::optional<Metrics> metrics[2];
    std::unordered_map<std::uint64_t, float> kerning[2];
    while (!at_end()) {
        const char tag = *at++;
        const long face_read = integer();
        if (!ok || face_read < 0 || face_read > 1) {
            return table_path + " is not a glyph table";
        }
        const int face = static_cast<int>(face_read);
        if (tag == 'g') {
            const std::uint32_t cp = code_point();
            Glyph g;
            for (float* field : {&g.uv_min.x, &g.uv_min.y, &g.uv_max.x, &g.uv_max.y, &g.offset.x,
                                 &g.offset.y, &g.size.x, &g.size.y, &g.advance}) {
                *field = real();
            }
            if (ok) {
                table[{face, cp}] = g;
            }
        } else if (tag == 'k') {
            const std::uint32_t left = code_point();
            const std::uint32_t right = code_point();
            const float k = real();
            if (ok) {
                kerning[face][pair_key(left, right)] = k;
            }
        } else if (tag == 'm') {
            Metrics m;
            m.ascent = real();
            m.descent = real();
            if (ok) {
                metrics[face] = m;
            }
        } else {
            ok = false;
        }
        if (!ok) {
            return table_path + " is not a glyph table";
        }
    }
    if (!metrics[0] || !metrics[1]) {
        return table_path + " is not a glyph table";
    }
    int pages = 0;
    if (!read_baked_image(image_path, pages)) {
        return "cannot read the glyph atlas " + image_path;
    }
    pages_ = pages;
    baked_image_ = image_path;
    released_ = false;
    may_release_ = true;
    full_ = false;
    full_reported_ = false;
    // Glyphs met later are rendered anew (the baked table knows code points, not the fonts'
    // glyph indexes); the baked ones keep their places.
    rendered_.clear();
    for (int face = 0; face < 2; ++face) {
        baked_metrics_[face] = metrics[face];
        baked_kerning_[face] = std::move(kerning[face]);
        baked_codepoints_[face].clear();
    }
    for (const auto& [key, glyph] : table) {
        baked_codepoints_[key.first].insert(key.second);
    }
    glyphs_ = std::move(table);
    shelf_x_ = shelf_x;
    shelf_y_ = shelf_y;
    shelf_h_ = shelf_h;
    ++version_;
    return {};
}

} // namespace platform::gl
