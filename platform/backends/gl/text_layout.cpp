// Line breaking, alignment and glyph placement.
#include "platform/backends/gl/text_layout.h"

#include <algorithm>

namespace platform::gl {

namespace {

using Line = std::vector<std::uint32_t>;

// Turns a UTF-8 string into positioned glyph rectangles. layout_text decodes the text, splits it
// into paragraphs at newlines and has wrap break each one, with measure giving widths as advances
// plus the kerning between neighbours. Wrapping and measuring work in atlas pixels while the box
// is in local units, so the box width is divided by the current scale before each pass; a smaller
// scale therefore widens the limit and can reduce the number of lines. Glyphs are placed only once
// the scale is settled, with the same advances and kerning that measure summed.
float measure(FontAtlas& atlas, FontFace face, const Line& line) {
    float w = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        w += atlas.glyph(face, line[i]).advance;
        if (i + 1 < line.size()) {
            w += atlas.kerning(face, line[i], line[i + 1]);
        }
    }
    return w;
}

// Greedy wrapping at spaces; `limit` in atlas pixels (<= 0: no limit).
void wrap(FontAtlas& atlas, FontFace face, const Line& paragraph, float limit,
          std::vector<Line>& out) {
    if (limit <= 0.0f) {
        out.push_back(paragraph);
        return;
    }
    Line current;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t end = i;
        while (end < paragraph.size() && paragraph[end] != ' ') {
            ++end;
        }
        Line candidate = current;
        // Spaces in a row give empty words: at the start of a line they vanish because current is
        // still empty, while inside a line each further one adds a space.
        if (!candidate.empty()) {
            candidate.push_back(' ');
        }
        candidate.insert(candidate.end(), paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                         paragraph.begin() + static_cast<std::ptrdiff_t>(end));
        // The check on current lets a word wider than the limit stand alone without an empty line
        // before it.
        if (!current.empty() && measure(atlas, face, candidate) > limit) {
            out.push_back(current);
            current.assign(paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                           paragraph.begin() + static_cast<std::ptrdiff_t>(end));
        } else {
            current = std::move(candidate);
        }
        i = end + 1;
    }
    // An empty paragraph arrives here with nothing in current, so a blank line in the text still
    // takes up a line.
    out.push_back(current);
}

} // namespace

TextLayout layout_text(FontAtlas& atlas, FontFace face, const std::string& text, float font_size,
                       Vec2 box, Label::Align align) {
    TextLayout result;
    if (text.empty() || font_size <= 0.0f) {
        return result;
    }
    float scale = font_size / FontAtlas::base_line_height;
    const std::vector<std::uint32_t> codes = decode_utf8(text);
    std::vector<Line> lines;
    std::vector<float> widths;
    float widest = 0.0f;
    // Refills lines, widths and widest together, so the three describe the same wrapping; widths
    // stay in atlas pixels and remain valid when scale changes later.
    auto lay_lines = [&](float limit) {
        lines.clear();
        Line paragraph;
        for (std::uint32_t cp : codes) {
            if (cp == '\n') {
                wrap(atlas, face, paragraph, limit, lines);
                paragraph.clear();
            } else if (cp != '\r') {
                paragraph.push_back(cp == '\t' ? ' ' : cp);
            }
        }
        wrap(atlas, face, paragraph, limit, lines);
        widths.clear();
        widest = 0.0f;
        for (const Line& line : lines) {
            widths.push_back(measure(atlas, face, line));
            widest = std::max(widest, widths.back());
        }
    };
    lay_lines(box.x > 0.0f ? box.x / scale : 0.0f);
    // Lines wrapped taller than the box would spill over its neighbours: the text shrinks, and is
    // wrapped again at each smaller size, until its lines fit the box's height (or it is a
    // quarter of its size).
    const float smallest = scale * 0.25f;
    // A line is as tall as the current font size: three lines at size 40 need 120, so a box 100
    // high takes four steps (about 32.6 each, 97.7 in all) if the breaks stay the same.
    while (box.x > 0.0f && box.y > 0.0f && lines.size() > 1 &&
           FontAtlas::base_line_height * scale * static_cast<float>(lines.size()) > box.y &&
           scale * 0.95f >= smallest) {
        scale *= 0.95f;
        lay_lines(box.x / scale);
    }
    const float limit = box.x > 0.0f ? box.x / scale : 0.0f;
    // A single word wider than the box is shrunk rather than spilled over its neighbours.
    if (limit > 0.0f && widest > limit) {
        // With a limit of 600 and a widest line of 800 the factor is 0.75; the line breaks are
        // kept.
        scale *= std::max(limit / widest, 0.25f);
    }

    const float line_height = FontAtlas::base_line_height * scale;
    const float block = line_height * static_cast<float>(lines.size());
    // The block's top lies at half its height above the centre, and the first baseline one ascent
    // below that.
    float baseline = block * 0.5f - atlas.ascent(face) * scale;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float w = widths[li] * scale;
        float pen = 0.0f;
        switch (align) {
        case Label::Align::Left:
            pen = box.x > 0.0f ? -box.x * 0.5f : 0.0f;
            break;
        case Label::Align::Center:
            pen = -w * 0.5f;
            break;
        case Label::Align::Right:
            pen = box.x > 0.0f ? box.x * 0.5f - w : -w;
            break;
        }
        for (std::size_t i = 0; i < line.size(); ++i) {
            const FontAtlas::Glyph& g = atlas.glyph(face, line[i]);
            if (g.size.x > 0.0f) {
                GlyphQuad q;
                // The glyph's offset counts downwards from the baseline to its top edge, whereas
                // local y points up, hence the subtraction.
                q.min = {pen + g.offset.x * scale, baseline - (g.offset.y + g.size.y) * scale};
                q.max = {q.min.x + g.size.x * scale, baseline - g.offset.y * scale};
                q.uv_min = g.uv_min;
                q.uv_max = g.uv_max;
                result.quads.push_back(q);
            }
            pen += g.advance * scale;
            if (i + 1 < line.size()) {
                pen += atlas.kerning(face, line[i], line[i + 1]) * scale;
            }
        }
        baseline -= line_height;
    }
    result.scale = scale;
    result.extent = {widest * scale, block};
    result.lines = static_cast<int>(lines.size());
    return result;
}

} // namespace platform::gl
