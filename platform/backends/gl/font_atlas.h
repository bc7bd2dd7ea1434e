// The glyph atlas of the bundled fonts: signed-distance glyphs of a regular and a bold face,
// rendered with stb_truetype on first use into one single-channel texture image that grows by
// pages (atlas_size squared, stacked downwards) as glyphs arrive, up to max_pages. Every code
// point a font lacks shares that font's one missing-glyph box. Owned by the renderer for its life;
// the renderer uploads the image whenever its version changes. With the atlas baked at build time
// (its glyphs, the faces' metrics and the kerning of the baked characters), a font file is read
// only when a character outside it is first met: the two files are some 1.5 MB. No GL.
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace platform::gl {

enum class FontFace { Regular = 0, Bold = 1 };

class FontAtlas {
public:
    // Glyphs are rendered so that a line (ascent to descent) is base_line_height pixels high.
    static constexpr float base_line_height = 48.0f;
    static constexpr int sdf_padding = 6;
    static constexpr int atlas_size = 1024;

    // Texture coordinates: u across the page (0..1), v in pages from the top (0..pages()); the
    // renderer divides v by the page count, so a glyph's coordinates hold as the atlas grows.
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

    // Loads a TrueType file for a face now; returns an empty string or what went wrong.
    std::string load(FontFace face, const std::string& path);

    // Names the TrueType file of a face, read when first needed (a glyph, a kerning pair or a
    // metric the baked table lacks); returns an empty string or, when it cannot be opened, what
    // went wrong. A file that later proves unreadable leaves the face without glyphs (blanks),
    // as a face never loaded; take_load_error() says why. A file that `arrives_later` (the page
    // fetches its fonts after the first frame) need not be there yet: until files_arrived() is
    // called, the face's characters that were not baked are blank, and they are drawn after.
    std::string set_file(FontFace face, const std::string& path, bool arrives_later = false);

    // The files named to arrive later are there now.
    void files_arrived();

    // Moves when awaited files arrive: a text laid out before then is laid out again.
    int arrivals() const { return arrivals_; }

    // Whether a face has a font: loaded, or named and not yet read.
    bool has(FontFace face) const;

    // Whether a face's font file has been read (for tests and the memory figures).
    bool read(FontFace face) const { return fonts_[static_cast<int>(face)] != nullptr; }

    // What went wrong reading a font file named by set_file, said once (for the one log line);
    // empty while nothing did.
    std::string take_load_error() { return std::exchange(load_error_, std::string()); }

    // The glyph of a code point, rendered into the atlas on first use. A code point the font
    // lacks gives the font's missing-glyph box (one for all of them); a full atlas gives a blank.
    const Glyph& glyph(FontFace face, std::uint32_t codepoint);
    float kerning(FontFace face, std::uint32_t left, std::uint32_t right) const;

    // Of the face at base size, in pixels: ascent above the baseline (positive) and descent below.
    float ascent(FontFace face) const;
    float descent(FontFace face) const;

    // The atlas image (atlas_size wide, atlas_size * pages() high, one byte per pixel) and a
    // counter that moves on every change. Empty while released.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Lets go of the image once it is uploaded, when it came from the baked file (a megabyte a
    // page): the first glyph placed after that reads the file again and renders the glyphs made
    // since it was loaded, and the image is then kept. Only the first call releases.
    void release_pixels();

    bool pixels_released() const { return released_; }

    int pages() const { return pages_; }

    // How many pages the atlas may grow to (the renderer sets it from the largest texture the
    // GPU takes); at least 1.
    void set_max_pages(int pages) { max_pages_ = pages < 1 ? 1 : pages; }

    std::uint64_t version() const { return version_; }

    bool full() const { return full_; }

    // True once, the first time a glyph found the atlas full (for the one log line).
    bool take_full_report();

    // The atlas baked at build time: its image (one channel, every page) and its table (the
    // glyphs, each face's ascent and descent, and the kerning between the baked characters of a
    // face). Saving needs the fonts loaded; loading replaces the glyphs made so far, and the
    // fonts (named or loaded) serve only characters not baked. Both return an empty string or
    // what went wrong (font_atlas_baked.cpp). An image path ending in .px is a raw image (the
    // page's: rows as differences from the row above, the blank rows at the foot left out; see
    // raw_image.h), any other a PNG file.
    std::string save_baked(const std::string& image_path, const std::string& table_path) const;
    std::string load_baked(const std::string& image_path, const std::string& table_path);

private:
    struct Font;

    struct Metrics {
        float ascent = 0.0f;
        float descent = 0.0f;
    };

    bool place(int w, int h, int& x, int& y);
    bool restore_pixels();
    bool read_baked_image(const std::string& image_path, int& pages);
    void render_into_pixels(const Font& font, int index, int x, int y, int w, int h);
    static std::string read_font(const std::string& path, std::unique_ptr<Font>& out);

    // The face's font (the regular one for a bold face without its own), read now if it was
    // only named; null without one (or while its file is awaited).
    Font* font(FontFace face) const;
    bool awaiting(FontFace face) const;
    bool baked_pair(int face, std::uint32_t left, std::uint32_t right) const;

    static std::uint64_t pair_key(std::uint32_t left, std::uint32_t right) {
        return (static_cast<std::uint64_t>(left) << 32) | right;
    }

    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    int pages_ = 1;
    int max_pages_ = 8;
    std::string baked_image_; // the file the image was loaded from (release_pixels)
    bool released_ = false;
    bool may_release_ = true;
    bool full_ = false;
    bool full_reported_ = false;
    int shelf_x_ = 1;
    int shelf_y_ = 1;
    int shelf_h_ = 0;
    mutable std::unique_ptr<Font> fonts_[2];
    mutable std::string files_[2];     // named by set_file and not read yet
    bool awaited_[2] = {false, false}; // not there yet (set_file's arrives_later)
    int arrivals_ = 0;
    Glyph not_yet_{}; // what a character of a face still awaited shows meanwhile
    mutable std::string load_error_;
    // From the baked table: the faces' metrics, their baked characters and the kerning of
    // those characters' pairs (the pairs missing from it have none).
    std::optional<Metrics> baked_metrics_[2];
    std::unordered_set<std::uint32_t> baked_codepoints_[2];
    std::unordered_map<std::uint64_t, float> baked_kerning_[2];
    std::map<std::pair<int, std::uint32_t>, Glyph> glyphs_; // by face and code point
    std::map<std::pair<int, int>, Glyph> rendered_;         // by face and the font's glyph index
};

// Splits UTF-8 text into code points; a malformed byte becomes U+FFFD.
std::vector<std::uint32_t> decode_utf8(const std::string& text);

} // namespace platform::gl
