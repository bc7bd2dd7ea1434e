// Lays out a label's text: lines split at newlines and wrapped at spaces to the label's width,
// shrunk to fit a word that is wider than the label and, when its wrapped lines are taller than
// the label, shrunk and wrapped again until they fit; aligned left, centre or right, and centred
// vertically. The result is glyph rectangles in the label's local units (origin at its centre,
// y up) with their atlas coordinates. Pure computation over the FontAtlas (which may grow).
#pragma once

#include "platform/backends/gl/font_atlas.h"
#include "platform/ui/label.h"

#include <string>
#include <vector>

namespace platform::gl {

struct GlyphQuad {
    Vec2 min; // bottom left, local units
    Vec2 max; // top right
    Vec2 uv_min;
    Vec2 uv_max;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    float scale = 1.0f; // local units per atlas pixel, after any shrinking
    Vec2 extent{0.0f};  // width of the widest line and height of the block, local units
    int lines = 0;
};

// box: the label's rectangle (local units); a width of 0 means no wrapping.
TextLayout layout_text(FontAtlas& atlas, FontFace face, const std::string& text, float font_size,
                       Vec2 box, Label::Align align);

} // namespace platform::gl
