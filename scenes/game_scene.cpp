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
#include "match/dice.h"
#include "match/game_manager.h"
#include "presentation/text_size.h"
#include "progress/pop_ups.h"
#include "scenes/content.h"
#include "scenes/controller_links.h"
#include "scenes/game_scene_parts.h"
#include "scenes/shape_layout.h"
#include "scenes/table_background.h"
#include "scenes/ui_kit.h"

#include <cmath>
#include <vector>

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

namespace {

// Scales the dice at rest and the opponent's panel, grown to the table's old scale, to its new one
// (a window resized during a match); the dice still at 0 grow to the new one at their next throw.
void follow_table_scale(GameManager& gm, Bot& bot, float old_scale) {
    if (old_scale <= 0.0f || std::abs(gm.scale - old_scale) < 1e-6f) {
        return;
    }
    auto follow = [&](platform::SceneObject* o) {
        if (o != nullptr && std::abs(o->local_scale().x - old_scale) < 1e-4f) {
            o->set_local_scale(gm.scale);
        }
    };
    for (const auto* list : {&gm.dice_list, &gm.op_dice_list}) {
        for (Dice* die : *list) {
            follow(&die->object());
        }
    }
    follow(bot.bot_panel);
}

// Portrait: the parts tagged "size" (the header, the sheet, the buttons, the cover) take the
// table's layout scale, which shrinks them to a canvas narrower than 1080 units, and the rest of
// the table follows that width: the corners' buttons and the coach's line keep to the edges and
// shrink with the table, the dice rows close up (each die grows to the table's scale on its own)
// and the pop-ups' cards shrink. Landscape: the sheet goes on the left and the rest of the table
// on the right, closed up where the sheet was.
void arrange_table(platform::Engine& engine, GameManager& gm, Bot& bot) {
    auto& shape = engine.create_object("ShapeLayout").add_component<ShapeLayout>();
    shape.left = {.size = {1060.0f, 1040.0f}, .max_scale = 1.6f};
    shape.right = {.size = {1080.0f, 1290.0f}, .max_scale = 1.3f};
    // On a very wide window the columns stay together in the middle, leaving room at the right
    // for the dice's swing away from the sheet as their flight starts.
    shape.max_column_width = 1560.0f;
    constexpr float top_lift = -300.0f;  // the header, its corners and the coach's line come down
    constexpr float lower_lift = 300.0f; // the dice, the opponent's panel and the buttons come up
    const std::pair<const char*, float> right_parts[] = {
        {"header", top_lift},
        {"pause_corner", top_lift},
        {"info_corner", top_lift},
        {"coach_expected", top_lift},
        {"opponent_dice", lower_lift},
        {"player_dice", lower_lift},
        {"controls", lower_lift},
        {"overlay", lower_lift},
        {"bot_panel_holder", lower_lift},
    };
    for (const auto& [name, lift] : right_parts) {
        if (platform::SceneObject* o = engine.find_object(name)) {
            shape.add(*o, ShapeLayout::Column::Right, lift);
        }
    }
    if (platform::SceneObject* sheet = engine.find_object("sheet")) {
        shape.add(*sheet, ShapeLayout::Column::Left, -sheet->local_position().y);
    }

    using Fit = ShapeLayout::Fit;
    for (const char* name : {"pause_corner", "info_corner", "coach_expected"}) {
        if (platform::SceneObject* o = engine.find_object(name)) {
            shape.fit_in_portrait(*o, Fit::InPlace);
        }
    }
    std::vector<platform::SceneObject*> rows;
    for (const char* name : {"player_dice", "opponent_dice"}) {
        platform::SceneObject* row = engine.find_object(name);
        if (row == nullptr) {
            continue;
        }
        rows.push_back(row);
        for (std::size_t i = 0; i < row->child_count(); ++i) {
            platform::SceneObject& slot = row->child(i);
            shape.fit_in_portrait(slot, Fit::Spread);
            for (std::size_t k = 0; k < slot.child_count(); ++k) {
                if (slot.child(k).name() != "view") {
                    shape.fit_in_portrait(slot.child(k), Fit::Centre); // its light, its marks
                }
            }
        }
    }
    fit_cards_in_portrait(engine, shape);

    shape.on_arranged = [&engine, &gm, &bot, rows](bool, float) {
        const float old_scale = gm.scale;
        gm.set_sizes();
        follow_table_scale(gm, bot, old_scale);
        for (platform::SceneObject* row : rows) {
            game_scene::face_row_centre(*row, engine.camera());
        }
    };
    shape.arrange(engine.camera().visible_size());
}

} // namespace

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

    arrange_table(engine, gm, bot);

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
