// yatzy: the desktop game. Opens the window, wires the app into the desktop backend and runs
// the frame loop until the window closes or the app quits. With --screenshot it runs for a set
// time (optionally playing a script of driver commands), writes a PNG of the window and exits.
#include "platform/backends/desktop/data_dir.h"
#include "platform/backends/desktop/desktop_backend.h"
#include "platform/backends/gl/png_file.h"
#include "platform/backends/sandbox/sandbox_notifications.h"
#include "platform/core/debug_log.h"
#include "platform/store/data_folder_lock.h"
#include "platform/store_notice.h"

#include "art/colours.h"
#include "art/game_art.h"
#include "art/pictures.h"
#include "art/texts.h"
#include "main/account_settings.h"
#include "main/assets_choice.h"
#include "main/desktop/desktop_args.h"
#include "main/desktop/script_player.h"
#include "match/coach_tables.h"
#include "scenes/content.h"
#include "scenes/scenes.h"
#include "scenes/settings.h"

#include <cstdlib>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#ifndef YATZY_VERSION
#define YATZY_VERSION "unknown"
#endif

namespace {

// The fonts and their licence sit in assets/ next to the program in a build, and in
// share/yatzy/assets beside bin/ once installed.
std::string find_assets() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path dir = ec ? std::filesystem::current_path() : exe.parent_path();
    for (const auto& candidate : {dir / "assets", dir / ".." / "share" / "yatzy" / "assets"}) {
        if (std::filesystem::exists(candidate / "fonts" / "DejaVuSans.ttf", ec)) {
            return candidate.lexically_normal().string();
        }
    }
    return (dir / "assets").string();
}

// The game's art in the window: the felt it opens on, its icon, and the pictures, models, texts
// and sounds registered as soon as the engine is made.
void add_art(platform::DesktopOptions& options) {
    options.backdrop = {yatzy::art::table_colour, yatzy::art::surround_colour};
    options.icon = yatzy::art::icon_picture;
    options.register_art = [](platform::Engine& engine) {
        yatzy::art::install(engine);
        yatzy::art::install_sounds(engine);
    };
}

int fail(const std::string& message) {
    std::cerr << "yatzy: " << message << "\n";
    return 1;
}

bool has_display() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && display[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

// The second copy's window: only the message, with OK to close it; no data folder is used.
void show_already_running(const yatzy::DesktopArgs& args) {
    if (!has_display()) {
        return;
    }
    platform::DesktopOptions options;
    options.assets_dir = find_assets();
    options.window.width = args.width;
    options.window.height = args.height;
    options.window.title = yatzy::art::window_title;
    add_art(options);
    std::string error;
    auto backend = platform::DesktopBackend::create(options, error);
    if (!backend) {
        std::cerr << "yatzy: " << error << "\n";
        return;
    }
    platform::Engine& engine = backend->engine();
    platform::StoreNotice::show(engine, "Yatzy is already open with this data folder. Close this "
                                        "window and go on playing in the game that is open.");
    platform::DesktopBackend::Hooks hooks;
    hooks.after_draw = [&] {
        if (!args.screenshot.empty() && engine.time() + 1e-9 >= args.after) {
            if (std::string e = platform::gl::write_png(args.screenshot, backend->capture());
                !e.empty()) {
                std::cerr << "yatzy: " << e << "\n";
            }
            return false;
        }
        return platform::StoreNotice::instance != nullptr;
    };
    backend->run(hooks);
}

} // namespace

int main(int argc, char** argv) {
    // Blocks of 1 MiB and more (a decoded die texture and its levels) are mapped on their own
    // and given back when freed. By default the C library raises that bound to the largest
    // block freed so far, after which such blocks stay in the heap as holes. A lower bound
    // saves a little more but maps every picture's blocks anew, which costs the first frame.
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    const yatzy::ParsedArgs parsed =
        yatzy::parse_desktop_args(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.args) {
        std::cerr << "yatzy: " << parsed.error << "\n\n" << yatzy::desktop_usage();
        return 2;
    }
    const yatzy::DesktopArgs& args = *parsed.args;
    if (args.help) {
        std::cout << yatzy::desktop_usage();
        return 0;
    }
    if (args.version) {
        std::cout << "yatzy " << YATZY_VERSION << "\n";
        return 0;
    }
    if (args.list_notifications) {
        const std::string dir =
            args.data_dir.empty() ? platform::default_data_dir() : args.data_dir;
        std::cout << platform::describe_notifications(dir);
        return 0;
    }

    // One copy per data folder: a second one says so, shows it in a window, and touches nothing.
    const std::string data_dir =
        args.data_dir.empty() ? platform::default_data_dir() : args.data_dir;
    // A lock that cannot be taken for another reason (a folder that cannot be made, a lock file
    // that cannot be locked) leaves the store unwritten until it can be (sqlite_store_file.h).
    platform::make_dirs(data_dir);
    auto lock = std::make_shared<platform::DataFolderLock>(data_dir);
    if (lock->state() == platform::DataFolderLock::State::taken) {
        std::cerr << "yatzy: " << platform::DataFolderLock::already_running(data_dir) << "\n";
        show_already_running(args);
        return 0;
    }

    if (!has_display()) {
        return fail("there is no display to open the window on (DISPLAY is not set); "
                    "without a screen, run it as: xvfb-run -a yatzy ...");
    }

    yatzy::ScriptPlayer script;
    if (!args.script.empty()) {
        std::string error;
        if (!yatzy::ScriptPlayer::load(args.script, script, error)) {
            return fail(error);
        }
    }

    // The app's content: in $YATZY_ASSETS_DIR when that is set; installed, with the fonts
    // (share/yatzy/assets); in a build, in the source tree, where the build points the app.
    const std::string fonts_and_art = find_assets();
    std::string app_dir = yatzy::assets_dir_from_environment();
    if (std::getenv("YATZY_ASSETS_DIR") == nullptr &&
        std::filesystem::exists(fonts_and_art + "/content.json")) {
        app_dir = fonts_and_art;
    }

    // What the publisher's accounts hold, for the sandboxes and the app, read once; a bad file
    // stops the game here with a message naming the file and the field.
    yatzy::AppData app;
    try {
        app = yatzy::load_app_data(app_dir);
    } catch (const yatzy::SettingsError& e) {
        return fail(e.what());
    }
    const yatzy::Settings& settings = app.settings;

    platform::DesktopOptions options;
    options.data_dir = data_dir;
    options.folder_lock = lock;
    options.assets_dir = fonts_and_art;
    if (const std::string cache = platform::default_cache_dir(); !cache.empty()) {
        options.program_binaries = cache + "/programs";
    }
    // The coach's table sits beside the fonts (made by the build, installed with them).
    yatzy::CoachTables::set_file(options.assets_dir + "/coach_table.bin");
    options.window.width = args.width;
    options.window.height = args.height;
    options.window.title = settings.display_name;
    options.seed = args.seed;
    options.redraw_always = args.redraw_always;
    options.accounts = yatzy::account_sandboxes(settings);
    add_art(options);
    std::string error;
    auto backend = platform::DesktopBackend::create(options, error);
    if (!backend) {
        return fail(error);
    }
    platform::Engine& engine = backend->engine();
    engine.log().line("yatzy " YATZY_VERSION ": store " + backend->store_description());
    engine.log().line("yatzy: analytics events of game key " + settings.analytics.game_key +
                      " go to analytics.jsonl in the data folder");

    yatzy::register_app(engine, app);
    std::string scene = args.scene;
    if (scene.empty()) {
        scene = engine.has_scene(yatzy::start_scene) ? yatzy::start_scene : "game";
    }
    if (engine.has_scene(scene)) {
        engine.load_scene_now(scene);
    } else {
        engine.log().line("yatzy: there is no scene \"" + scene + "\" to show");
    }

    int status = 0;
    auto write = [&](const std::string& path) {
        if (std::string e = platform::gl::write_png(path, backend->capture()); !e.empty()) {
            engine.log().line("yatzy: " + e);
            status = 1;
        }
    };
    platform::DesktopBackend::Hooks hooks;
    hooks.before_frame = [&] { script.before_frame(engine); };
    long frames = 0;
    hooks.after_present = [&] {
        if (args.frames > 0 && frames == 0) {
            // For the start-up benchmarks: the first frame is on screen now (its swap returned).
            std::cout << "yatzy: first frame on screen" << std::endl;
        }
        return !(args.frames > 0 && ++frames >= args.frames);
    };
    hooks.after_draw = [&] {
        for (const std::string& path : script.take_screenshots()) {
            write(path);
        }
        if (!args.screenshot.empty() && engine.time() + 1e-9 >= args.after) {
            write(args.screenshot);
            return false;
        }
        return true;
    };
    backend->run(hooks);
    return status;
}
