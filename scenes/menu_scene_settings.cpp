// The menu's settings pop-up with its controller: six rows, each a caption with a line under it
// and a switch (a slate pill, lit in the accent colour while on; its white word reads on both),
// and the how-to-play button, which opens the same how-to panel as the pause panel in a match.
// The how-to panel is built here too, over the pop-up.
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "presentation/how_to_script.h"
#include "progress/menu.h"
#include "progress/player_settings.h"
#include "scenes/how_to_panel.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/pop_up_kit.h"
#include "scenes/ui_kit.h"

#include <array>
#include <string>

namespace yatzy::menu_scene {

namespace {

namespace palette = ui::palette;

// Dark enough for the white word on it (about 5:1), and apart from the lit accent by its hue.
constexpr platform::Color switch_off = palette::ink_soft;
constexpr platform::Vec2 switch_size{210.0f, 88.0f};
constexpr float first_row_y = 410.0f;
constexpr float row_pitch = 160.0f;

struct Row {
    const char* name; // the operation, also the row's object name
    const char* caption;
    const char* line;
    platform::Label* PlayerSettings::*text;
    platform::SceneObject* PlayerSettings::*lit;
    void (PlayerSettings::*press)();
};

// A row's switch: the pill, its lit part and its caption on top of both.
void build_row(platform::Engine& engine, platform::SceneObject& body, PlayerSettings& settings,
               const Row& row, float y) {
    platform::SceneObject& o = body.create_child(row.name);
    o.set_local_position({0.0f, y, 0.0f});
    if (y < first_row_y) {
        ui::plate(o, "rule", {0.0f, row_pitch * 0.5f}, {760.0f, 3.0f}, palette::card_edge);
    }
    ui::text(o, "caption", {-150.0f, 18.0f}, {480.0f, 56.0f}, row.caption,
             {.font_size = 42.0f,
              .color = palette::ink,
              .bold = true,
              .align = platform::Label::Align::Left});
    ui::text(
        o, "line", {-150.0f, -34.0f}, {480.0f, 44.0f}, row.line,
        {.font_size = 28.0f, .color = palette::ink_soft, .align = platform::Label::Align::Left});
    platform::SceneObject& pill =
        ui::plate(o, "switch", {260.0f, 0.0f}, switch_size, switch_off, switch_size.y * 0.5f);
    pill.get_component<platform::Image>()->raycast_target = true;
    auto& button = pill.add_component<platform::Button>();
    platform::SceneObject& lit =
        ui::plate(pill, "lit", {0.0f, 0.0f}, switch_size, palette::accent, switch_size.y * 0.5f);
    lit.set_active(false);
    platform::Label& text = ui::text(pill, "state", {0.0f, 0.0f}, switch_size, "",
                                     {.font_size = 36.0f, .color = palette::white, .bold = true});
    button.add_listener([&settings, press = row.press] { (settings.*press)(); });
    settings.*row.text = &text;
    settings.*row.lit = &lit;
    const std::string field = row.name;
    register_object(engine, "Settings." + field, pill);
}

} // namespace

void build_settings(Wiring& w) {
    platform::SceneObject& controller = w.engine.create_object("PlayerSettings");
    auto& settings = controller.add_component<PlayerSettings>();
    settings.coach = w.coach;
    register_object(w.engine, "Settings", controller);

    ui::Card c = ui::card(w.engine, "settings_panel", {880.0f, 1360.0f}, "SETTINGS",
                          ui::dimmed(w.menu.panel));
    constexpr std::array<Row, 6> rows = {{
        {"switch_sound", "SOUND", "Dice, coins and fanfares", &PlayerSettings::sound_text,
         &PlayerSettings::sound_lit, &PlayerSettings::switch_sound},
        {"switch_pace", "OPPONENT PACE", "Fast: shorter pauses, same play",
         &PlayerSettings::pace_text, &PlayerSettings::pace_lit, &PlayerSettings::switch_pace},
        {"switch_motion", "REDUCED MOTION", "No shaking or growing pulses",
         &PlayerSettings::motion_text, &PlayerSettings::motion_lit, &PlayerSettings::switch_motion},
        {"switch_large_text", "LARGER TEXT", "Bigger letters on every screen",
         &PlayerSettings::large_text_text, &PlayerSettings::large_text_lit,
         &PlayerSettings::switch_large_text},
        {"switch_coach", "COACH", "Best holds and boxes, fair dice", &PlayerSettings::coach_text,
         &PlayerSettings::coach_lit, &PlayerSettings::switch_coach},
        {"switch_coach_mode", "COACH PLAYS TO WIN", "Off: for the most points instead",
         &PlayerSettings::coach_mode_text, &PlayerSettings::coach_mode_lit,
         &PlayerSettings::switch_coach_mode},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        build_row(w.engine, c.body, settings, rows[i],
                  first_row_y - row_pitch * static_cast<float>(i));
    }
    platform::Button& how_to =
        ui::button(c.body, "how_to_play", {0.0f, -535.0f}, {520.0f, 130.0f}, palette::gold,
                   "HOW TO PLAY", {.font_size = 50.0f, .color = palette::brown_ink, .bold = true});
    register_object(w.engine, "Settings.how_to_play", how_to.object());
    platform::Button& close = ui::close_button(c);
    close.add_listener([&settings] { settings.close(); });
    register_object(w.engine, "Settings.close", close.object());
    settings.settings_panel = &c.root;
    platform::register_fields(w.engine.registry(), PlayerSettings::fields(), &settings);

    HowToScript& panel = build_how_to_panel(w.engine);
    settings.how_to = &panel;
    how_to.add_listener([&settings] { settings.how_to_play(); });
}

} // namespace yatzy::menu_scene
