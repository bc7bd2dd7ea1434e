// Glyph rendering with stb_truetype into a shelf-packed atlas.
#include "platform/backends/gl/font_atlas.h"

#include "platform/store/regular_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stb/stb_truetype.h>

namespace platform::gl {

// Turns code points into signed-distance bitmaps packed in one growing image, and answers for
// metrics and kerning. glyph() looks in glyphs_ by code point, then in rendered_ by the font's own
// glyph index, and renders a bitmap when both miss. Metrics and kerning try the baked tables
// first; what these lack goes through font(), which reads a named file on first need, even from
// const methods. After release_pixels() the image is empty, so restore_pixels() must rebuild it
// before a new bitmap is placed.
struct FontAtlas::Font {
    // info points into these bytes, so they must stay put and live as long as it does.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f; // font units to pixels at base_line_height
    float ascent = 0.0f;
    float descent = 0.0f;
};

FontAtlas::FontAtlas()
    : pixels_(static_cast<std::size_t>(atlas_size) * atlas_size, 0) {}

FontAtlas::~FontAtlas() = default;

std::string FontAtlas::load(FontFace face, const std::string& path) {
    files_[static_cast<int>(face)].clear();
    return read_font(path, fonts_[static_cast<int>(face)]);
}

std::string FontAtlas::set_file(FontFace face, const std::string& path, bool arrives_later) {
    if (!arrives_later) {
        // Opened just to report a wrong path at once; the reading waits for font(). A failure
        // returns before the face's current font or file is touched.
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            return "cannot open the font file " + path;
        }
        std::fclose(file);
    }
    fonts_[static_cast<int>(face)].reset();
    files_[static_cast<int>(face)] = path;
    awaited_[static_cast<int>(face)] = arrives_later;
    return {};
}

std::string FontAtlas::read_font(const std::string& path, std::unique_ptr<Font>& out) {
    // The whole file in one read, without the streams (whose code the browser's page would
    // otherwise carry for this alone).
    std::string bytes;
    if (std::string e = read_asset(path, bytes); !e.empty()) {
        return e == "missing" ? "cannot open the font file " + path
                              : "cannot read the font file " + path + " (" + e + ")";
    }
    auto f = std::make_unique<Font>();
    f->data.assign(bytes.begin(), bytes.end());
    // An empty file has no header for stb_truetype to look at, so it takes the failure path
    // directly.
    const int offset = f->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info, f->data.data(), offset)) {
        return "the font file " + path + " is not a TrueType font";
    }
    // The scale makes ascent minus descent 48 pixels: with 1900 and -500 font units it is 48 /
    // 2400 = 0.02, giving an ascent of 38 and a descent of -10.
    f->scale = stbtt_ScaleForPixelHeight(&f->info, base_line_height);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
    f->ascent = static_cast<float>(ascent) * f->scale;
    f->descent = static_cast<float>(descent) * f->scale;
    out = std::move(f);
    return {};
}

bool FontAtlas::has(FontFace face) const {
    const int i = static_cast<int>(face);
    return fonts_[i] != nullptr || !files_[i].empty();
}

void FontAtlas::files_arrived() {
    if (awaited_[0] || awaited_[1]) {
        awaited_[0] = false;
        awaited_[1] = false;
        ++arrivals_;
    }
}

// Follows the order of font(): the face itself, then the regular one. A bold face with its own
// font, read or ready to read, ends the search, so an awaited regular file does not matter to it.
bool FontAtlas::awaiting(FontFace face) const {
    for (const int i : {static_cast<int>(face), 0}) {
        if (awaited_[i]) {
            return true;
        }
        if (fonts_[i] != nullptr || !files_[i].empty()) {
            return false;
        }
    }
    return false;
}

FontAtlas::Font* FontAtlas::font(FontFace face) const {
    for (const int i : {static_cast<int>(face), 0}) {
        if (!files_[i].empty()) {
            if (awaited_[i]) {
                return nullptr; // not there yet; no other face stands in for it meanwhile
            }
            const std::string path = std::move(files_[i]);
            // A moved-from string may hold anything, and an empty one is what marks the file as
            // read.
            files_[i].clear(); // read once, also when it fails
            // The read happens even while an earlier error is pending; the first message is kept
            // until take_load_error() collects it.
            if (std::string e = read_font(path, fonts_[i]); !e.empty() && load_error_.empty()) {
                load_error_ = e;
            }
        }
        // A missing bold face falls back to the regular one.
        if (fonts_[i] != nullptr) {
            return fonts_[i].get();
        }
    }
    return nullptr;
}

float FontAtlas::ascent(FontFace face) const {
    if (const auto& m = baked_metrics_[static_cast<int>(face)]) {
        return m->ascent;
    }
    const Font* f = font(face);
    return f != nullptr ? f->ascent : base_line_height * 0.8f;
}

float FontAtlas::descent(FontFace face) const {
    if (const auto& m = baked_metrics_[static_cast<int>(face)]) {
        return m->descent;
    }
    const Font* f = font(face);
    return f != nullptr ? f->descent : -base_line_height * 0.2f;
}

// When both characters are baked, a pair absent from the kerning table is known to have none, and
// the font file need not be opened for it.
bool FontAtlas::baked_pair(int face, std::uint32_t left, std::uint32_t right) const {
    const auto& baked = baked_codepoints_[face];
    return baked.count(left) != 0 && baked.count(right) != 0;
}

bool FontAtlas::take_full_report() {
    if (!full_ || full_reported_) {
        return false;
    }
    full_reported_ = true;
    return true;
}

bool FontAtlas::place(int w, int h, int& x, int& y) {
    if (w + 2 > atlas_size || h + 2 > atlas_size) {
        return false;
    }
    // With the cursor at 1000, a width of 30 needs 1031 columns and opens a new shelf below the
    // tallest bitmap of this one, one pixel apart.
    if (shelf_x_ + w + 1 > atlas_size) {
        shelf_x_ = 1;
        shelf_y_ += shelf_h_ + 1;
        shelf_h_ = 0;
    }
    // A bitmap may cross from one page into the next, since the pages are contiguous rows of one
    // image: at row 1000 a height of 40 needs 1041 rows, hence a second page.
    while (shelf_y_ + h + 1 > pages_ * atlas_size) {
        if (pages_ >= max_pages_) {
            return false;
        }
        ++pages_; // another page below the others; what is placed keeps its pixels
        pixels_.resize(static_cast<std::size_t>(atlas_size) * atlas_size * pages_, 0);
    }
    x = shelf_x_;
    y = shelf_y_;
    shelf_x_ += w + 1;
    shelf_h_ = std::max(shelf_h_, h);
    return true;
}

const FontAtlas::Glyph& FontAtlas::glyph(FontFace face, std::uint32_t codepoint) {
    const auto key = std::make_pair(static_cast<int>(face), codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second;
    }
    Font* f = font(face);
    if (f == nullptr) {
        if (awaiting(face)) {
            return not_yet_; // not kept: made once the font is there
        }
        return glyphs_.emplace(key, Glyph{}).first->second;
    }
    // Rendered once per glyph of the font: every code point it lacks maps to glyph 0, the box.
    const int index = stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint));
    // A bold face that fell back shares the regular font's key, so both use one bitmap.
    const auto rendered_key = std::make_pair(f == fonts_[0].get() ? 0 : 1, index);
    if (auto it = rendered_.find(rendered_key); it != rendered_.end()) {
        return glyphs_.emplace(key, it->second).first->second;
    }
    Glyph g;
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&f->info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * f->scale;
    // place() and the copying below need the full image, so a released one is rebuilt first. The
    // advance is already set, so a blank glyph still takes its width in the line.
    if (!full_ && released_ && !restore_pixels()) {
        full_ = true; // the baked image is gone: what is drawn keeps, new glyphs are blank
    }
    if (full_) {
        return glyphs_.emplace(key, g).first->second; // blank: no room for its bitmap
    }
    int w = 0;
    int h = 0;
    int xoff = 0;
    int yoff = 0;
    // The outline has the value 128 and each pixel of distance changes it by 128 / 6, about 21.3,
    // so it falls to 0 at 6 pixels outside, the edge of the padding.
    unsigned char* sdf = stbtt_GetGlyphSDF(&f->info, f->scale, index, sdf_padding, 128,
                                           128.0f / sdf_padding, &w, &h, &xoff, &yoff);
    int x = 0;
    int y = 0;
    bool placed = true;
    if (sdf != nullptr && w > 0 && h > 0) {
        if (place(w, h, x, y)) {
            for (int row = 0; row < h; ++row) {
                std::memcpy(&pixels_[static_cast<std::size_t>(y + row) * atlas_size + x],
                            sdf + static_cast<std::size_t>(row) * w, static_cast<std::size_t>(w));
            }
            ++version_;
            g.uv_min = Vec2(x, y) / static_cast<float>(atlas_size);
            g.uv_max = Vec2(x + w, y + h) / static_cast<float>(atlas_size);
            g.offset = Vec2(xoff, yoff);
            g.size = Vec2(w, h);
        } else {
            full_ = true;
            placed = false;
        }
    }
    if (sdf != nullptr) {
        stbtt_FreeSDF(sdf, nullptr);
    }
    // A glyph without a bitmap, such as a space, counts as placed and is shared too; one that
    // found no room is kept by code point alone.
    if (placed) {
        rendered_.emplace(rendered_key, g);
    }
    return glyphs_.emplace(key, g).first->second;
}

void FontAtlas::release_pixels() {
    if (baked_image_.empty() || released_ || !may_release_) {
        return;
    }
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    released_ = true;
    may_release_ = false;
}

void FontAtlas::render_into_pixels(const Font& font, int index, int x, int y, int w, int h) {
    int sw = 0;
    int sh = 0;
    int xoff = 0;
    int yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&font.info, font.scale, index, sdf_padding, 128,
                                           128.0f / sdf_padding, &sw, &sh, &xoff, &yoff);
    // The slot was sized for the earlier rendering, so a bitmap of another size is not copied,
    // lest it overwrite its neighbours.
    if (sdf != nullptr && sw == w && sh == h) {
        for (int row = 0; row < h; ++row) {
            std::memcpy(&pixels_[static_cast<std::size_t>(y + row) * atlas_size + x],
                        sdf + static_cast<std::size_t>(row) * w, static_cast<std::size_t>(w));
        }
    }
    if (sdf != nullptr) {
        stbtt_FreeSDF(sdf, nullptr);
    }
}

bool FontAtlas::restore_pixels() {
    const std::size_t page = static_cast<std::size_t>(atlas_size) * atlas_size;
    int baked_pages = 0;
    if (!read_baked_image(baked_image_, baked_pages) || baked_pages > pages_) {
        return false;
    }
    pixels_.resize(page * static_cast<std::size_t>(pages_), 0);
    // The glyphs rendered since the baked image was loaded, in their places again.
    for (const auto& [key, g] : rendered_) {
        if (g.size.x > 0.0f && fonts_[key.first] != nullptr) {
            // The division by atlas_size is undone to find the slot; adding 0.5 rounds to the
            // nearest pixel before the cast truncates.
            render_into_pixels(*fonts_[key.first], key.second,
                               static_cast<int>(g.uv_min.x * atlas_size + 0.5f),
                               static_cast<int>(g.uv_min.y * atlas_size + 0.5f),
                               static_cast<int>(g.size.x), static_cast<int>(g.size.y));
        }
    }
    released_ = false;
    return true;
}

float FontAtlas::kerning(FontFace face, std::uint32_t left, std::uint32_t right) const {
    const int i = static_cast<int>(face);
    if (baked_pair(i, left, right)) {
        const auto it = baked_kerning_[i].find(pair_key(left, right));
        return it != baked_kerning_[i].end() ? it->second : 0.0f;
    }
    const Font* f = font(face);
    if (f == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&f->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           f->scale;
}

std::vector<std::uint32_t> decode_utf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        std::uint32_t cp = 0;
        // The lead byte gives the number of bytes that follow and the top bits: E2 82 AC starts as
        // 2, then becomes 0x82 and finally 0x20AC.
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // One byte is skipped, not the whole announced length, so C3 41 gives U+FFFD and then
            // the letter A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace platform::gl
