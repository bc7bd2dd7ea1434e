// The browser backend: the game's canvas with the shared OpenGL ES renderer on WebGL 2, OpenAL
// sound on Web Audio, the store in localStorage, the system's clock and the browser's frame loop
// (requestAnimationFrame). It owns the engine and every facility for the page's lifetime; main/
// creates one per page. Browser build only.
//
// Facilities:
//   [X] device: the canvas's CSS size (live), target frame rate (the browser's own pace), quit
//       (the game ends with a message on the page), web addresses (a new tab), network
//       reachability (navigator.onLine)
//   [X] input: pointer events (mouse, touch, pen; the first finger), keys (Escape is the
//       back key; Space, Enter, Tab, arrows, 1-5)
//   [X] local clock: the browser's local time
//   [X] preference store: one localStorage entry per key ("yatzy:coins"); in memory, reported
//       once with a log line and a notice on the page, when the storage cannot be used
//   [X] audio: OpenAL on Web Audio, the app's clips, started by the first user gesture
//   [X] drawing: the gl/ renderer, the canvas letterboxed into the page at the pixel ratio;
//       the fonts fetched after the first frame (the baked atlas serves until then)
//   [X] the page hidden (another tab, the phone's home screen): no frames at all, so the game's
//       time, its routines and timers, and the opponent stand still; sound paused until the
//       page is back; the screen kept on while the app wants it (a screen wake lock)
//   [X] advertising, purchases, game services: the on-screen sandboxes, their records in memory
//       for the session
//   [X] notifications: the sandbox, in memory for the session, delivered when due
//   [X] analytics: JSON lines on the browser's console
#pragma once

#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/openal/openal_audio.h"
#include "platform/backends/sandbox/sandbox_services.h"
#include "platform/backends/web/console_analytics.h"
#include "platform/backends/web/web_canvas.h"
#include "platform/backends/web/web_device.h"
#include "platform/core/engine.h"
#include "platform/core/event_queue.h"
#include "platform/store/preference_store.h"
#include "platform/time/clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class LocalStorageMedium;

struct WebOptions {
    std::string canvas_id = "canvas";
    gl::Backdrop backdrop; // every frame starts from it
    // Registers the app's pictures, models, texts and sounds with the engine, as soon as it is
    // made (before the first frame). The page's last messages are its texts "Page.closed",
    // "Page.graphics_lost" and "Page.storage_lost".
    std::function<void(Engine&)> register_art;
    std::string assets_dir = "/assets"; // holds fonts/DejaVuSans.ttf and fonts/DejaVuSans-Bold.ttf
    std::uint64_t seed = 0;             // 0: seeded from the browser's random source
    SandboxAccounts accounts;           // what the publisher's accounts hold, for the sandboxes
    // Where the page fetches the fonts from, after its first frame (relative to the page); they
    // are written into assets_dir's fonts/ and serve the characters the baked atlas lacks.
    std::string fonts_url = "fonts/";
    // Asked after every frame: whether the screen should stay on now (a match under way).
    std::function<bool(Engine&)> keeps_screen_on;
};

class WebBackend {
public:
    // Sets everything up on the page's canvas; null and the reason when the game cannot run
    // (no WebGL 2, missing fonts).
    static std::unique_ptr<WebBackend> create(const WebOptions& options, std::string& error);

    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    Engine& engine() { return *engine_; }

    WebCanvas& canvas() { return *canvas_; }

    OpenAlAudio& audio() { return audio_; }

    // One frame: the canvas's size, engine.frame(dt) with dt the real time since the last frame
    // (clamped to 0.1 s, so a stall does not jump the game; times the speed), then drawing. The
    // browser shows the frame when the callback returns.
    void step();

    // Steps the first frame and hands the frame loop to the browser (one step per animation
    // frame after it) and returns. At rest
    // (a few frames in a row with nothing to draw) the loop leaves the animation frames, whose
    // every one costs the browser processor time, and steps 10 times a second instead until a
    // frame draws again or input comes.
    void run();

    // How many times faster than the browser's clock the game's time runs (1: as it should;
    // tests play whole matches at a few times the speed). Taken between 1/4 and 16.
    void set_speed(double speed);

    double speed() const { return speed_; }

    // Whether the game has ended (the app quit, or the WebGL context was lost).
    bool finished() const { return finished_; }

    // The pictures the page decodes are there (or have failed): the first frame, which waited
    // for them, is stepped.
    void pictures_decoded();

    std::string store_description() const;

private:
    WebBackend() = default;
    void store_log(const std::string& line);
    void finish(const std::string& message);
    void rest();
    void wake();
    static void rest_tick(void* self);
    void set_hidden(bool hidden);
    void fetch_fonts();
    void font_fetched(const std::string& name, const std::uint8_t* bytes, int size);

    // The services outlive the engine (they are declared before it).
    WebDevice device_;
    SystemClock clock_;
    OpenAlAudio audio_{OpenAlAudio::Opening::Later}; // opened at the first gesture or sound
    EventQueue events_;
    std::unique_ptr<ConsoleAnalytics> analytics_;
    SandboxServices sandboxes_;
    std::unique_ptr<WebCanvas> canvas_;
    gl::GlRenderer renderer_;
    std::unique_ptr<PreferenceStore> store_; // outlives the engine, which commits it last
    std::unique_ptr<Engine> engine_;
    LocalStorageMedium* medium_ = nullptr; // owned by store_
    std::vector<std::string> early_log_;   // lines written before the engine's log exists
    double last_frame_ = 0.0;
    double next_delivery_ = 0.0; // when due notifications are next looked for
    bool first_frame_done_ = false;
    bool storage_notice_shown_ = false;
    bool finished_ = false;
    int undrawn_frames_ = 0; // animation frames in a row that drew nothing
    bool resting_ = false;
    long rest_timer_ = 0;            // the browser's timeout for the next resting step (0: none)
    bool hidden_ = false;            // the page is hidden: no steps at all
    bool awaiting_pictures_ = false; // no steps until the page's pictures are decoded
    double speed_ = 1.0;
    std::function<bool(Engine&)> keeps_screen_on_;
    bool screen_kept_on_ = false;
    std::string fonts_url_;
    std::string fonts_dir_;                   // where the fetched fonts are written
    std::vector<std::string> fonts_to_fetch_; // file names
    int fonts_pending_ = -1;                  // -1: not fetched yet
};

} // namespace platform
