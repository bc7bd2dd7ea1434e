// The glyph atlas of the bundled fonts: signed-distance glyphs of a regular and a bold face,
// rendered with stb_truetype on first use into one single-channel texture image. Owned by the
// renderer for its life; the renderer uploads the image whenever its version changes. No GL.
#pragma once

#include "platform/math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::gl {

enum class FontFace { Regular = 0, Bold = 1 };

class FontAtlas {
public:
    // Glyphs are rendered so that a line (ascent to descent) is base_line_height pixels high.
    static constexpr float base_line_height = 48.0f;
    static constexpr int sdf_padding = 6;
    static constexpr int atlas_size = 1024;

    struct Glyph {
        Vec2 uv_min{0.0f};
        Vec2 uv_max{0.0f};
        Vec2 offset{0.0f}; // top left of the bitmap from the pen on the baseline, pixels, y down
        Vec2 size{0.0f};   // bitmap size in pixels (0 for blanks)
        float advance = 0.0f;
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Loads a TrueType file for a face; returns an empty string or what went wrong.
    std::string load(FontFace face, const std::string& path);

    bool has(FontFace face) const;

    // The glyph of a code point, rendered into the atlas on first use. A code point the font
    // lacks gives the font's missing-glyph box; a full atlas gives a blank.
    const Glyph& glyph(FontFace face, std::uint32_t codepoint);
    float kerning(FontFace face, std::uint32_t left, std::uint32_t right) const;

    // Of the face at base size, in pixels: ascent above the baseline (positive) and descent below.
    float ascent(FontFace face) const;
    float descent(FontFace face) const;

    // The atlas image (atlas_size squared, one byte per pixel) and a counter that moves on
    // every change.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    std::uint64_t version() const { return version_; }

    bool full() const { return full_; }

    // The atlas baked at build time: its image (one channel) and its glyph table. Loading
    // replaces the glyphs made so far; the fonts must be loaded too (kerning, glyphs not baked).
    // Both return an empty string or what went wrong (font_atlas_baked.cpp).
    std::string save_baked(const std::string& image_path, const std::string& table_path) const;
    std::string load_baked(const std::string& image_path, const std::string& table_path);

private:
    struct Font;
    bool place(int w, int h, int& x, int& y);

    Font* font(FontFace face) const;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    bool full_ = false;
    int shelf_x_ = 1;
    int shelf_y_ = 1;
    int shelf_h_ = 0;
    std::unique_ptr<Font> fonts_[2];
    std::map<std::pair<int, std::uint32_t>, Glyph> glyphs_;
};

// Splits UTF-8 text into code points; a malformed byte becomes U+FFFD.
std::vector<std::uint32_t> decode_utf8(const std::string& text);

} // namespace platform::gl
