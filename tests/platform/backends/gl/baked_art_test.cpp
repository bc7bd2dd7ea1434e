// The art baked at build time loads as drawn: mipmap levels averaged and packed losslessly, every
// picture read back byte for byte, and the glyph atlas read back with its table, after which a
// character that was not baked is still made, in a free place; the page's files (first levels
// alone, stored; the atlas a raw image, its rows from above and its blank foot left out) load
// the same, and a raw image that is not whole is refused.
#include "platform/backends/gl/baked_art.h"
#include "platform/backends/gl/font_atlas.h"
#include "platform/backends/gl/raw_image.h"
#include "platform/sandbox_test_folder.h"

#include "art/pictures.h"

#include <algorithm>
#include <filesystem>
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

TEST(BakedArt, TheCharactersBakedAreTheContentsWrittenOutOrAsEscapes) {
    test::TestFolder folder;
    const std::string source = folder.str() + "/caption.cpp";
    const std::string json = folder.str() + "/content.json";
    // A caption in UTF-8, C++ escapes of both widths, a JSON surrogate pair and a lone one,
    // an escape cut short, and an escaped backslash before a u.
    std::ofstream(source)
        << "\"pays 2.5 \\u00d7\" \"\\u2212\" \"\\U0001F3B2\" \"caf\xc3\xa9\" \"\\u21\"";
    std::ofstream(json) << "{\"a\": \"\\ud83c\\udfb2 \\udc00 \\\\u00e7\"}";
    const std::vector<std::uint32_t> cps = code_points_in({source, json});
    auto has = [&](std::uint32_t cp) { return std::find(cps.begin(), cps.end(), cp) != cps.end(); };
    for (const std::uint32_t cp : {0x41u, 0x7Eu, 0xD7u, 0x2212u, 0x1F3B2u, 0xE9u, 0xE7u}) {
        EXPECT_TRUE(has(cp)) << std::hex << cp;
    }
    EXPECT_FALSE(has(0xDC00u)) << "a lone surrogate";
    EXPECT_FALSE(has(0xD83Cu));
    EXPECT_TRUE(std::is_sorted(cps.begin(), cps.end()));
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
    for (std::uint32_t cp : {0x41u, 0x56u, 0xE9u, 0x20u}) { // A, V, e acute, a blank
        made.glyph(FontFace::Regular, cp);
        made.glyph(FontFace::Bold, cp);
    }
    const std::string image = baked_atlas_path(folder.str());
    const std::string table = baked_glyphs_path(folder.str());
    ASSERT_EQ(made.save_baked(image, table), "");

    // The fonts are only named: the baked characters, their kerning and the faces' metrics come
    // from the table, and a font file is read for the first character it lacks.
    FontAtlas loaded;
    ASSERT_EQ(loaded.set_file(FontFace::Regular, regular), "");
    ASSERT_EQ(loaded.set_file(FontFace::Bold, bold), "");
    ASSERT_EQ(loaded.load_baked(image, table), "");
    EXPECT_EQ(loaded.pixels(), made.pixels());
    const auto version = loaded.version();
    const FontAtlas::Glyph a = loaded.glyph(FontFace::Bold, 0xE9);
    const FontAtlas::Glyph& was = made.glyph(FontFace::Bold, 0xE9);
    EXPECT_EQ(a.uv_min, was.uv_min);
    EXPECT_EQ(a.size, was.size);
    EXPECT_FLOAT_EQ(a.advance, was.advance);
    EXPECT_EQ(loaded.version(), version) << "a baked glyph is not made again";
    for (const FontFace face : {FontFace::Regular, FontFace::Bold}) {
        EXPECT_NE(made.kerning(face, 0x41, 0x56), 0.0f) << "A and V kern";
        for (const auto& [left, right] :
             {std::pair{0x41u, 0x56u}, {0x56u, 0x41u}, {0x41u, 0xE9u}}) {
            EXPECT_EQ(loaded.kerning(face, left, right), made.kerning(face, left, right));
        }
        EXPECT_EQ(loaded.ascent(face), made.ascent(face));
        EXPECT_EQ(loaded.descent(face), made.descent(face));
    }
    EXPECT_FALSE(loaded.read(FontFace::Regular));
    EXPECT_FALSE(loaded.read(FontFace::Bold));

    // A character not baked is made when first needed, below or beside the baked ones.
    const FontAtlas::Glyph& snow = loaded.glyph(FontFace::Regular, 0x2603);
    EXPECT_TRUE(loaded.read(FontFace::Regular));
    EXPECT_FALSE(loaded.read(FontFace::Bold));
    EXPECT_GT(loaded.version(), version);
    EXPECT_GT(snow.size.x, 0.0f);
    EXPECT_TRUE(snow.uv_min.y >= a.uv_max.y || snow.uv_min.x >= a.uv_max.x);
    EXPECT_EQ(loaded.kerning(FontFace::Bold, 0x2603, 0x41),
              made.kerning(FontFace::Bold, 0x2603, 0x41));
    EXPECT_TRUE(loaded.read(FontFace::Bold)) << "a pair with a character not baked asks the font";

    // Released once uploaded, the image comes back from the baked file for the first glyph
    // placed after that, with the glyphs made since it was loaded.
    FontAtlas light;
    ASSERT_EQ(light.set_file(FontFace::Regular, regular), "");
    ASSERT_EQ(light.set_file(FontFace::Bold, bold), "");
    ASSERT_EQ(light.load_baked(image, table), "");
    light.glyph(FontFace::Regular, 0x2603);
    light.release_pixels();
    EXPECT_TRUE(light.pixels().empty());
    light.glyph(FontFace::Bold, 0xE9); // baked: nothing to place
    EXPECT_TRUE(light.pixels_released());
    light.glyph(FontFace::Bold, 0x2603);
    loaded.glyph(FontFace::Bold, 0x2603);
    EXPECT_FALSE(light.pixels_released());
    EXPECT_EQ(light.pixels(), loaded.pixels());
    light.release_pixels(); // only the first release lets go
    EXPECT_FALSE(light.pixels_released());
    // Without the baked file by then, what is drawn stays and new glyphs are blank.
    FontAtlas stranded;
    const std::string moved = folder.str() + "/moved.png";
    std::filesystem::copy_file(image, moved);
    ASSERT_EQ(stranded.set_file(FontFace::Regular, regular), "");
    ASSERT_EQ(stranded.load_baked(moved, table), "");
    stranded.release_pixels();
    std::filesystem::remove(moved);
    EXPECT_EQ(stranded.glyph(FontFace::Regular, 0x2603).size.x, 0.0f);
    EXPECT_TRUE(stranded.take_full_report());

    // A font file that is gone when first needed leaves blanks, said once.
    FontAtlas orphan;
    const std::string copy = folder.str() + "/gone.ttf";
    std::filesystem::copy_file(regular, copy);
    ASSERT_EQ(orphan.set_file(FontFace::Regular, copy), "");
    ASSERT_EQ(orphan.load_baked(image, table), "");
    std::filesystem::remove(copy);
    EXPECT_EQ(orphan.glyph(FontFace::Regular, 0x2603).size.x, 0.0f);
    EXPECT_NE(orphan.take_load_error().find("gone.ttf"), std::string::npos);
    EXPECT_EQ(orphan.take_load_error(), "");
    EXPECT_NE(FontAtlas().set_file(FontFace::Regular, copy), "");

    // Files that arrive later (the page fetches its fonts after its first frame): until they
    // are there, a character not baked is blank but not kept blank; the baked ones draw as ever.
    FontAtlas waiting;
    const std::string later = folder.str() + "/later.ttf";
    const std::string later_bold = folder.str() + "/later-bold.ttf";
    ASSERT_EQ(waiting.set_file(FontFace::Regular, later, true), "");
    ASSERT_EQ(waiting.set_file(FontFace::Bold, later_bold, true), "");
    ASSERT_EQ(waiting.load_baked(image, table), "");
    EXPECT_EQ(waiting.glyph(FontFace::Regular, 0x2603).size.x, 0.0f);
    EXPECT_EQ(waiting.glyph(FontFace::Bold, 0xE9).size, was.size);
    EXPECT_EQ(waiting.take_load_error(), "");
    const int arrivals = waiting.arrivals();
    std::filesystem::copy_file(regular, later);
    std::filesystem::copy_file(bold, later_bold);
    waiting.files_arrived();
    EXPECT_GT(waiting.arrivals(), arrivals);
    EXPECT_GT(waiting.glyph(FontFace::Regular, 0x2603).size.x, 0.0f);
    EXPECT_TRUE(waiting.read(FontFace::Regular));
    EXPECT_EQ(waiting.take_load_error(), "");

    std::ofstream(table) << "not a table\n";
    EXPECT_NE(FontAtlas().load_baked(image, table), "");
}

TEST(BakedArt, ThePagesArtLoadsAsThePackedArt) {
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
    const std::string image = page_atlas_path(folder.str());
    const std::string table = baked_glyphs_path(folder.str());
    ASSERT_EQ(made.save_baked(image, table), "");
    EXPECT_EQ(find_baked_atlas(folder.str()), image);
    // Only the rows down to the last glyph are kept.
    EXPECT_LT(std::filesystem::file_size(image),
              static_cast<std::uintmax_t>(FontAtlas::atlas_size) * FontAtlas::atlas_size / 4);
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

TEST(BakedArt, ARawImageThatIsNotWholeIsRefused) {
    test::TestFolder folder;
    const std::string path = folder.str() + "/image.px";
    const std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0};
    ASSERT_EQ(write_raw_image(path, 3, 4, 1, pixels.data(), RawRows::FromAbove), "");
    const RawImage read = read_raw_image(path, 1);
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 4);
    EXPECT_EQ(read.pixels, pixels); // the blank last row, left out, comes back blank

    std::string whole;
    {
        std::ifstream in(path, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    const struct {
        std::string bytes;
        int channels;
        const char* said; // in the reason given
    } cases[] = {
        {whole.substr(0, whole.size() - 1), 1, "cut short"},
        {whole + "x", 1, "runs on"},
        {whole, 4, "1 channels, not 4"},
        {"YPX2" + whole.substr(4), 1, "not a raw image"},
        {whole.substr(0, 10), 1, "not a raw image"},
    };

    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        std::string why;
        EXPECT_TRUE(read_raw_image(path, c.channels, &why).pixels.empty()) << c.said;
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
    }
    std::string why;
    EXPECT_TRUE(read_raw_image(folder.str() + "/missing.px", 1, &why).pixels.empty());
    EXPECT_NE(why, "");
}

} // namespace
