// The desktop game's small parts: its command line, where its data lives, which keys mean what,
// the script player that drives it in screenshot runs, and silence without a sound device.
#include "platform/backends/desktop/data_dir.h"
#include "platform/backends/desktop/glfw_window.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/openal/openal_audio.h"
#include "platform/core/debug_log.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

#include "main/desktop/desktop_args.h"
#include "main/desktop/script_player.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using yatzy::parse_desktop_args;

// Looks for a part of a line, so the tests depend on the offending word being named and not on the
// wording around it.
bool has_line(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The result carries either `args` or an `error` text. The first call passes options with valid
// values together, the next two a flag alone, and the table below takes one faulty command line at
// a time.
TEST(DesktopArgs, ReadsEveryOptionAndRejectsBadOnesWithAMessage) {
    auto ok = parse_desktop_args({"--data-dir", "/tmp/d", "--window", "540x960", "--screenshot",
                                  "a.png", "--after", "2.5", "--script", "s.txt", "--seed", "7",
                                  "--scene", "game", "--frames", "300", "--redraw-always"});
    // Stops the test here on a refusal, since the lines below dereference `args`.
    ASSERT_TRUE(ok.args) << ok.error;
    EXPECT_EQ(ok.args->data_dir, "/tmp/d");
    EXPECT_EQ(ok.args->width, 540);
    EXPECT_EQ(ok.args->height, 960);
    EXPECT_EQ(ok.args->screenshot, "a.png");
    EXPECT_DOUBLE_EQ(ok.args->after, 2.5);
    EXPECT_EQ(ok.args->script, "s.txt");
    EXPECT_EQ(ok.args->seed, 7u);
    EXPECT_EQ(ok.args->scene, "game");
    EXPECT_EQ(ok.args->frames, 300);
    EXPECT_TRUE(ok.args->redraw_always);
    EXPECT_TRUE(parse_desktop_args({"--help"}).args->help);
    EXPECT_TRUE(parse_desktop_args({"--version"}).args->version);

    // Some entries are well formed and still refused: 10x10 parses as a size, and "nan" is a
    // number to many parsers but slips through a plain `after < 0` check, because comparisons with
    // NaN are false. "--screenshot" and "--after" are each refused alone, though the full command
    // line above gives both and passes.
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"},  {"--data-dir"},     {"--window", "wide"},  {"--window", "10x10"},
        {"--after", "-1"}, {"--after", "nan"}, {"--screenshot", "x"}, {"--after", "2"},
        {"--seed", "0"},   {"--seed", "1.5"},  {"--frames", "0"},     {"--frames", "2.5"},
        {"--frames"},
    };
    for (const auto& argv : bad) {
        const auto r = parse_desktop_args(argv);
        EXPECT_FALSE(r.args) << argv[0];
        EXPECT_FALSE(r.error.empty()) << argv[0];
    }
}

// An unset, an empty and a relative XDG path all fall back to the directory under home, so the
// data never lands relative to wherever the game was started.
TEST(DataDir, FollowsXdgDataHomeThenHome) {
    EXPECT_EQ(platform::data_dir_for("/x/data", "/home/p"), "/x/data/yatzy");
    EXPECT_EQ(platform::data_dir_for(nullptr, "/home/p"), "/home/p/.local/share/yatzy");
    EXPECT_EQ(platform::data_dir_for("", "/home/p"), "/home/p/.local/share/yatzy");
    EXPECT_EQ(platform::data_dir_for("relative", "/home/p"), "/home/p/.local/share/yatzy");
    EXPECT_EQ(platform::cache_dir_for("/x/cache", "/home/p"), "/x/cache/yatzy");
    EXPECT_EQ(platform::cache_dir_for("relative", "/home/p"), "/home/p/.cache/yatzy");
    // With neither variable there is no place to name: the result is empty, not a path built on a
    // missing home.
    EXPECT_EQ(platform::cache_dir_for(nullptr, nullptr), "");
}

TEST(DesktopKeys, MapsGameKeysAndIgnoresOthers) {
    using platform::Key;
    EXPECT_EQ(platform::key_for_glfw(GLFW_KEY_ESCAPE), Key::Back);
    EXPECT_EQ(platform::key_for_glfw(GLFW_KEY_BACKSPACE), std::nullopt); // Escape only
    EXPECT_EQ(platform::key_for_glfw(GLFW_KEY_SPACE), Key::Space);
    EXPECT_EQ(platform::key_for_glfw(GLFW_KEY_KP_ENTER), Key::Enter);
    EXPECT_EQ(platform::key_for_glfw(GLFW_KEY_LEFT), Key::Left);
    EXPECT_EQ(platform::key_for_glfw(GLFW_KEY_1), Key::Num1);
    // Keypad digits count as the same keys as the row above the letters.
    EXPECT_EQ(platform::key_for_glfw(GLFW_KEY_KP_5), Key::Num5);
    EXPECT_EQ(platform::key_for_glfw(GLFW_KEY_6), std::nullopt);
    EXPECT_EQ(platform::key_for_glfw(GLFW_KEY_A), std::nullopt);
}

TEST(ScriptPlayer, ClicksKeysWaitsAndGoesOnPastFailures) {
    platform::HeadlessBackend backend;
    platform::Engine& engine = backend.engine();
    int clicks = 0;
    int space = 0;
    auto& button = engine.create_object("button");
    button.set_size({200, 100});
    button.set_position({100, -300, 0});
    button.add_component<platform::Button>().add_listener([&] { ++clicks; });
    engine.registry().add("Test.button", button);

    // Adds one for each frame in which the key counts as newly pressed, so two presses in
    // consecutive frames must give 2, and a key merely held over would not.
    struct SpaceCounter : platform::Component {
        int* count;

        explicit SpaceCounter(int* c)
            : count(c) {}

        void update(float) override {
            *count += engine().input().key_pressed(platform::Key::Space);
        }
    };

    button.add_component<SpaceCounter>(&space);

    // The three faulty lines stand between the keys and the screenshot, so the screenshot can be
    // asked for only if the player carries on after each of them.
    yatzy::ScriptPlayer script("# a comment\n"
                               "click Test.button\n"
                               "advance 0.5\n"
                               "key space\n"
                               "key space\n"
                               "frobnicate\n"
                               "click Nobody.home\n"
                               "key f12\n"
                               "screenshot shot.png\n"
                               "advance 0.25\n"
                               "quit\n");
    // The script goes first, so the input it feeds in is seen by the updates of that same frame;
    // the click below is counted after a single frame.
    auto frame = [&] {
        script.before_frame(engine);
        backend.frame();
    };
    frame();
    EXPECT_EQ(clicks, 1);
    // The wait: the click took the first frame, then half a second passes before the key.
    for (int i = 0; i < 100 && space == 0; ++i) {
        frame();
    }
    // The loop gives up after 100 frames, so a key that never arrives fails here instead of
    // hanging the test.
    EXPECT_EQ(space, 1);
    // The click's frame (1/60 s) and the wait (0.5 s) make about 0.517 s at the least; the small
    // allowance is for rounding. The upper bound, 0.55 s, leaves two frames of slack.
    EXPECT_GE(engine.time(), 0.5 + 1.0 / 60 - 1e-6);
    EXPECT_LT(engine.time(), 0.5 + 3.0 / 60);
    frame(); // one key per frame: two presses, not one
    EXPECT_EQ(space, 2);
    // The second key ended its frame, so the screenshot line has not been reached. The next frame
    // gets through the faulty lines and the screenshot together: a failed line costs no frame of
    // its own.
    EXPECT_TRUE(script.take_screenshots().empty());
    frame();
    EXPECT_EQ(script.take_screenshots(), std::vector<std::string>{"shot.png"});
    const auto lines = engine.log().take();
    EXPECT_TRUE(has_line(lines, "frobnicate"));
    EXPECT_TRUE(has_line(lines, "Nobody.home"));
    EXPECT_TRUE(has_line(lines, "f12"));
    // The wait of 0.25 s still stands before "quit".
    EXPECT_FALSE(script.done());
    EXPECT_FALSE(engine.device().quit_requested());
    // 20 frames are about 0.33 s, more than the 0.25 s still to wait.
    for (int i = 0; i < 20; ++i) {
        frame();
    }
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(engine.device().quit_requested());
}

// 18446744073709551616 is 2^64, one above the largest seed. Converting a floating-point value
// outside the target's range to an integer is undefined in C++, hence the check before it.
TEST(ScriptPlayer, ASeedOutsideSixtyFourBitsIsRefusedBeforeAnyConversion) {
    platform::HeadlessBackend backend;
    platform::Engine& engine = backend.engine();
    yatzy::ScriptPlayer script("seed 1e30\nseed 18446744073709551616\nseed -1\nseed 2.5\n"
                               "seed 18446744073709551615\n");
    script.before_frame(engine);
    const auto lines = engine.log().take();
    // One line for each refused seed; the fifth, 2^64 - 1, is accepted without a word. All five
    // are handled before a single frame.
    ASSERT_EQ(lines.size(), 4u);
    for (const char* bad : {"1e30", "18446744073709551616", "-1", "2.5"}) {
        EXPECT_TRUE(has_line(lines, bad)) << bad;
    }
    // Seeding again with the same number repeats the first draw, which shows that the last seed
    // arrived exactly. Read through a double, 2^64 - 1 would have rounded up to 2^64.
    const int drawn = engine.random().range(0, 1'000'000);
    engine.random().seed(UINT64_MAX);
    EXPECT_EQ(engine.random().range(0, 1'000'000), drawn);
}

TEST(OpenAlAudio, WithoutADeviceItIsSilentSaysSoOnceAndKeepsCounting) {
    // An audio driver that does not exist: what a machine without a sound card looks like.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    // This constructor tries the device at once, so the variable is needed just around it and is
    // removed before it can affect other tests.
    platform::OpenAlAudio audio;
    unsetenv("ALSOFT_DRIVERS");
    EXPECT_FALSE(audio.has_device());
    EXPECT_NE(audio.status().find("silent"), std::string::npos);
    platform::DebugLog log;
    // Attached after the failed opening, so that failure is read from `status()` and the log
    // starts empty.
    audio.set_log(&log);
    platform::AudioClip clip;
    clip.name = "shake_2";
    clip.samples.assign(1000, 100);
    audio.play(clip, 1.0f);
    audio.play(clip, 1.0f);
    EXPECT_EQ(audio.plays(), 2);
    EXPECT_TRUE(log.take().empty()); // nothing more to say per playback
    platform::AudioClip empty;
    empty.name = "mystery";
    audio.play(empty, 1.0f);
    audio.play(empty, 1.0f);
    EXPECT_EQ(log.take().size(), 1u); // a clip without sound is reported once
}

TEST(OpenAlAudio, OpenedByTheFirstClipWithSoundWhichSaysOnceThatThereIsNoDevice) {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    // Nothing is opened yet, so the driver variable has to stay set until the first clip with
    // samples has been played.
    platform::OpenAlAudio audio(platform::OpenAlAudio::Opening::Later);
    platform::DebugLog log;
    audio.set_log(&log);
    EXPECT_FALSE(audio.opened());
    EXPECT_TRUE(audio.status().empty());
    platform::AudioClip empty;
    empty.name = "mystery";
    audio.play(empty, 1.0f);
    EXPECT_FALSE(audio.opened()); // a clip without sound opens nothing
    // Throws away what the empty clip reported, so that the count below covers the device message
    // alone.
    log.take();
    platform::AudioClip clip;
    clip.name = "shake_2";
    clip.samples.assign(1000, 100);
    audio.play(clip, 1.0f);
    audio.play(clip, 1.0f);
    unsetenv("ALSOFT_DRIVERS");
    EXPECT_TRUE(audio.opened());
    EXPECT_FALSE(audio.has_device());
    const std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("silent"), std::string::npos);
    // The empty clip counts as a play too: one of it and two of the other.
    EXPECT_EQ(audio.plays(), 3);
}

} // namespace
