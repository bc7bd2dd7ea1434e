// The browser game: sets up the web backend on the page's canvas, wires the app into it and hands
// the frame loop to the browser. The fonts and the app's data files come packaged with the page
// (mounted at /assets). When the game cannot start, the page says why instead of the loading
// indicator.
#include "platform/backends/web/web_backend.h"
#include "platform/backends/web/web_page.h"
#include "platform/core/debug_log.h"

#include "art/colours.h"
#include "art/game_art.h"
#include "main/account_settings.h"
#include "main/web/coach_fetch.h"
#include "main/web/page_hooks.h"
#include "match/game_manager.h"
#include "scenes/content.h"
#include "scenes/scenes.h"
#include "scenes/settings.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#ifndef YATZY_VERSION
#define YATZY_VERSION "unknown"
#endif

namespace {

// Lives for the page: the browser calls its frame loop after main has returned.
std::unique_ptr<platform::WebBackend> backend;

int fail(const std::string& why) {
    std::fprintf(stderr, "yatzy: %s\n", why.c_str());
    platform::web_page::show_message("The game cannot start: " + why);
    return 1;
}

} // namespace

int main() {
    // The page's packed files: the fonts, the baked art, content.json and settings.json.
    constexpr const char* assets = "/assets";
    platform::web_page::mark("main");

    platform::WebOptions options;
    options.assets_dir = assets;
    options.backdrop = {yatzy::art::table_colour, yatzy::art::surround_colour};
    // The screen stays on while a match is played (the opponent's turns too), not while it is
    // paused or over, nor in the menu.
    options.keeps_screen_on = [](platform::Engine&) {
        const yatzy::GameManager* game = yatzy::GameManager::instance;
        return game != nullptr && game->state == yatzy::GameManager::State::Playing;
    };
    options.register_art = [](platform::Engine& engine) {
        yatzy::art::install(engine);
        yatzy::art::install_sounds(engine);
    };
    // What the publisher's accounts hold, for the sandboxes and the app, read once; a bad file
    // stops the game here with a message naming the file and the field.
    yatzy::AppData app;
    try {
        app = yatzy::load_app_data(assets);
        options.accounts = yatzy::account_sandboxes(app.settings);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    platform::web_page::mark("settings");
    std::string error;
    backend = platform::WebBackend::create(options, error);
    if (!backend) {
        return fail(error);
    }
    platform::Engine& engine = backend->engine();
    engine.log().line("yatzy " YATZY_VERSION " (web): store " + backend->store_description());

    try {
        yatzy::register_app(engine, app);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    platform::web_page::mark("app");
    const std::string scene = engine.has_scene(yatzy::start_scene) ? yatzy::start_scene : "game";
    if (!engine.has_scene(scene)) {
        return fail("there is no scene \"" + scene + "\" to show");
    }
    engine.load_scene_now(scene);
    platform::web_page::mark("scene");

    yatzy::install_page_hooks(*backend);
    yatzy::install_coach_fetch();
    backend->run();
    return 0;
}
