// The art baked at build time loads as drawn: mipmap levels averaged and packed losslessly, every
// picture read back byte for byte, and the glyph atlas read back with its table, after which a
// character that was not baked is still made, in a free place; the page's stored files (first
// levels alone, the atlas uncompressed) load the same.
#include "platform/backends/gl/baked_art.h"
#include "platform/backends/gl/font_atlas.h"
#include "platform/sandbox_test_folder.h"

#include "art/pictures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using namespace platform::gl;
using platform::Bitmap;
using yatzy::art::draw_picture;
using yatzy::art::picture_size;

const std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

TEST(BakedArt, MipLevelsAreAveragedAndPackedLosslessly) {
    Bitmap top;
    top.width = 6;
    top.height = 4;
    for (int i = 0; i < 24; ++i) {
        top.rgba.insert(top.rgba.end(), {static_cast<std::uint8_t>(i * 10), 0, 0, 255});
    }
    const std::vector<Bitmap> levels = mip_levels(top);
    ASSERT_EQ(levels.size(), 3u); // 6 x 4, 3 x 2, 1 x 1
    EXPECT_EQ(levels[1].width, 3);
    EXPECT_EQ(levels[1].height, 2);
    EXPECT_EQ(levels[2].width, 1);
    EXPECT_EQ(levels[2].height, 1);
    EXPECT_EQ(levels[1].pixel(0, 0)[0], (0 + 10 + 60 + 70 + 2) / 4);
    EXPECT_EQ(levels[1].pixel(2, 1)[0], (160 + 170 + 220 + 230 + 2) / 4);

    const Bitmap packed = pack_levels(levels);
    const std::vector<Bitmap> back = unpack_levels(packed, 6, 4);
    ASSERT_EQ(back.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(back[i].rgba, levels[i].rgba) << "level " << i;
    }
    EXPECT_TRUE(unpack_levels(packed, 8, 4).empty()); // another picture's size
}

TEST(BakedArt, PicturesAndTheGlyphAtlasLoadAsMade) {
    test::TestFolder folder;
    const std::vector<std::string> names = {"tick", "die_dark"};
    platform::ArtLibrary art;
    yatzy::art::add_pictures(art);
    ASSERT_EQ(bake_pictures(folder.str(), art, names), "");
    for (const std::string& name : names) {
        const std::vector<Bitmap> levels =
            load_baked_picture(folder.str(), name, *art.picture(name));
        ASSERT_FALSE(levels.empty()) << name;
        EXPECT_EQ(levels[0].rgba, draw_picture(name, picture_size(name)).rgba) << name;
        EXPECT_EQ(levels.back().width, 1);
    }
    std::string why;
    EXPECT_TRUE(load_baked_picture(folder.str(), "coin", *art.picture("coin"), &why).empty());
    EXPECT_NE(why, "");

    FontAtlas made;
    ASSERT_EQ(made.load(FontFace::Regular, regular), "");
    ASSERT_EQ(made.load(FontFace::Bold, bold), "");
    for (std::uint32_t cp : {0x41u, 0xE9u, 0x20u}) { // A, e acute, a blank
        made.glyph(FontFace::Regular, cp);
        made.glyph(FontFace::Bold, cp);
    }
    const std::string image = baked_atlas_path(folder.str());
    const std::string table = baked_glyphs_path(folder.str());
    ASSERT_EQ(made.save_baked(image, table), "");

    FontAtlas loaded;
    ASSERT_EQ(loaded.load(FontFace::Regular, regular), "");
    ASSERT_EQ(loaded.load(FontFace::Bold, bold), "");
    ASSERT_EQ(loaded.load_baked(image, table), "");
    EXPECT_EQ(loaded.pixels(), made.pixels());
    const auto version = loaded.version();
    const FontAtlas::Glyph a = loaded.glyph(FontFace::Bold, 0xE9);
    const FontAtlas::Glyph& was = made.glyph(FontFace::Bold, 0xE9);
    EXPECT_EQ(a.uv_min, was.uv_min);
    EXPECT_EQ(a.size, was.size);
    EXPECT_FLOAT_EQ(a.advance, was.advance);
    EXPECT_EQ(loaded.version(), version) << "a baked glyph is not made again";

    // A character not baked is made when first needed, below or beside the baked ones.
    const FontAtlas::Glyph& snow = loaded.glyph(FontFace::Regular, 0x2603);
    EXPECT_GT(loaded.version(), version);
    EXPECT_GT(snow.size.x, 0.0f);
    EXPECT_TRUE(snow.uv_min.y >= a.uv_max.y || snow.uv_min.x >= a.uv_max.x);

    std::ofstream(table) << "not a table\n";
    EXPECT_NE(FontAtlas().load_baked(image, table), "");
}

TEST(BakedArt, ThePagesStoredArtLoadsAsThePackedArt) {
    test::TestFolder folder;
    platform::ArtLibrary art;
    yatzy::art::add_pictures(art);
    ASSERT_EQ(bake_page_pictures(folder.str(), art, {"star", "die_white"}), "");
    for (const std::string name : {"star", "die_white"}) {
        const std::vector<Bitmap> levels =
            load_baked_picture(folder.str(), name, *art.picture(name));
        const std::vector<Bitmap> made = mip_levels(draw_picture(name, picture_size(name)));
        ASSERT_EQ(levels.size(), made.size()) << name;
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(levels[i].rgba, made[i].rgba) << name << " level " << i;
        }
    }

    FontAtlas made;
    ASSERT_EQ(made.load(FontFace::Regular, regular), "");
    ASSERT_EQ(made.load(FontFace::Bold, bold), "");
    for (std::uint32_t cp = 0x20; cp < 0x7F; ++cp) {
        made.glyph(FontFace::Regular, cp);
    }
    const std::string image = baked_atlas_path(folder.str());
    const std::string table = baked_glyphs_path(folder.str());
    ASSERT_EQ(made.save_baked(image, table, true), "");
    FontAtlas loaded;
    ASSERT_EQ(loaded.load_baked(image, table), "");
    EXPECT_EQ(loaded.pixels(), made.pixels());
    EXPECT_EQ(loaded.glyph(FontFace::Regular, 'g').uv_max,
              made.glyph(FontFace::Regular, 'g').uv_max);

    // A table cut short in a line, or naming a face that does not exist, is refused whole.
    std::string whole;
    {
        std::ifstream in(table);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const std::string& bad : {whole + "0 65 0.1 0.2\n", whole + "2 65 0 0 0 0 0 0 0 0 0\n",
                                   whole + "0 65 0 0 0 0 0 0 0 0 x\n"}) {
        std::ofstream(table, std::ios::trunc) << bad;
        EXPECT_NE(FontAtlas().load_baked(image, table), "") << bad.substr(whole.size());
    }
}

} // namespace
