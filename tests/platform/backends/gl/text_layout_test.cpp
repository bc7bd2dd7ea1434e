// Labels are laid out inside their rectangle: wrapped at spaces, broken at newlines, shrunk when
// one word is wider than the label, aligned left, centre or right, centred vertically; text that
// is not valid UTF-8 shows replacement marks instead of breaking anything.
#include "platform/backends/gl/font_atlas.h"
#include "platform/backends/gl/text_layout.h"
#include "platform/sandbox_test_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using platform::Label;
using platform::Vec2;
using namespace platform::gl;

// Googletest builds a new fixture for each test, so every test starts with an atlas holding no
// glyphs another test asked for. The checks on version and page count depend on that.
class TextLayoutTest : public ::testing::Test {
protected:
    // A load gives back an empty string on success and the reason otherwise. A fatal failure here
    // keeps the test body from running, so no test measures text without its fonts.
    void SetUp() override {
        ASSERT_EQ(atlas_.load(FontFace::Regular, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                  "");
        ASSERT_EQ(
            atlas_.load(FontFace::Bold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
            "");
    }

    // Laying text out asks the atlas for its glyphs, so a call can add to the image and raise its
    // version. A box of {0, 0} sets no limit: the text breaks only at its newlines and is not
    // shrunk.
    TextLayout lay(const std::string& text, Vec2 box, Label::Align align = Label::Align::Center,
                   float size = 50.0f) {
        return layout_text(atlas_, FontFace::Regular, text, size, box, align);
    }

    // Starts beyond any real coordinate, so the first quad always replaces it. A layout without
    // quads gives back 1e9, so call this only where something is drawn. Quads include the padding
    // around a glyph, which is why the checks allow a few units of slack.
    static Vec2 ink_min(const TextLayout& l) {
        Vec2 m(1e9f);
        for (const auto& q : l.quads) {
            m = glm::min(m, q.min);
        }
        return m;
    }

    static Vec2 ink_max(const TextLayout& l) {
        Vec2 m(-1e9f);
        for (const auto& q : l.quads) {
            m = glm::max(m, q.max);
        }
        return m;
    }

    FontAtlas atlas_;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksAtNewlines) {
    EXPECT_EQ(lay("Three of a kind", {0, 0}).lines, 1);
    const TextLayout wrapped = lay("Three of a kind", {260, 200});
    EXPECT_GE(wrapped.lines, 2);
    EXPECT_LE(wrapped.extent.x, 260.0f + 1e-3f);
    EXPECT_EQ(lay("Roll\nagain", {0, 0}).lines, 2);
    EXPECT_FLOAT_EQ(lay("Roll\nagain", {0, 0}).extent.y, 100.0f); // a line is font_size high
}

TEST_F(TextLayoutTest, LinesWrappedTallerThanTheLabelShrinkUntilTheyFitIt) {
    // Two lines of 50 do not fit a box 60 high: the text shrinks, wrapping again as it goes,
    // until its lines fit (here on one line); a box tall enough keeps the size and the wrap.
    const TextLayout shrunk = lay("DOUBLE IT", {180, 60});
    EXPECT_LT(shrunk.scale, 50.0f / FontAtlas::base_line_height);
    // The small allowance is for float rounding in the summed extents, not for text that runs
    // over.
    EXPECT_LE(shrunk.extent.y, 60.0f + 1e-3f);
    EXPECT_LE(shrunk.extent.x, 180.0f + 1e-3f);
    const TextLayout tall = lay("Three of a kind", {260, 200});
    EXPECT_GE(tall.lines, 2);
    EXPECT_FLOAT_EQ(tall.scale, 50.0f / FontAtlas::base_line_height);
}

TEST_F(TextLayoutTest, ShrinksAWordWiderThanTheLabel) {
    const TextLayout l = lay("1234567890", {120, 60});
    EXPECT_LT(l.scale, 50.0f / FontAtlas::base_line_height);
    EXPECT_LE(ink_max(l).x - ink_min(l).x, 120.0f + 8.0f); // glyph padding aside
}

TEST_F(TextLayoutTest, AlignsWithinTheBoxAndCentresVertically) {
    // Positions are measured from the middle of the box, so a width of 600 puts its edges at -300
    // and 300.
    const Vec2 box(600, 100);
    const TextLayout left = lay("42", box, Label::Align::Left);
    const TextLayout centre = lay("42", box, Label::Align::Center);
    const TextLayout right = lay("42", box, Label::Align::Right);
    EXPECT_NEAR(ink_min(left).x, -300.0f, 10.0f);
    EXPECT_NEAR(ink_max(right).x, 300.0f, 10.0f);
    EXPECT_NEAR((ink_min(centre).x + ink_max(centre).x) * 0.5f, 0.0f, 6.0f);
    // Digits stand on the baseline; their middle is near the box's middle.
    EXPECT_NEAR((ink_min(centre).y + ink_max(centre).y) * 0.5f, 0.0f, 8.0f);
}

TEST_F(TextLayoutTest, MalformedUtf8BecomesReplacementMarks) {
    // The two bytes C3 A9 give 3 * 64 + 0x29 = 0xE9; the three bytes E2 80 94 give 0x2000 + 0 +
    // 0x14 = 0x2014.
    EXPECT_EQ(decode_utf8("a\xC3\xA9\xE2\x80\x94"),
              (std::vector<std::uint32_t>{'a', 0xE9, 0x2014}));
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(decode_utf8("\xFF"
                          "b"),
              (std::vector<std::uint32_t>{0xFFFD, 'b'}));
    // A sequence cut short gives one mark for each of its bytes, not one for the whole.
    EXPECT_EQ(decode_utf8("\xE2\x80"), (std::vector<std::uint32_t>{0xFFFD, 0xFFFD}));
    EXPECT_FALSE(lay("\xFF\xFE bad", {300, 80}).quads.empty());
    EXPECT_TRUE(lay("", {300, 80}).quads.empty());
}

TEST_F(TextLayoutTest, NewGlyphsGrowTheAtlasOnce) {
    const auto before = atlas_.version();
    lay("\xC3\x85", {0, 0}); // Å
    const auto after = atlas_.version();
    EXPECT_GT(after, before);
    lay("\xC3\x85", {0, 0});
    EXPECT_EQ(atlas_.version(), after);
    EXPECT_FALSE(atlas_.full());
}

// Code points of the regular face other than its missing-glyph box, from the scripts it covers.
std::vector<std::uint32_t> covered(FontAtlas& atlas, std::size_t count) {
    // Kept as a copy, so it holds still while the loop below adds glyphs. 0xE000 is a private use
    // code point, standing in for any character the font lacks.
    const FontAtlas::Glyph box = atlas.glyph(FontFace::Regular, 0xE000);
    std::vector<std::uint32_t> out;
    for (std::uint32_t cp = 0x100; cp < 0x3000 && out.size() < count; ++cp) {
        const FontAtlas::Glyph g = atlas.glyph(FontFace::Regular, cp);
        // Blank glyphs are passed over, and so are those placed where the missing-glyph box is.
        // The result can therefore hold fewer than count, and callers check its size.
        if (g.size.x > 0.0f && g.uv_min != box.uv_min) {
            out.push_back(cp);
        }
    }
    return out;
}

TEST_F(TextLayoutTest, NineHundredDistinctCharactersAreAllDrawnAsTheAtlasGrowsByPages) {
    const std::vector<std::uint32_t> cps = covered(atlas_, 900);
    ASSERT_EQ(cps.size(), 900u);
    EXPECT_GT(atlas_.pages(), 1) << "more than one page's worth of glyphs";
    RecordProperty("pages", atlas_.pages());
    EXPECT_FALSE(atlas_.full());
    // Keyed by top left corner: a second glyph at the same place fails to insert.
    std::set<std::pair<float, float>> places;
    for (std::uint32_t cp : cps) {
        const FontAtlas::Glyph& g = atlas_.glyph(FontFace::Regular, cp);
        ASSERT_GT(g.size.x, 0.0f) << cp;
        EXPECT_TRUE(places.emplace(g.uv_min.x, g.uv_min.y).second) << "a place of its own: " << cp;
        // The vertical coordinate counts in pages, so it passes 1 from the second page on: 1.5 is
        // row 1.5 * atlas_size of the one tall image.
        EXPECT_LE(g.uv_max.y, static_cast<float>(atlas_.pages()));
        // Its ink is in the image where its coordinates point.
        const int x = static_cast<int>(g.uv_min.x * FontAtlas::atlas_size + g.size.x / 2);
        int ink = 0;
        for (int row = 0; row < static_cast<int>(g.size.y); ++row) {
            const int y = static_cast<int>(g.uv_min.y * FontAtlas::atlas_size) + row;
            // Looks at nine columns about the middle, since a glyph's exact centre column may hold
            // little ink.
            for (int dx = -4; dx <= 4; ++dx) {
                ink = std::max<int>(
                    ink, atlas_.pixels()[static_cast<std::size_t>(y) * FontAtlas::atlas_size +
                                         static_cast<std::size_t>(x + dx)]);
            }
        }
        EXPECT_GT(ink, 128) << cp;
    }
}

TEST_F(TextLayoutTest, MissingCharactersShareOneBoxAndAFullAtlasIsReportedOnce) {
    const FontAtlas::Glyph a = atlas_.glyph(FontFace::Regular, 0xE000);
    const auto version = atlas_.version();
    const FontAtlas::Glyph b = atlas_.glyph(FontFace::Regular, 0xE001);
    EXPECT_GT(a.size.x, 0.0f) << "the font's box is drawn";
    EXPECT_EQ(a.uv_min, b.uv_min);
    EXPECT_EQ(atlas_.version(), version) << "no second copy of the box";

    FontAtlas small;
    ASSERT_EQ(small.load(FontFace::Regular, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), "");
    small.set_max_pages(1);
    EXPECT_FALSE(small.take_full_report());
    // Once the single page is full, further characters come back blank and are not counted, so the
    // search runs out of code points before reaching 900.
    EXPECT_LT(covered(small, 900).size(), 900u);
    EXPECT_TRUE(small.full());
    EXPECT_TRUE(small.take_full_report());
    EXPECT_FALSE(small.take_full_report()) << "logged once";
    EXPECT_EQ(small.pages(), 1);
}

TEST_F(TextLayoutTest, AFontFileThatCannotBeHadIsReportedByNameWithoutWaiting) {
    test::TestFolder folder;
    const std::string fifo = folder.str() + "/fifo.ttf";
    // Nothing ever writes to this pipe, so a plain blocking open would hang the test. Mode 0600
    // lets the owner read it, so permissions are not what makes the load fail.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string text = folder.write("text.ttf", "not a font").string();

    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {"/no/such/font.ttf", "cannot open the font file /no/such/font.ttf"},
        // read without waiting for a writer
        {fifo, "cannot read the font file " + fifo + " (is a FIFO, not a regular file)"},
        {text, "the font file " + text + " is not a TrueType font"},
    };

    for (const auto& c : cases) {
        // A new atlas for each case, so that has() reflects this load alone.
        FontAtlas other;
        EXPECT_EQ(other.load(FontFace::Regular, c.path), c.why);
        EXPECT_FALSE(other.has(FontFace::Regular)) << c.path;
    }
}

} // namespace
