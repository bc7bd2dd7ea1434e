// A live resize of the desktop window starts again from a whole frame: the menu from portrait to
// landscape and back and from square to wide, a roll whose dice are in flight and the opponent's
// turn, each resized in a real window of the desktop backend while it runs. Every picture the
// window shows afterwards (read back from the window system) must be the same frame drawn whole
// by a renderer of its own; and the picture at rest must be, pixel for pixel, what a fresh start
// of the game at the new size, played the same way, shows. Both runs step the same fixed frame
// times (the fresh one as many frames where the live one waited for a new size to arrive), so
// everything (the dice's landing, the flare's turning) is at the same point in both.
#include "platform/backends/desktop/desktop_backend.h"
#include "platform/backends/gl/framebuffer_capture.h"
#include "platform/backends/gl/png_file.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"

#include "art/colours.h"
#include "art/game_art.h"
#include "base/setting_row.h"
#include "match/game_manager.h"
#include "scenes/scenes.h"
#include "support/app_data.h"

#include <GLFW/glfw3.h>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Size {
    int width;
    int height;
};

constexpr Size portrait{390, 844};
constexpr Size landscape{1600, 900};
constexpr Size square{1080, 1080};

void save(const std::string& name, const platform::Bitmap& picture) {
    const std::string dir = std::string(YATZY_BINARY_DIR) + "/tests/desktop/frames";
    std::filesystem::create_directories(dir);
    platform::gl::write_png(dir + "/" + name + ".png", picture);
}

// Pixels that differ between two pictures of one size.
int differing(const platform::Bitmap& a, const platform::Bitmap& b) {
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::uint8_t* p = a.pixel(x, y);
            const std::uint8_t* q = b.pixel(x, y);
            count += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
        }
    }
    return count;
}

// One run of the game in a real window: its frames as the game's loop runs them (a fixed step),
// the player's clicks, live resizes and the pictures compared on the way. A live run resizes
// its window where the play asks; a fresh one starts at the last size and ignores the resizes.
class GameRun {
public:
    // `resize_frames`: the frames each resize of the live run took to arrive, which the live run
    // fills and a fresh one steps.
    GameRun(Size size, const std::string& scene, bool live, std::string name,
            std::vector<int>& resize_frames)
        : live_(live)
        , name_(std::move(name))
        , resize_frames_(resize_frames) {
        platform::DesktopOptions options;
        options.assets_dir = YATZY_ASSETS_DIR;
        options.window.width = size.width;
        options.window.height = size.height;
        options.window.vsync = false;
        options.backdrop = {yatzy::art::table_colour, yatzy::art::surround_colour};
        options.register_art = [](platform::Engine& engine) { yatzy::art::install(engine); };
        options.seed = 11;
        // Frame times that neither the machine's load nor the resizes change: where a die's turn
        // ends as it lands, and the flare's angle, depend on the times they were stepped through.
        // A power of two, so the game's time adds up exactly and a wait of the same length
        // takes the same frames wherever it starts; 16 a second keep the whole-frame checks
        // (a reference frame drawn and two read-backs each) to the processor time of a run at
        // the real frame rate.
        options.fixed_step = 1.0 / 16.0;
        // The linked programs kept between the runs: each run would otherwise compile them all.
        options.program_binaries = std::string(YATZY_BINARY_DIR) + "/tests/desktop/programs";
        std::string error;
        backend_ = platform::DesktopBackend::create(options, error);
        if (!backend_) {
            ADD_FAILURE() << error;
            return;
        }
        yatzy::register_app(engine(), test::app_data());
        // The opponent at its fast pace: the same throws, in a shorter turn.
        engine().prefs().set_int(yatzy::setting_rows::opponent_pace.key, 1);
        engine().load_scene_now(scene);
        reference_ = std::make_unique<platform::gl::GlRenderer>();
        platform::gl::RendererOptions r;
        r.backdrop = options.backdrop;
        r.font_regular = std::string(YATZY_ASSETS_DIR) + "/fonts/DejaVuSans.ttf";
        r.font_bold = std::string(YATZY_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf";
        r.baked_dir = std::string(YATZY_ASSETS_DIR) + "/baked";
        r.finish_every_quads = 100;
        r.program_binaries = options.program_binaries;
        EXPECT_EQ(reference_->init(r), "");
    }

    ~GameRun() {
        reference_.reset(); // while the window's context is still there
    }

    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool ok() const { return backend_ && backend_->window().shows_boxes_alone(); }

    platform::Engine& engine() { return backend_->engine(); }

    void frame() {
        backend_->step();
        backend_->present();
    }

    // Frames for `seconds` of the game's time, each picture compared with a whole frame when
    // `checking` (right after a resize).
    void wait(double seconds, bool checking = false) {
        const double end = engine().time() + seconds;
        while (engine().time() < end) {
            frame();
            if (checking) {
                expect_drawn_whole();
            }
        }
    }

    // Frames until the condition holds (at most `limit` seconds of game time).
    void wait_for(const std::function<bool()>& done, double limit, bool checking = false) {
        const double end = engine().time() + limit;
        while (!done() && engine().time() < end) {
            frame();
            if (checking) {
                expect_drawn_whole();
            }
        }
        EXPECT_TRUE(done()) << name_ << ": not within " << limit << " s";
    }

    // A press and release at the registered object's centre, through hit testing.
    void click(const std::string& name) {
        platform::SceneObject* target = engine().registry().find(name);
        ASSERT_NE(target, nullptr) << name;
        const auto rect = engine().canvas_rect(*target);
        ASSERT_TRUE(rect && target->active_in_hierarchy()) << name << " is not on the screen";
        const platform::Vec2 at = engine().canvas_to_screen(rect->centre());
        engine().input().pointer_down(at);
        engine().input().pointer_up(at);
        frame();
    }

    // The window resized as a player's drag does, then its pictures compared with whole frames
    // for a while. The game runs on while the window system takes the new size, which arrives
    // in the events a frame polls: that frame is drawn at the new size into the buffer the
    // driver still holds at the old one (it takes up the new size at that frame's swap), so the
    // comparisons start with the next one. How many frames that took, which load decides, is
    // kept in `resize_frames`, and a fresh run steps as many at that point.
    void resize(Size to, double checked_seconds = 0.5) {
        if (live_) {
            glfwSetWindowSize(backend_->window().handle(), to.width, to.height);
            auto arrived = [&] {
                return backend_->window().framebuffer_width() == to.width &&
                       backend_->window().framebuffer_height() == to.height;
            };
            int frames = 0;
            const double give_up = glfwGetTime() + 10.0;
            while (!arrived() && glfwGetTime() < give_up) {
                frame();
                ++frames;
            }
            ASSERT_TRUE(arrived()) << name_ << ": the window did not take the new size";
            ASSERT_GT(frames, 0) << name_ << ": the new size came before any frame polled it";
            resize_frames_.push_back(frames);
            ++resizes_;
        } else {
            ASSERT_LT(resizes_, resize_frames_.size())
                << name_ << ": more resizes than the live run";
            for (int i = 0; i < resize_frames_[resizes_]; ++i) {
                frame();
            }
            ++resizes_;
        }
        wait(checked_seconds, live_); // a fresh run as long as the live one plays on
    }

    // What the window shows, read back from the window system.
    platform::Bitmap shown() { return backend_->window().window_pixels(); }

    // The frame just run drawn whole by a renderer that has drawn nothing of this run before,
    // over the window's back buffer (a framebuffer of another format blends a few edge pixels
    // differently). Where the window shows the frame right, the back buffer already holds it,
    // so this changes none of its pixels.
    platform::Bitmap drawn_whole() {
        const int w = backend_->window().framebuffer_width();
        const int h = backend_->window().framebuffer_height();
        reference_->draw(engine(), w, h);
        return platform::gl::read_framebuffer(w, h);
    }

    void expect_drawn_whole() {
        if (failures_ >= 3) {
            return; // told enough
        }
        const platform::Bitmap on_screen = shown();
        const platform::Bitmap whole = drawn_whole();
        ASSERT_EQ(on_screen.width, whole.width);
        ASSERT_EQ(on_screen.height, whole.height);
        const int wrong = differing(on_screen, whole);
        ++checked_;
        if (wrong != 0 && failures_++ == 0) {
            save(name_ + "-shown", on_screen);
            save(name_ + "-whole", whole);
        }
        EXPECT_EQ(wrong, 0) << name_ << ", resize " << resizes_ << ", picture " << checked_
                            << ": pixels unlike the whole frame (frames/" << name_ << "-shown.png)";
    }

    int checked() const { return checked_; }

    // Frames for `seconds` at rest: what animates then (the flare turning) is drawn again in
    // boxes, never whole.
    void wait_at_rest(double seconds) {
        const double end = engine().time() + seconds;
        while (engine().time() < end) {
            frame();
            EXPECT_TRUE(!backend_->drew() || !backend_->renderer().last_damage().empty())
                << name_ << ": drawn whole at rest";
        }
    }

private:
    bool live_;
    std::string name_;
    std::unique_ptr<platform::DesktopBackend> backend_;
    std::unique_ptr<platform::gl::GlRenderer> reference_;
    std::vector<int>& resize_frames_;
    std::size_t resizes_ = 0;
    int checked_ = 0;
    int failures_ = 0;
};

struct Case {
    const char* name;
    Size start;
    Size end;
    const char* scene;
    std::function<void(GameRun&)> play;
};

yatzy::GameManager::Turn turn() {
    return yatzy::GameManager::instance != nullptr ? yatzy::GameManager::instance->turn
                                                   : yatzy::GameManager::Turn::Player;
}

const Case cases[] = {
    {"portrait-landscape-portrait", portrait, portrait, "menu",
     [](GameRun& run) {
         run.wait(0.5);
         run.click("DailyReward.close_gift");
         run.wait(1.0);
         run.resize(landscape, 1.0);
         run.resize(portrait, 1.0);
     }},
    {"square-to-wide", square, landscape, "menu",
     [](GameRun& run) {
         run.wait(0.5);
         run.click("DailyReward.close_gift");
         run.wait(1.0);
         run.resize(landscape, 1.0);
     }},
    {"dice-in-flight", portrait, landscape, "game",
     [](GameRun& run) {
         run.wait(1.0);
         run.click("GameManager.roll_button");
         run.wait(0.3);
         run.resize(landscape, 2.0); // the dice land meanwhile
         // A cell chosen: the hint's pulses end, and the play button's pulses of a first
         // choice after two seconds, so the picture comes to rest.
         run.click("GameManager.writers[12]");
         run.wait(2.2);
     }},
    {"opponents-turn", square, landscape, "game",
     [](GameRun& run) {
         run.wait(1.0);
         run.click("GameManager.roll_button");
         run.wait(2.0);
         run.click("GameManager.writers[12]");
         run.click("GameManager.play_button");
         run.wait_for([] { return turn() == yatzy::GameManager::Turn::Bot; }, 3.0);
         run.wait(0.8); // its first throw in flight
         run.resize(landscape, 1.0);
         run.wait_for([] { return turn() == yatzy::GameManager::Turn::Player; }, 20.0, true);
     }},
};

class WindowResize : public ::testing::TestWithParam<Case> {};

TEST_P(WindowResize, EveryPictureAfterALiveResizeIsAWholeFrameAndAFreshStartsAtRest) {
    const Case& c = GetParam();
    platform::Bitmap live_rest;
    std::vector<int> resize_frames;
    {
        GameRun live(c.start, c.scene, true, std::string(c.name) + "-live", resize_frames);
        if (!live.ok()) {
            GTEST_SKIP() << "this window system and renderer give no window read-back";
        }
        c.play(live);
        live.wait(0.5, true);
        EXPECT_GE(live.checked(), 10);
        live.wait_at_rest(0.4);
        live_rest = live.shown();
    }
    GameRun fresh(c.end, c.scene, false, std::string(c.name) + "-fresh", resize_frames);
    ASSERT_TRUE(fresh.ok());
    c.play(fresh);
    fresh.wait(0.5);
    fresh.wait_at_rest(0.4);
    const platform::Bitmap at_rest = fresh.shown();
    ASSERT_EQ(at_rest.width, live_rest.width);
    ASSERT_EQ(at_rest.height, live_rest.height);
    const int wrong = differing(live_rest, at_rest);
    if (wrong != 0) {
        save(std::string(c.name) + "-live-rest", live_rest);
        save(std::string(c.name) + "-fresh-rest", at_rest);
    }
    EXPECT_EQ(wrong, 0) << c.name << ": the picture at rest after the resizes and a fresh start's";
}

INSTANTIATE_TEST_SUITE_P(LiveResizes, WindowResize, ::testing::ValuesIn(cases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

} // namespace
