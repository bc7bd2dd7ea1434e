// The Linux desktop backend: a GLFW window with the shared OpenGL ES renderer, OpenAL sound,
// the store in an SQLite file, the system's clock and a real-time frame loop. It owns the engine
// and every facility for its own lifetime; main/ creates one per run.
//
// Facilities:
//   [X] device: window size (live), target frame rate, quit, web addresses (xdg-open), network
//       reachability (an interface other than loopback is up)
//   [X] input: mouse clicks and drags (touch screens arrive as the mouse), keys (Escape is
//       the back key; Space, Enter, Tab, arrows, 1-5)
//   [X] local clock: the system's local time
//   [X] preference store: SQLite file in the data folder, written only under the folder's lock;
//       an unreadable file is kept aside for a fresh one, and the run goes on in memory when none
//       can be written or the lock cannot be held (with a log line and the store notice for the
//       player)
//   [X] audio: OpenAL Soft, the app's clips, the device opened when the first one plays; silent
//       with one log line without a sound device
//   [X] drawing: the gl/ renderer, the canvas letterboxed into the window
//   [X] advertising, purchases, game services: the on-screen sandboxes (test adverts, a purchase
//       sheet, a leaderboard screen), keeping their records in the data folder
//   [X] notifications: the sandbox, kept in the data folder and delivered when due
//   [X] analytics: appended to analytics.jsonl in the data folder
#pragma once

#include "platform/backends/desktop/desktop_device.h"
#include "platform/backends/desktop/glfw_window.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/openal/openal_audio.h"
#include "platform/backends/sandbox/file_analytics.h"
#include "platform/backends/sandbox/sandbox_services.h"
#include "platform/core/bitmap.h"
#include "platform/core/engine.h"
#include "platform/core/event_queue.h"
#include "platform/store/preference_store.h"
#include "platform/time/clock.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DataFolderLock;

struct DesktopOptions {
    std::string data_dir; // the store and the services' records; empty: nothing is kept
    // The data folder's lock as the entry point took it; null: the store takes it.
    std::shared_ptr<DataFolderLock> folder_lock;
    std::string assets_dir; // holds fonts/DejaVuSans.ttf and fonts/DejaVuSans-Bold.ttf
    // Where the linked shader programs are kept between runs (see default_cache_dir); empty:
    // compiled at every start.
    std::string program_binaries;
    WindowOptions window;
    gl::Backdrop backdrop; // the window shows it at once, and every frame starts from it
    // Registers the app's pictures, models, texts and sounds with the engine, as soon as it is
    // made (before the store notice and the first frame).
    std::function<void(Engine&)> register_art;
    std::string icon;       // the picture the window's icon is (its 128-pixel level); empty: none
    std::uint64_t seed = 0; // 0: seeded from the clock
    bool redraw_always = false; // draw every frame, also those in which nothing changed
    // Seconds of game time in every frame, whatever the clock says, and no wait between frames:
    // a run then steps the same times on any machine under any load (tests). 0: each frame
    // advances by the real time since the last one, and the loop keeps to the frame rate.
    double fixed_step = 0.0;
    SandboxAccounts accounts; // what the publisher's accounts hold, for the sandboxes
};

class DesktopBackend {
public:
    // Opens the window and sets everything up; null and the reason when the game cannot run
    // (no display, no OpenGL ES 3.0, missing fonts).
    static std::unique_ptr<DesktopBackend> create(DesktopOptions options, std::string& error);

    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    Engine& engine() { return *engine_; }

    GlfwWindow& window() { return *window_; }

    gl::GlRenderer& renderer() { return renderer_; }

    OpenAlAudio& audio() { return audio_; }

    // One frame: window events, engine.frame(dt) with dt the real time since the last frame
    // (clamped to 0.1 s) or the fixed step, then drawing into the back buffer, unless nothing
    // visible changed since the frame on screen. Swap with present().
    void step();

    // Whether the last step drew (false: the window still shows the same picture).
    bool drew() const { return drew_; }

    // The frame just stepped, as a picture (before present()); drawn now if the step did not.
    Bitmap capture();
    // Shows the frame if one was drawn, and waits for the next one (vsync, or a sleep to the
    // target frame rate): the engine keeps its frame rate whether or not anything is drawn.
    // With a fixed step it does not wait.
    void present();

    // Whether the loop should end: the window was closed, or the app asked to quit.
    bool finished() const;

    // Frames until finished: before_frame runs before each frame; after_draw runs once the
    // frame is drawn (before it is shown) and ends the loop by returning false.
    struct Hooks {
        std::function<void()> before_frame;
        std::function<bool()> after_draw;
        // After the frame was presented (its buffers swapped, when it was drawn); false stops.
        std::function<bool()> after_present;
    };

    void run(const Hooks& hooks = {});

    // Where the store lives ("memory" when it is not in a file).
    std::string store_description() const;

private:
    DesktopBackend() = default;
    void show_icon(const std::string& picture, const std::string& baked_dir);

    // The services outlive the engine (they are declared before it).
    DesktopDevice device_;
    SystemClock clock_;
    OpenAlAudio audio_{OpenAlAudio::Opening::Later};
    EventQueue events_;
    std::unique_ptr<FileAnalytics> analytics_;
    SandboxServices sandboxes_;
    std::unique_ptr<GlfwWindow> window_;
    gl::GlRenderer renderer_;
    std::unique_ptr<PreferenceStore> store_; // outlives the engine, which commits it last
    std::unique_ptr<Engine> engine_;
    double last_frame_ = 0.0;
    double next_delivery_ = 0.0; // when due notifications are next looked for
    double next_deadline_ = 0.0;
    double busy_until_ = 0.0; // the full frame rate until then, half of it afterwards
    bool drew_before_ = false;
    bool quit_done_ = false;
    bool drew_ = false;
    bool redraw_always_ = false;
    double fixed_step_ = 0.0;
};

} // namespace platform
