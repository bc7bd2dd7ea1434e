// Setting up the desktop's facilities, and the real-time frame loop.
#include "platform/backends/desktop/desktop_backend.h"

#include "platform/backends/desktop/data_dir.h"
#include "platform/backends/gl/baked_art.h"
#include "platform/backends/gl/framebuffer_capture.h"
#include "platform/backends/sqlite/sqlite_store_file.h"
#include "platform/backends/sqlite/store_watch.h"
#include "platform/core/art_library.h"
#include "platform/core/debug_log.h"
#include "platform/store_notice.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace platform {

namespace {
constexpr double longest_step = 0.1; // a stall (a dragged window) never jumps the game further
constexpr double busy_hold = 0.5;    // how long the full frame rate outlasts what started it
} // namespace

std::unique_ptr<DesktopBackend> DesktopBackend::create(DesktopOptions options, std::string& error) {
    std::unique_ptr<DesktopBackend> b(new DesktopBackend());

    b->window_ = GlfwWindow::open(options.window, error);
    if (!b->window_) {
        return nullptr;
    }
    // The backdrop is on screen as soon as the window is mapped, while the rest is set up.
    gl::clear_to_backdrop(b->window_->framebuffer_width(), b->window_->framebuffer_height(),
                          options.backdrop);
    b->window_->swap_buffers();
    gl::RendererOptions r;
    r.backdrop = options.backdrop;
    r.font_regular = options.assets_dir + "/fonts/DejaVuSans.ttf";
    r.font_bold = options.assets_dir + "/fonts/DejaVuSans-Bold.ttf";
    r.baked_dir = options.assets_dir + "/baked";
    r.program_binaries = options.program_binaries;
    r.finish_every_quads = b->window_->draws_on_processor() ? 100 : 0;
    if (std::string e = b->renderer_.init(r); !e.empty()) {
        error = e;
        return nullptr;
    }
    b->renderer_.set_framebuffer_keeps_picture(b->window_->keeps_back_buffer());

    std::vector<std::string> notes;
    std::unique_ptr<StoreMedium> medium;
    SqliteStoreFile* store_file = nullptr;
    bool folder_ok = false;
    if (!options.data_dir.empty()) {
        if (std::string e = make_dirs(options.data_dir); !e.empty()) {
            notes.push_back("store: " + e);
        } else {
            folder_ok = true;
        }
        // Without its folder the store runs in memory and tries again, as any store that cannot
        // be written does: nothing is sold or confirmed meanwhile.
        auto file = std::make_unique<SqliteStoreFile>(
            options.data_dir + "/store.sqlite3", [b = b.get()] { return b->clock_.now(); },
            options.folder_lock);
        store_file = file.get();
        notes.insert(notes.end(), file->opened().log_lines.begin(), file->opened().log_lines.end());
        medium = std::move(file);
    }
    if (!medium) {
        medium = std::make_unique<MemoryMedium>();
    }
    // The services keep their records beside the store (none when the folder is unusable).
    const std::string records = folder_ok ? options.data_dir : std::string();
    b->analytics_ = std::make_unique<FileAnalytics>(records);
    b->sandboxes_ = SandboxServices::create(b->events_, records,
                                            options.seed != 0 ? options.seed : 1, options.accounts);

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
    b->show_icon(options.icon, r.baked_dir);
    engine.random().seed(options.seed != 0
                             ? options.seed
                             : static_cast<std::uint64_t>(
                                   std::chrono::steady_clock::now().time_since_epoch().count()));
    b->analytics_->attach(engine);
    b->sandboxes_.attach(engine);
    b->device_.set_log(&engine.log());
    b->audio_.set_log(&engine.log());
    if (!b->audio_.status().empty()) {
        engine.log().line(b->audio_.status());
    }
    if (!b->renderer_.art_note().empty()) {
        notes.push_back(b->renderer_.art_note());
    }
    for (const std::string& note : notes) {
        engine.log().line(note);
    }
    if (store_file != nullptr) {
        store_file->set_time_source([e = &engine] { return e->time(); });
    }
    const bool saving = engine.prefs().is_saving();
    // Said in the app's words, which exist now.
    const std::string store_notice =
        store_file != nullptr ? notice_text(store_file->opened(), engine.art()) : std::string();
    StoreNotice::show(engine, store_notice, !saving);
    StoreWatch::install(engine, !saving && !store_notice.empty());
    b->window_->set_input(&engine.input());
    b->device_.set_window_size(b->window_->width(), b->window_->height());
    b->redraw_always_ = options.redraw_always;
    b->fixed_step_ = std::max(options.fixed_step, 0.0);
    b->last_frame_ = glfwGetTime();
    b->next_deadline_ = b->last_frame_;
    return b;
}

void DesktopBackend::show_icon(const std::string& picture, const std::string& baked_dir) {
    const PictureSource* source = engine_->art().picture(picture);
    if (source == nullptr) {
        return;
    }
    // The picture's 128-pixel level, baked with it (or made now when the baked file is missing).
    std::vector<Bitmap> levels = gl::load_baked_picture(baked_dir, picture, *source);
    if (levels.size() < 2 && source->draw) {
        levels = gl::mip_levels(source->draw());
    }
    if (levels.size() > 1) {
        window_->set_icon(levels[1]);
    }
}

DesktopBackend::~DesktopBackend() {
    if (engine_ && !engine_->has_quit()) {
        engine_->quit();
    }
    // The engine goes first: its objects may still call services while they are destroyed.
    engine_.reset();
}

std::string DesktopBackend::store_description() const {
    return engine_->prefs().medium().describe();
}

void DesktopBackend::step() {
    window_->poll_events();
    device_.set_window_size(window_->width(), window_->height());
    const double now = glfwGetTime();
    const double dt =
        fixed_step_ > 0.0 ? fixed_step_ : std::clamp(now - last_frame_, 0.0, longest_step);
    last_frame_ = now;
    if (now >= next_delivery_) {
        sandboxes_.notifications->deliver_due(clock_.now());
        next_delivery_ = now + 1.0;
    }
    engine_->frame(dt);
    if (window_->take_damage() || redraw_always_) {
        renderer_.invalidate();
    }
    drew_ = renderer_.draw_if_changed(*engine_, window_->framebuffer_width(),
                                      window_->framebuffer_height());
}

Bitmap DesktopBackend::capture() {
    if (!drew_) {
        // The back buffer holds no picture after a swap; draw the same frame into it again.
        renderer_.draw(*engine_, window_->framebuffer_width(), window_->framebuffer_height());
        drew_ = true;
    }
    return gl::read_framebuffer(window_->framebuffer_width(), window_->framebuffer_height());
}

void DesktopBackend::present() {
    if (drew_) {
        // A frame drawn in boxes over the last one shows only those boxes where it can.
        const std::vector<gl::PixelRect>& boxes = renderer_.last_damage();
        if (!boxes.empty() && renderer_.framebuffer_keeps_picture()) {
            window_->show_boxes(boxes);
        } else {
            window_->swap_buffers();
        }
    }
    if (fixed_step_ > 0.0) {
        return; // the game's time does not follow the clock: nothing to keep pace with
    }
    // At rest (no two frames in a row drawn for a while: only a flare's steps or a countdown's
    // seconds change) frames come at half the target rate; input wakes the loop at once and
    // brings the full rate back, as do two frames drawn in a row.
    const double now = glfwGetTime();
    if (drew_ && drew_before_) {
        busy_until_ = now + busy_hold;
    }
    drew_before_ = drew_;
    // Vsync paces the loop on a real display; where it does not (a virtual one, or a frame sent
    // in boxes), wait to the frame rate instead of spinning.
    const int fps = std::max(engine_->device().target_frame_rate(), 1);
    const double interval = (now < busy_until_ ? 1.0 : 2.0) / fps;
    next_deadline_ = std::max(next_deadline_ + interval, now - interval);
    const double wait = next_deadline_ - glfwGetTime();
    if (wait > 0.001 && window_->wait_events(wait)) {
        next_deadline_ = glfwGetTime();
        busy_until_ = next_deadline_ + busy_hold;
    }
}

bool DesktopBackend::finished() const {
    return window_->should_close() || device_.quit_requested() || engine_->has_quit();
}

void DesktopBackend::run(const Hooks& hooks) {
    while (!finished()) {
        if (hooks.before_frame) {
            hooks.before_frame();
        }
        step();
        if (hooks.after_draw && !hooks.after_draw()) {
            break;
        }
        present();
        if (hooks.after_present && !hooks.after_present()) {
            break;
        }
    }
    if (!engine_->has_quit()) {
        engine_->quit();
    }
}

} // namespace platform
