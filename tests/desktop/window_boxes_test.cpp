// A frame drawn in boxes over the last one and sent to the window box by box leaves the window
// showing what a buffer swap would have shown: the game mid-match with its flare turning, in a
// real window of the desktop backend, read back from the window system and compared pixel for
// pixel with the back buffer.
#include "platform/backends/desktop/desktop_backend.h"
#include "platform/backends/gl/framebuffer_capture.h"

#include "art/colours.h"
#include "art/game_art.h"
#include "scenes/scenes.h"
#include "support/app_data.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowBoxes, AFrameSentInBoxesLeavesTheWindowShowingTheWholeFrame) {
    platform::DesktopOptions options;
    options.assets_dir = YATZY_ASSETS_DIR;
    options.window.width = 540;
    options.window.height = 960;
    options.window.vsync = false;
    options.backdrop = {yatzy::art::table_colour, yatzy::art::surround_colour};
    options.register_art = [](platform::Engine& engine) { yatzy::art::install(engine); };
    options.seed = 7;
    std::string error;
    auto backend = platform::DesktopBackend::create(options, error);
    ASSERT_TRUE(backend) << error;
    platform::GlfwWindow& window = backend->window();
    if (!window.shows_boxes_alone()) {
        GTEST_SKIP() << "this window system and renderer swap whole buffers";
    }
    yatzy::register_app(backend->engine(), test::app_data());
    backend->engine().load_scene_now("game");

    int sent_in_boxes = 0;
    for (int frame = 0; frame < 400 && sent_in_boxes < 3; ++frame) {
        backend->step();
        const bool boxes = backend->drew() && !backend->renderer().last_damage().empty();
        backend->present();
        if (!boxes || frame < 120) {
            continue; // the scene's opening moves are drawn whole first
        }
        ++sent_in_boxes;
        long long area = 0;
        for (const auto& b : backend->renderer().last_damage()) {
            area += b.area();
        }
        EXPECT_LT(area, 540 * 960 / 4) << "the flare's step is a small part of the window";
        const platform::Bitmap shown = window.window_pixels();
        const platform::Bitmap back = platform::gl::read_framebuffer(540, 960);
        ASSERT_EQ(shown.width, 540);
        ASSERT_EQ(shown.height, 960);
        int differing = 0;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 540; ++x) {
                const std::uint8_t* s = shown.pixel(x, y);
                const std::uint8_t* b = back.pixel(x, y);
                differing += s[0] != b[0] || s[1] != b[1] || s[2] != b[2];
            }
        }
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
    EXPECT_EQ(sent_in_boxes, 3);
}

} // namespace
