// The menu scene's assembly: the effects player and the controller first (the controller's
// start sequence reaches the player), then the table, the service controllers and each part in
// drawing order.
#include "scenes/menu_scene.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"

#include "presentation/text_size.h"
#include "progress/menu.h"
#include "scenes/content.h"
#include "scenes/effects_player.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/table_background.h"
#include "scenes/ui_kit.h"

namespace yatzy {

namespace menu_scene {

void register_object(platform::Engine& engine, const std::string& name,
                     platform::SceneObject& object) {
    engine.registry().add(name, object);
}

std::string indexed(const std::string& name, std::size_t i) {
    return name + "[" + std::to_string(i) + "]";
}

} // namespace menu_scene

void build_menu_scene(platform::Engine& engine, const Content& content, const Settings& settings) {
    // Kept across scenes when it is the first; a copy made by a later visit removes itself.
    build_effects_player(engine);

    platform::SceneObject& controller = engine.create_object("Menu");
    auto& menu = controller.add_component<Menu>();

    // The felt, larger than the canvas so other screen shapes show felt too, with a lighter
    // table top in the middle.
    // Both take the colour of the background theme in use.
    platform::SceneObject& table = engine.create_object("table");
    table.set_size({8000.0f, 8000.0f});
    auto& felt = table.add_component<platform::Image>();
    felt.color = ui::palette::felt;
    platform::SceneObject& top = ui::plate(table, "table_top", {0.0f, 0.0f}, {1000.0f, 1420.0f},
                                           platform::Color::rgb255(30, 110, 70), 120.0f);
    auto& background = table.add_component<TableBackground>();
    background.colors = theme_colors(content.bg_themes);
    background.add(felt, 1.0f);
    background.add(*top.get_component<platform::Image>(), table_top_shade);
    menu_scene::register_object(engine, "table", table);

    menu_scene::Wiring w{engine, content, settings, menu, background};
    menu_scene::build_services(w);
    menu_scene::build_top_bar(w);
    menu_scene::build_main(w);
    menu_scene::build_resume_offer(w);
    menu_scene::build_coach_switch(w);
    menu_scene::build_bottom_bar(w);
    menu_scene::build_pop_ups(w);
    menu_scene::build_shape_layout(w);
    // The player's larger-text setting, over every label built above.
    engine.create_object("TextSize").add_component<TextSize>();
    // Keyboard play: Tab or the arrows move a focus ring over every button a press could reach
    // (so only those of the top-most pop-up while one is open), Enter or Space presses it.
    std::vector<platform::Button*> buttons;
    engine.for_each_object([&buttons](platform::SceneObject& o) {
        if (auto* b = o.get_component<platform::Button>()) {
            buttons.push_back(b);
        }
    });
    auto& focus = engine.create_object("MenuFocus").add_component<platform::FocusList>();
    focus.set_buttons(buttons);
    focus.next = {platform::Key::Tab, platform::Key::Down, platform::Key::Right};
    focus.previous = {platform::Key::Up, platform::Key::Left};
    focus.press = {platform::Key::Enter, platform::Key::Space};
    menu_scene::register_object(engine, "MenuFocus", focus.object());

    // Every object the menu's fields refer to, under the field's name, now that all are wired.
    platform::register_fields(engine.registry(), Menu::fields(), &menu);
    menu_scene::register_object(engine, "Menu", controller);
}

} // namespace yatzy
