// The game scene's assembly: the controllers' objects, then each part of the table in drawing
// order (the pop-ups over the table, the fireworks over them), then the controllers' own
// registration names.
#include "scenes/game_scene.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

#include "match/bot.h"
#include "match/game_manager.h"
#include "presentation/text_size.h"
#include "progress/pop_ups.h"
#include "scenes/content.h"
#include "scenes/controller_links.h"
#include "scenes/game_scene_parts.h"
#include "scenes/shape_layout.h"
#include "scenes/table_background.h"
#include "scenes/ui_kit.h"

namespace yatzy {

namespace game_scene {

std::string indexed(const std::string& name, std::size_t i) {
    return name + "[" + std::to_string(i) + "]";
}

void register_object(platform::Engine& engine, const std::string& name,
                     platform::SceneObject& object) {
    engine.registry().add(name, object);
}

} // namespace game_scene

void build_game_scene(platform::Engine& engine, const Content& content, const Settings& settings) {
    platform::SceneObject& manager = engine.create_object("GameManager");
    auto& gm = manager.add_component<GameManager>();
    gm.white_texture = "die_white";
    gm.black_texture = "die_dark";
    gm.open_end_panel = links::open_end_panel;

    // The felt under everything, larger than the canvas so other screen shapes show felt too.
    // It takes the colour of the background theme in use, and the header's band a shade of it.
    platform::SceneObject& table = engine.create_object("table");
    table.set_size({8000.0f, 8000.0f});
    auto& felt = table.add_component<platform::Image>();
    felt.color = ui::palette::felt;
    auto& background = table.add_component<TableBackground>();
    background.colors = theme_colors(content.bg_themes);
    background.add(felt, 1.0f);
    game_scene::register_object(engine, "table", table);

    platform::SceneObject& opponent = engine.create_object("Bot");
    auto& bot = opponent.add_component<Bot>();

    game_scene::Wiring w{engine, content, gm, bot, settings, background};
    game_scene::build_header(w);
    game_scene::build_opponent_panel(w);
    game_scene::build_sheet(w);
    game_scene::build_dice(w);
    game_scene::build_controls(w);
    game_scene::build_coach(w);
    game_scene::build_overlay(w);
    game_scene::build_pop_ups(w);
    game_scene::build_effects(w);
    game_scene::build_coach_review(w); // over the end panel's fireworks
    // The player's larger-text setting, over every label built above.
    engine.create_object("TextSize").add_component<TextSize>();

    // On a landscape window the sheet goes on the left and the rest of the table on the right,
    // closed up where the sheet was.
    auto& shape = engine.create_object("ShapeLayout").add_component<ShapeLayout>();
    shape.left = {.size = {1060.0f, 1040.0f}, .max_scale = 1.6f};
    shape.right = {.size = {1080.0f, 1330.0f}, .max_scale = 1.3f};
    constexpr float top_lift = -250.0f;  // the header and its corners come down
    constexpr float lower_lift = 380.0f; // the dice and the buttons come up
    // The coach's expected total leaves the row of the opponent's dice for the free table
    // between the two rows of dice.
    constexpr float coach_lift = -440.0f;
    const std::pair<const char*, float> right_parts[] = {
        {"header", top_lift},        {"pause_corner", top_lift},     {"info_corner", top_lift},
        {"opponent_dice", top_lift}, {"player_dice", lower_lift},    {"controls", lower_lift},
        {"overlay", lower_lift},     {"bot_panel_holder", top_lift}, {"coach_expected", coach_lift},
    };
    for (const auto& [name, lift] : right_parts) {
        if (platform::SceneObject* o = engine.find_object(name)) {
            shape.add(*o, ShapeLayout::Column::Right, lift);
        }
    }
    // The cover over the player's side while the opponent plays stays within the right column.
    if (platform::SceneObject* cover = engine.find_object("overlay")) {
        shape.span_column_in_landscape(*cover);
        for (std::size_t i = 0; i < cover->child_count(); ++i) {
            shape.add_parent_wide(cover->child(i));
        }
    }
    if (platform::SceneObject* sheet = engine.find_object("sheet")) {
        shape.add(*sheet, ShapeLayout::Column::Left, -sheet->local_position().y);
    }
    shape.arrange(engine.camera().visible_size());

    // Every object a controller's field refers to, under the field's name, now that all are wired.
    platform::register_fields(engine.registry(), GameManager::fields(), &gm);
    platform::register_fields(engine.registry(), Bot::fields(), &bot);
    if (w.pop_ups != nullptr) {
        platform::register_fields(engine.registry(), PopUps::fields(), w.pop_ups);
    }
    game_scene::register_object(engine, "GameManager", manager);
    game_scene::register_object(engine, "Bot", opponent);
}

} // namespace yatzy
