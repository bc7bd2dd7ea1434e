// The menu's settings pop-up with its controller: one row for each row of the settings table
// (base/setting_row.h), each a caption with a line under it and a switch (a slate pill, lit in the
// accent colour while on; its white word reads on both), and the how-to-play button, which opens
// the same how-to panel as the pause panel in a match.
// The how-to panel is built here too, over the pop-up.
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "base/setting_row.h"
#include "presentation/how_to_script.h"
#include "progress/menu.h"
#include "progress/player_settings.h"
#include "scenes/how_to_panel.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/pop_up_kit.h"
#include "scenes/ui_kit.h"

#include <string>

namespace yatzy::menu_scene {

namespace {

namespace palette = ui::palette;

// Dark enough for the white word on it (about 5:1), and apart from the lit accent by its hue.
constexpr platform::Color switch_off = palette::ink_soft;
constexpr platform::Vec2 switch_size{210.0f, 88.0f};
constexpr float card_width = 880.0f;
constexpr float row_pitch = 160.0f;
// The card grows by a row's pitch for each row: the first row this far under its top, the how-to
// button this far over its bottom.
constexpr float first_row_under_top = 270.0f;
constexpr float how_to_over_bottom = 145.0f;
constexpr float rows_and_margins = 400.0f;

// A switch row: the caption and its line, and the switch: the pill, its lit part and its word on
// top of both.
void build_switch(platform::Engine& engine, platform::SceneObject& body, PlayerSettings& settings,
                  std::size_t index, float y, bool is_first) {
    const SettingRow& row = *setting_rows::all[index];
    const std::string name = "switch_" + std::string(row.name);
    platform::SceneObject& o = body.create_child(name);
    o.set_local_position({0.0f, y, 0.0f});
    if (!is_first) {
        ui::plate(o, "rule", {0.0f, row_pitch * 0.5f}, {760.0f, 3.0f}, palette::card_edge);
    }
    ui::text(o, "caption", {-150.0f, 18.0f}, {480.0f, 56.0f}, std::string(row.caption),
             {.font_size = 42.0f,
              .color = palette::ink,
              .bold = true,
              .align = platform::Label::Align::Left});
    ui::text(
        o, "line", {-150.0f, -34.0f}, {480.0f, 44.0f}, std::string(row.line),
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
    button.add_listener([&settings, index] { settings.switch_setting(index); });
    settings.words[index] = &text;
    settings.lits[index] = &lit;
    register_object(engine, "Settings." + name, pill);
}

} // namespace

void build_settings(Wiring& w) {
    platform::SceneObject& controller = w.engine.create_object("PlayerSettings");
    auto& settings = controller.add_component<PlayerSettings>();
    settings.coach = w.coach;
    register_object(w.engine, "Settings", controller);

    const auto rows = static_cast<float>(setting_rows::all.size());
    const float height = rows_and_margins + row_pitch * rows;
    ui::Card c = ui::card(w.engine, "settings_panel", {card_width, height}, "SETTINGS",
                          ui::dimmed(w.menu.panel));
    const float first_row_y = height * 0.5f - first_row_under_top;
    for (std::size_t i = 0; i < setting_rows::all.size(); ++i) {
        const float y = first_row_y - row_pitch * static_cast<float>(i);
        switch (setting_rows::all[i]->kind) {
        case SettingKind::Switch:
            build_switch(w.engine, c.body, settings, i, y, i == 0);
            break;
        }
    }
    platform::Button& how_to =
        ui::button(c.body, "how_to_play", {0.0f, how_to_over_bottom - height * 0.5f},
                   {520.0f, 130.0f}, palette::gold, "HOW TO PLAY",
                   {.font_size = 50.0f, .color = palette::brown_ink, .bold = true});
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
