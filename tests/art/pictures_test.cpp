// The game's pictures are drawn for every name the scenes use, premultiplied, with both ink and
// transparent ground (the die-face grids are opaque), and registered; an unknown name draws
// nothing.
#include "platform/backends/gl/png_file.h"

#include "art/pictures.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace platform::gl;
using namespace yatzy::art;
using platform::Bitmap;

TEST(GamePictures, EveryNamedPictureHasInkAndIsPremultiplied) {
    for (const std::string& name : picture_names()) {
        const Bitmap b = draw_picture(name, 64);
        ASSERT_FALSE(b.empty()) << name;
        int ink = 0;
        int clear = 0;
        for (std::size_t i = 0; i + 3 < b.rgba.size(); i += 4) {
            for (int k = 0; k < 3; ++k) {
                // A premultiplied colour byte can't exceed its alpha: red 200 with alpha 128 would
                // fail. The assertion ends the test at the first bad pixel instead of reporting
                // thousands.
                ASSERT_LE(b.rgba[i + k], b.rgba[i + 3]) << name << " is not premultiplied";
            }
            // Alpha from 10 to 100 counts as neither ink nor clear, so soft edges do not sway the
            // result.
            ink += b.rgba[i + 3] > 100 ? 1 : 0;
            clear += b.rgba[i + 3] < 10 ? 1 : 0;
        }
        const int pixels = b.width * b.height;
        // At least a twentieth of the picture: of 64 by 64 pixels, 4096 / 20 = 204, so 205 or
        // more.
        EXPECT_GT(ink, pixels / 20) << name;
        if (name != "die_white" && name != "die_dark") {
            EXPECT_GT(clear, pixels / 20) << name;
        } else {
            EXPECT_EQ(ink, pixels) << name;
        }
    }
    platform::ArtLibrary art;
    add_pictures(art);
    // Spelled out here because the loop above follows picture_names() and would not notice a name
    // dropped from it.
    for (const char* wanted : {"die_white", "die_dark", "sound_on", "sound_off", "coin", "diamond",
                               "tick", "lock", "star", "flare", "small_icon", "large_icon"}) {
        EXPECT_TRUE(is_known_picture(wanted)) << wanted;
        EXPECT_NE(art.picture(wanted), nullptr) << wanted; // registered for the renderer
    }
}

TEST(GamePictures, UnknownNamesDrawNothing) {
    EXPECT_FALSE(is_known_picture("no_such_picture"));
    EXPECT_TRUE(draw_picture("no_such_picture").empty());
}

TEST(PngFile, RoundTripsAndNamesTheFileItCannotWrite) {
    const Bitmap coin = draw_picture("coin", 32);
    const std::string path = std::string(YATZY_BINARY_DIR) + "/png_round_trip.png";
    // write_png returns its error as text, so an empty string means success.
    ASSERT_EQ(write_png(path, coin, true), "");
    std::string error;
    const Bitmap back = read_png(path, &error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(back.width, 32);
    EXPECT_EQ(back.rgba, coin.rgba);
    std::filesystem::remove(path);

    // The folder does not exist, so both the write and the read must fail, each with the path in
    // its message.
    const std::string bad = "/nonexistent-folder/x.png";
    EXPECT_NE(write_png(bad, coin).find(bad), std::string::npos);
    read_png(bad, &error);
    EXPECT_NE(error.find(bad), std::string::npos);
}

} // namespace
