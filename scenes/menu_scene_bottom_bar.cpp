// The menu's bottom bar: round buttons for sound, the leaderboards, the player's records, the
// themes shop, the settings and leaving the game, each with its caption under it. The icons are
// drawn from plates and pictures.
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

#include "progress/menu.h"
#include "progress/player_settings.h"
#include "progress/stats.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/pop_up_kit.h"
#include "scenes/table_background.h"
#include "scenes/ui_kit.h"
#include "services/play_games_services.h"

namespace yatzy::menu_scene {

namespace {

namespace palette = ui::palette;
// Builds a row of six round buttons under one root object and gives each an icon, a listener and a
// registered name. nav_button makes the button and its caption, an icon function then draws small
// plates onto it, and build_bottom_bar connects the press. Sound, themes and exit call the menu
// handed in through the wiring, while ranks, records and settings look up a running controller
// when pressed. Positions inside the bar are relative to its root, so changing bar_y moves the
// whole bar.
constexpr float bar_y = -830.0f;
constexpr float diameter = 136.0f;
// Buttons sit at multiples of the pitch from -2.5 to 2.5, so the outer centres are at -450 and
// 450. With a diameter of 136 this leaves 44 between neighbours, and captions 176 wide just fit
// the pitch.
constexpr float pitch = 180.0f; // six buttons across

// Returns the button so that the caller can add its icon and listener. The caption is made on the
// bar, beside the button, under the name with "_caption" added, so names must differ within the
// bar. The button's lower edge is at 16 - 68 = -52 and the caption box starts at -56, which keeps
// them apart.
platform::Button& nav_button(platform::SceneObject& bar, const char* name, float x,
                             const char* caption) {
    platform::Button& b = ui::round_button(bar, name, {x, 16.0f}, diameter, palette::accent);
    auto* image = b.object().get_component<platform::Image>();
    image->outline_width = 5.0f;
    image->outline_color = palette::gold;
    ui::text(bar, std::string(name) + "_caption", {x, -76.0f}, {176.0f, 40.0f}, caption,
             {.font_size = 28.0f, .color = palette::mint, .bold = true});
    return b;
}

// Three bars of a podium.
void podium_icon(platform::SceneObject& on) {
    ui::plate(on, "left", {-24.0f, -10.0f}, {20.0f, 36.0f}, palette::white, 4.0f);
    ui::plate(on, "middle", {0.0f, 0.0f}, {20.0f, 56.0f}, palette::gold, 4.0f);
    ui::plate(on, "right", {24.0f, -16.0f}, {20.0f, 24.0f}, palette::white, 4.0f);
}

// Three overlapping swatches of colour.
void swatches_icon(platform::SceneObject& on) {
    ui::plate(on, "back", {-16.0f, 14.0f}, {40.0f, 40.0f}, platform::Color::rgb255(96, 168, 230),
              10.0f);
    ui::plate(on, "middle", {14.0f, 6.0f}, {40.0f, 40.0f}, palette::gold, 10.0f);
    ui::plate(on, "front", {-2.0f, -18.0f}, {40.0f, 40.0f}, palette::white, 10.0f);
}

// A power symbol: a ring with a bar through its open top.
void power_icon(platform::SceneObject& on) {
    platform::SceneObject& ring =
        ui::plate(on, "ring", {0.0f, -4.0f}, {60.0f, 60.0f}, platform::Color{0, 0, 0, 0}, 30.0f);
    ring.get_component<platform::Image>()->outline_width = 8.0f;
    ring.get_component<platform::Image>()->outline_color = palette::white;
    ui::plate(on, "gap", {0.0f, 22.0f}, {26.0f, 24.0f}, palette::accent);
    ui::plate(on, "bar", {0.0f, 16.0f}, {9.0f, 38.0f}, palette::white, 4.0f);
}

// A chart: three rising bars on a base line.
void chart_icon(platform::SceneObject& on) {
    ui::plate(on, "base", {0.0f, -26.0f}, {64.0f, 6.0f}, palette::white, 3.0f);
    ui::plate(on, "low", {-20.0f, -12.0f}, {14.0f, 22.0f}, palette::white, 3.0f);
    ui::plate(on, "mid", {0.0f, -2.0f}, {14.0f, 42.0f}, palette::gold, 3.0f);
    ui::plate(on, "high", {20.0f, 8.0f}, {14.0f, 62.0f}, palette::white, 3.0f);
}

// Three sliders, each a line with its knob.
void sliders_icon(platform::SceneObject& on) {
    for (int i = 0; i < 3; ++i) {
        const float y = 20.0f - 20.0f * static_cast<float>(i);
        // Gives knobs at -14, 14 and 6 for the lines from top to bottom, so that they do not line
        // up; the middle one is also gold.
        const float knob = i == 1 ? 14.0f : -14.0f + 10.0f * static_cast<float>(i);
        ui::plate(on, "line_" + std::to_string(i), {0.0f, y}, {60.0f, 6.0f}, palette::white, 3.0f);
        ui::plate(on, "knob_" + std::to_string(i), {knob, y}, {18.0f, 18.0f},
                  i == 1 ? palette::gold : palette::white, 9.0f);
    }
}

} // namespace

void build_bottom_bar(Wiring& w) {
    Menu& menu = w.menu;
    platform::SceneObject& bar = w.engine.create_object("bottom_bar");
    bar.set_local_position({0.0f, bar_y, 0.0f});
    // The band reaches from -240 to 100 in the bar's space, and the gold edge below lies along its
    // top at 100.
    platform::SceneObject& band =
        ui::plate(bar, "band", {0.0f, -70.0f}, {1800.0f, 340.0f}, palette::felt_dark);
    w.background.add(*band.get_component<platform::Image>(), band_shade);
    ui::plate(bar, "edge", {0.0f, 100.0f}, {1800.0f, 6.0f},
              platform::Color::rgb255(255, 206, 84, 120));

    platform::Button& sound = nav_button(bar, "sound", -2.5f * pitch, "SOUND");
    platform::Image& icon =
        ui::picture(sound.object(), "sound_icon", "sound_on", {0.0f, 0.0f}, {84.0f, 84.0f});
    menu.sound_icon = &icon;
    // The capture refers to the Menu object itself, not to the local name or to w, so the listener
    // stays valid after this function returns for as long as the menu lives.
    sound.add_listener([&menu] { menu.sound_on_off(); });
    register_object(w.engine, "Menu.sound_on_off", sound.object());

    platform::Button& ranks = nav_button(bar, "leaderboards", -1.5f * pitch, "RANKS");
    podium_icon(ranks.object());
    // The listener copies this pointer, so it can reach the log later without holding on to w.
    platform::Engine* engine = &w.engine;
    ranks.add_listener([engine] {
        // The controller of the whole run, read at the moment of the press.
        if (PlayGamesServices* games = PlayGamesServices::instance) {
            games->ShowLeaderboardsUI();
        } else {
            engine->log().line("Menu: no game-services controller is running; the leaderboards "
                               "are not shown");
        }
    });
    register_object(w.engine, "PlayGamesServices.ShowLeaderboardsUI", ranks.object());

    platform::Button& records = nav_button(bar, "records", -0.5f * pitch, "RECORDS");
    chart_icon(records.object());
    records.add_listener([] {
        // Looked up at the press, so the records controller may be created after this bar. Without
        // one the press does nothing.
        if (Stats* stats = Stats::instance) {
            stats->open();
        }
    });
    register_object(w.engine, "Stats.open", records.object());

    platform::Button& themes = nav_button(bar, "themes", 0.5f * pitch, "THEMES");
    swatches_icon(themes.object());
    themes.add_listener([&menu] { menu.open_themes(); });
    register_object(w.engine, "Menu.open_themes", themes.object());

    platform::Button& settings = nav_button(bar, "settings", 1.5f * pitch, "SETTINGS");
    sliders_icon(settings.object());
    settings.add_listener([] {
        if (PlayerSettings* panel = PlayerSettings::instance) {
            panel->open();
        }
    });
    // The registered name begins with Settings although the listener calls PlayerSettings; lookups
    // by name must use this spelling.
    register_object(w.engine, "Settings.open", settings.object());

    platform::Button& exit = nav_button(bar, "exit", 2.5f * pitch, "EXIT");
    power_icon(exit.object());
    // Asks the menu to open the exit confirmation; quitting itself is bound to that pop-up's own
    // button.
    exit.add_listener([&menu] { menu.open_exit(); });
    register_object(w.engine, "Menu.open_exit", exit.object());
}

} // namespace yatzy::menu_scene
