// The yatzy program itself under Xvfb: started with a script that rolls the dice, it writes a
// screenshot in which the score sheet, five dice with their pips and the buttons are where the
// game scene puts them (checked on pixels), and the sound it mixed reaches the audio driver.
#include "platform/backends/gl/png_file.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"

#include "main/headless_accounts.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "scenes/scenes.h"
#include "support/app_data.h"
#include "support/gl_scene_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::Vec2;

constexpr int width = 540;
constexpr int height = 960;

// Runs the program with extra environment entries; its exit status, or -1.
int run(const std::vector<std::string>& args, const std::vector<std::string>& extra_env) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    std::vector<char*> argv;
    std::vector<std::string> a = args;
    for (auto& s : a) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& s : env) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The loudest sample of a WAV file's 16-bit data (0 when it has none).
int loudest_sample(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44) {
        return 0;
    }
    int loudest = 0;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        const auto s = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    return loudest;
}

struct PixelBox {
    int x0, y0, x1, y1;
};

PixelBox box_of(const platform::Engine::Rect& r, float inset = 0.0f) {
    const Vec2 a = test::canvas_to_pixel({r.min.x, r.max.y}, width, height);
    const Vec2 b = test::canvas_to_pixel({r.max.x, r.min.y}, width, height);
    const int ix = static_cast<int>((b.x - a.x) * inset);
    const int iy = static_cast<int>((b.y - a.y) * inset);
    return {static_cast<int>(a.x) + ix, static_cast<int>(a.y) + iy, static_cast<int>(b.x) - ix,
            static_cast<int>(b.y) - iy};
}

// Glyph-sized spots in a box that differ strongly from the box's own main colour.
int ink_spots(const platform::Bitmap& frame, PixelBox b) {
    const test::Rgb ground = test::pixel(frame, b.x0 + 2, (b.y0 + b.y1) / 2);
    const int g = test::luminance(ground);
    return static_cast<int>(test::find_blobs(frame, b.x0, b.y0, b.x1, b.y1, 6, [g](test::Rgb c) {
                                return std::abs(test::luminance(c) - g) > 90;
                            }).size());
}

TEST(GameScreenshot, ARollShowsTheSheetFiveDiceWithPipsAndTheButtons) {
    // Where the game scene puts things, and what the roll throws with this seed: the same scene
    // on the headless backend, on a screen of the same size.
    platform::HeadlessOptions options;
    options.seed = 11;
    platform::HeadlessBackend reference(
        yatzy::with_accounts(test::app_data().settings, std::move(options)));
    reference.device().set_screen(width, height);
    yatzy::register_app(reference.engine(), test::app_data());
    ASSERT_TRUE(reference.engine().has_scene("game"));
    reference.engine().load_scene_now("game");
    reference.frame();
    auto& registry = reference.engine().registry();
    ASSERT_NE(registry.find("GameManager.roll_button"), nullptr);
    reference.click(*registry.find("GameManager.roll_button"));
    reference.advance(3.0);

    const fs::path dir = fs::path(YATZY_BINARY_DIR) / "tests" / "desktop" / "game_run";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "roll.txt") << "# one roll, then wait for the dice to settle\n"
                                       "click GameManager.roll_button\n"
                                       "advance 3\n";
    std::ofstream(dir / "openal.conf")
        << "drivers=wave\n[wave]\nfile=" << (dir / "mix.wav").string() << "\n";
    const fs::path shot = dir / "roll.png";
    const int status =
        run({YATZY_GAME, "--data-dir", (dir / "data").string(), "--window", "540x960", "--seed",
             "11", "--scene", "game", "--script", (dir / "roll.txt").string(), "--screenshot",
             shot.string(), "--after", "3.2"},
            {"ALSOFT_CONF=" + (dir / "openal.conf").string()});
    ASSERT_EQ(status, 0);
    std::string error;
    const platform::Bitmap frame = platform::gl::read_png(shot.string(), &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(frame.width, width);
    ASSERT_EQ(frame.height, height);
    EXPECT_TRUE(fs::exists(dir / "data" / "store.sqlite3"));

    // The sheet: every category row shows its caption as ink on a plain ground.
    for (int c = 0; c < 13; ++c) {
        auto* row = registry.find("GameManager.writers[" + std::to_string(c) + "]");
        ASSERT_NE(row, nullptr);
        auto rect = reference.engine().canvas_rect(*row);
        ASSERT_TRUE(rect);
        EXPECT_GE(ink_spots(frame, box_of(*rect)), 2) << "category row " << c;
    }
    // The dice: each shows as many pips as the value it was thrown.
    const auto* gm = yatzy::GameManager::instance;
    ASSERT_NE(gm, nullptr);
    for (int i = 0; i < 5; ++i) {
        const auto* die = gm->dice_list[static_cast<std::size_t>(i)];
        const auto rect = reference.engine().canvas_rect(die->object());
        ASSERT_TRUE(rect);
        const PixelBox b = box_of(*rect, 0.14f);
        const auto pips = test::find_blobs(frame, b.x0, b.y0, b.x1, b.y1, 5,
                                           [](test::Rgb p) { return test::luminance(p) < 90; });
        EXPECT_EQ(static_cast<int>(pips.size()), die->value) << "die " << i;
        EXPECT_GT(test::luminance(test::pixel(frame, (b.x0 + b.x1) / 2, b.y0 + 2)), 170)
            << "die " << i << " face";
    }
    // The buttons carry their captions.
    for (const char* name : {"GameManager.roll_button", "GameManager.play_button"}) {
        auto rect = reference.engine().canvas_rect(*registry.find(name));
        ASSERT_TRUE(rect);
        EXPECT_GE(ink_spots(frame, box_of(*rect, 0.08f)), 3) << name;
    }
    // The dice's shake sounds went through the mixer to the (file) audio device.
    EXPECT_GT(loudest_sample((dir / "mix.wav").string()), 1000);
}

// On a 16:9 window the game is laid out across the width (the sheet beside the dice and the
// buttons), not drawn as a portrait column between bars: the columns of pixels that differ from
// the table's colour span at least three quarters of the window.
TEST(GameScreenshot, ALandscapeWindowIsFilledAcrossItsWidth) {
    const fs::path dir = fs::path(YATZY_BINARY_DIR) / "tests" / "desktop" / "game_landscape";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "landscape.png";
    const int status =
        run({YATZY_GAME, "--data-dir", (dir / "data").string(), "--window", "1600x900", "--seed",
             "11", "--scene", "game", "--screenshot", shot.string(), "--after", "1.5"},
            {});
    ASSERT_EQ(status, 0);
    std::string error;
    const platform::Bitmap frame = platform::gl::read_png(shot.string(), &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(frame.width, 1600);
    const test::Rgb table = test::pixel(frame, 2, frame.height / 2);
    auto differs = [&](test::Rgb p) {
        return std::abs(p.r - table.r) + std::abs(p.g - table.g) + std::abs(p.b - table.b) > 40;
    };
    int first = frame.width;
    int last = -1;
    for (int x = 0; x < frame.width; ++x) {
        for (int y = 4; y < frame.height - 4; y += 4) {
            if (differs(test::pixel(frame, x, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
                break;
            }
        }
    }
    ASSERT_GE(last, first);
    EXPECT_GE(last - first + 1, frame.width * 3 / 4)
        << "content from x " << first << " to " << last;
    // The table's colour reaches the window's edges: no black bars.
    EXPECT_GT(table.g, table.r + 20);
}

} // namespace
