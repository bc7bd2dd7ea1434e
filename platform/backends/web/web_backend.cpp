// Setting up the browser's facilities, and the browser-driven frame loop.
#include "platform/backends/web/web_backend.h"

#include "platform/backends/sandbox/sandbox_service.h"
#include "platform/backends/web/browser_storage.h"
#include "platform/backends/web/local_storage_medium.h"
#include "platform/backends/web/web_page.h"
#include "platform/core/art_library.h"
#include "platform/core/debug_log.h"

#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <emscripten.h>
#include <random>
#include <sys/stat.h>
#include <utility>

namespace platform {

namespace {

constexpr double longest_step = 0.1;

// The loop rests after this many animation frames in a row drew nothing (the flare's steps, 4
// frames apart, keep it running), and then steps at this interval.
constexpr int frames_before_rest = 8;
constexpr double resting_step_ms = 100.0;

// Samples per pixel of the renderer's framebuffer: what WebGL's own antialiasing takes.
constexpr int canvas_samples = 4;

// The page's audio, opened at the first gesture (web_library.js calls yatzy_page_gesture).
OpenAlAudio* gesture_audio = nullptr;

double now_seconds() {
    return emscripten_get_now() / 1000.0;
}

// A font file larger than this is not one of ours.
constexpr int largest_font_bytes = 8 << 20;

std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::uint64_t random_seed() {
    std::random_device source; // the browser's crypto.getRandomValues
    const std::uint64_t seed = (static_cast<std::uint64_t>(source()) << 32) ^ source();
    return seed != 0 ? seed : 1;
}

} // namespace

namespace {
WebBackend* awaiting_pictures = nullptr; // the backend whose first frame waits for them
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void yatzy_page_pictures_decoded() {
    if (WebBackend* b = std::exchange(awaiting_pictures, nullptr)) {
        b->pictures_decoded();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void yatzy_page_gesture() {
    if (gesture_audio != nullptr) {
        gesture_audio->open();
    }
}

std::unique_ptr<WebBackend> WebBackend::create(const WebOptions& options, std::string& error) {
    std::unique_ptr<WebBackend> b(new WebBackend());

    b->canvas_ = WebCanvas::open(options.canvas_id, error);
    if (!b->canvas_) {
        return nullptr;
    }
    web_page::mark("canvas");
    gl::RendererOptions r;
    r.backdrop = options.backdrop;
    r.font_regular = options.assets_dir + "/fonts/DejaVuSans.ttf";
    r.font_bold = options.assets_dir + "/fonts/DejaVuSans-Bold.ttf";
    r.baked_dir = options.assets_dir + "/baked";
    // The glyph atlas and the first screen's pictures only: the page stays small.
    r.every_picture_baked = false;
    // Those the page decoded while the game loaded (page_start.js): the browser's decoder, on
    // threads of its own, and the levels below made by the graphics driver, not by the game.
    r.decoded_picture = [](const std::string& name, int width, int height) {
        return web_page::put_decoded_picture(name, width, height);
    };
    // One UI program for every kind of quad: a browser mostly draws on a graphics processor,
    // and each further program costs the first frame its compiling.
    r.program_per_kind = false;
    r.check_errors_at_start = false;
    // The fonts come after the first frame (fetch_fonts): the baked atlas has every character
    // the game's texts use, and the two files would add a third to what the page loads first.
    r.fonts_arrive_later = true;
    b->fonts_url_ = options.fonts_url;
    b->fonts_dir_ = options.assets_dir + "/fonts";
    b->fonts_to_fetch_ = {file_name_of(r.font_regular), file_name_of(r.font_bold)};
    b->keeps_screen_on_ = options.keeps_screen_on;
    if (std::string e = b->renderer_.init(r); !e.empty()) {
        error = e;
        return nullptr;
    }
    web_page::mark("renderer");
    // The canvas keeps nothing between frames; the renderer's own framebuffer does, with the
    // samples the browser's antialiasing would take (web_canvas.cpp).
    b->renderer_.set_framebuffer_keeps_picture(false);
    b->renderer_.set_target_samples(canvas_samples, GL_RGB8); // no alpha channel, as the canvas
    if (!b->renderer_.art_note().empty()) {
        b->early_log_.push_back(b->renderer_.art_note());
    }

    WebBackend* self = b.get();
    auto medium = std::make_unique<LocalStorageMedium>(
        std::make_unique<BrowserStorage>(),
        [self](const std::string& line) { self->store_log(line); });
    b->medium_ = medium.get();

    // The services keep their records for the session only (there is no data folder).
    b->analytics_ = std::make_unique<ConsoleAnalytics>([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    const std::uint64_t seed = options.seed != 0 ? options.seed : random_seed();
    b->sandboxes_ = SandboxServices::create(b->events_, std::string(), seed, options.accounts);

    Facilities f;
    f.events = &b->events_;
    f.device = &b->device_;
    f.clock = &b->clock_;
    f.audio = &b->audio_;
    b->sandboxes_.fill(f);
    f.analytics = b->analytics_.get();
    b->store_ = std::make_unique<PreferenceStore>(std::move(medium));
    f.store = b->store_.get();
    b->engine_ = std::make_unique<Engine>(f);
    Engine& engine = *b->engine_;
    engine.log().set_echo(true);
    if (options.register_art) {
        options.register_art(engine);
    }
    engine.random().seed(seed);
    b->sandboxes_.attach(engine);
    web_page::mark("engine");
    b->device_.set_log(&engine.log());
    b->audio_.set_log(&engine.log());
    if (!b->audio_.status().empty()) {
        engine.log().line(b->audio_.status());
    }
    for (const std::string& line : b->early_log_) {
        engine.log().line(line);
    }
    b->early_log_.clear();
    // The Web Audio context is made at the first gesture (or sound), not on the way to the
    // first frame: a page may not start sound before a gesture anyway.
    gesture_audio = &b->audio_;
    web_page::resume_audio_on_gestures();
    b->canvas_->set_input(&engine.input());
    b->canvas_->set_on_input([self] { self->wake(); });
    b->device_.set_canvas_size(b->canvas_->fit().css_width, b->canvas_->fit().css_height);
    b->last_frame_ = now_seconds();
    emscripten_set_visibilitychange_callback(
        self, EM_FALSE,
        [](int, const EmscriptenVisibilityChangeEvent* e, void* backend) -> EM_BOOL {
            static_cast<WebBackend*>(backend)->set_hidden(e->hidden != 0);
            return EM_FALSE;
        });
    return b;
}

void WebBackend::set_speed(double speed) {
    speed_ = std::isfinite(speed) ? std::clamp(speed, 0.25, 16.0) : 1.0;
}

void WebBackend::set_hidden(bool hidden) {
    if (hidden == hidden_ || finished_) {
        return;
    }
    hidden_ = hidden;
    if (hidden) {
        // Nothing steps while hidden (the resting timer would step the game in the background):
        // the game's clock, and with it every routine, timer and the opponent, stands still.
        if (rest_timer_ != 0) {
            emscripten_clear_timeout(rest_timer_);
            rest_timer_ = 0;
        }
        resting_ = false;
        emscripten_pause_main_loop();
        web_page::pause_audio(true);
        return;
    }
    last_frame_ = now_seconds(); // the time away is not the game's
    undrawn_frames_ = 0;
    renderer_.invalidate(); // a browser may have dropped the canvas's picture meanwhile
    emscripten_resume_main_loop();
    web_page::pause_audio(false);
}

void WebBackend::fetch_fonts() {
    ::mkdir(fonts_dir_.c_str(), 0755); // there already is fine; a failure shows when writing
    fonts_pending_ = static_cast<int>(fonts_to_fetch_.size());
    for (const std::string& name : fonts_to_fetch_) {
        struct Fetch {
            WebBackend* backend;
            std::string name;
        };

        auto* fetch = new Fetch{this, name};
        emscripten_async_wget_data((fonts_url_ + name).c_str(), fetch,
                                   [](void* arg, void* bytes, int size) {
                                       auto* f = static_cast<Fetch*>(arg);
                                       f->backend->font_fetched(
                                           f->name, static_cast<const std::uint8_t*>(bytes), size);
                                       delete f;
                                   },
                                   [](void* arg) {
                                       auto* f = static_cast<Fetch*>(arg);
                                       f->backend->font_fetched(f->name, nullptr, -1);
                                       delete f;
                                   });
    }
}

void WebBackend::font_fetched(const std::string& name, const std::uint8_t* bytes, int size) {
    std::string problem;
    if (bytes == nullptr || size < 0) {
        problem = "could not be fetched";
    } else if (size == 0 || size > largest_font_bytes) {
        problem = "is not a font file (" + std::to_string(size) + " bytes)";
    } else {
        const std::string path = fonts_dir_ + "/" + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        bool kept = file != nullptr && std::fwrite(bytes, 1, static_cast<std::size_t>(size),
                                                   file) == static_cast<std::size_t>(size);
        if (file != nullptr && std::fclose(file) != 0) {
            kept = false;
        }
        if (!kept) {
            problem = "could not be kept in " + path;
        }
    }
    if (!problem.empty()) {
        // The renderer says the rest when it first needs the file.
        engine_->log().line("web: the font " + fonts_url_ + name + " " + problem);
    }
    if (--fonts_pending_ == 0) {
        renderer_.fonts().files_arrived();
    }
}

WebBackend::~WebBackend() {
    if (awaiting_pictures == this) {
        awaiting_pictures = nullptr;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_cancel_main_loop();
    if (rest_timer_ != 0) {
        emscripten_clear_timeout(rest_timer_);
    }
    if (gesture_audio == &audio_) {
        gesture_audio = nullptr;
    }
    if (engine_ && !engine_->has_quit()) {
        engine_->quit();
    }
    // The engine goes first: its objects may still call services while they are destroyed.
    engine_.reset();
}

std::string WebBackend::store_description() const {
    return engine_->prefs().medium().describe();
}

void WebBackend::store_log(const std::string& line) {
    if (engine_) {
        engine_->log().line(line);
    } else {
        early_log_.push_back(line);
    }
}

void WebBackend::step() {
    if (finished_ || hidden_ || awaiting_pictures_) {
        return;
    }
    canvas_->update_size();
    const CanvasFit& fit = canvas_->fit();
    device_.set_canvas_size(fit.css_width, fit.css_height);
    const double now = now_seconds();
    const double dt = std::clamp(now - last_frame_, 0.0, longest_step) * speed_;
    last_frame_ = now;
    if (now >= next_delivery_) {
        sandboxes_.notifications->deliver_due(clock_.now());
        next_delivery_ = now + 1.0;
    }
    engine_->frame(dt);
    if (!first_frame_done_) {
        web_page::mark("first frame stepped");
    }
    if (const bool on = keeps_screen_on_ && keeps_screen_on_(*engine_); on != screen_kept_on_) {
        screen_kept_on_ = on;
        web_page::keep_screen_on(on);
    }
    if (canvas_->context_lost()) {
        engine_->log().line("web: the browser took the WebGL context away");
        finish(engine_->art().text("Page.graphics_lost"));
        return;
    }
    // A frame in which nothing visible changed is not drawn again, and one in which a little
    // changed draws only that into the renderer's framebuffer: the canvas keeps showing the last
    // picture (the browser presents a WebGL canvas only when it was drawn into).
    const bool drew = renderer_.draw_if_changed(*engine_, fit.pixel_width, fit.pixel_height);
    if (drew) {
        undrawn_frames_ = 0;
        wake();
    } else if (!resting_ && ++undrawn_frames_ >= frames_before_rest) {
        rest();
    }
    if (!first_frame_done_) {
        first_frame_done_ = true;
        web_page::first_frame_shown();
    } else if (fonts_pending_ < 0) {
        fetch_fonts(); // the frame after the first: once that is on the screen
    }
    if (medium_ != nullptr && medium_->lost() && !storage_notice_shown_) {
        storage_notice_shown_ = true;
        web_page::show_notice(engine_->art().text("Page.storage_lost"));
    }
    if (device_.quit_requested() || engine_->has_quit()) {
        finish(engine_->art().text("Page.closed"));
    }
}

void WebBackend::rest() {
    resting_ = true;
    emscripten_pause_main_loop();
    rest_timer_ = emscripten_set_timeout(&WebBackend::rest_tick, resting_step_ms, this);
}

void WebBackend::rest_tick(void* self) {
    auto* b = static_cast<WebBackend*>(self);
    b->rest_timer_ = 0;
    b->step(); // may wake the loop
    if (b->resting_ && !b->finished_) {
        b->rest_timer_ = emscripten_set_timeout(&WebBackend::rest_tick, resting_step_ms, b);
    }
}

void WebBackend::wake() {
    if (!resting_) {
        return;
    }
    resting_ = false;
    undrawn_frames_ = 0;
    if (rest_timer_ != 0) {
        emscripten_clear_timeout(rest_timer_);
        rest_timer_ = 0;
    }
    if (!finished_ && !hidden_) {
        emscripten_resume_main_loop(); // the next animation frame steps
    }
}

void WebBackend::finish(const std::string& message) {
    finished_ = true;
    if (screen_kept_on_) {
        screen_kept_on_ = false;
        web_page::keep_screen_on(false);
    }
    if (rest_timer_ != 0) {
        emscripten_clear_timeout(rest_timer_);
        rest_timer_ = 0;
    }
    if (!engine_->has_quit()) {
        engine_->quit();
    }
    emscripten_cancel_main_loop();
    web_page::show_message(message);
}

void WebBackend::run() {
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebBackend*>(self)->step(); }, this,
                                 0, EM_FALSE);
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
        visibility.hidden) {
        set_hidden(true); // opened in a tab behind another
        return;
    }
    // The first frame at once rather than at the next animation frame, which may be most of a
    // frame's time away: the browser shows it at its next frame either way. It shows pictures
    // the page decodes meanwhile: when they are not all there yet, it comes once they are.
    if (!web_page::await_decoded_pictures()) {
        awaiting_pictures_ = true;
        awaiting_pictures = this;
        return;
    }
    step();
}

void WebBackend::pictures_decoded() {
    awaiting_pictures_ = false;
    step();
}

} // namespace platform
