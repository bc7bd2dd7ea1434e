// The menu on a landscape window: the top bar stays along the top with the level over the left
// column and the coins over the right one; the title (or the saved match's offer) and the stake
// stand on the table top in the left column; the coach switch, the match types and the advert
// in the right one, over the bottom bar's buttons, whose band stays along the bottom. Portrait
// keeps the built positions, and on a canvas narrower than 1080 units (a phone taller than 16:9)
// everything shrinks to its width: the bars against the top and the bottom edges, the table top
// with what stands on it and the pop-ups about the middle. The pop-ups stay centred: the canvas
// is always 1920 units high, so each fits as built in landscape.
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include "scenes/menu_scene_parts.h"
#include "scenes/shape_layout.h"
#include "scenes/ui_kit.h"

#include <initializer_list>

namespace yatzy::menu_scene {

namespace {

using Column = ShapeLayout::Column;

// The bars are 240 (top) and 340 (bottom) units deep, reaching 230 units into the canvas.
constexpr float band_depth = 230.0f;
// The left column: from the title's dice down to the stake's card, centred 272 units up, with
// the table top around it.
constexpr platform::Vec2 left_content{1000.0f, 660.0f};
constexpr platform::Vec2 table_top_size{left_content.x + 180.0f, left_content.y + 200.0f};
constexpr float left_lift = -272.0f;
// The right column: from the coach switch down to the advert button, centred 378 units down.
constexpr platform::Vec2 right_content{800.0f, 610.0f};
constexpr float right_lift = 378.0f;
constexpr float max_scale = 1.3f;
// On a very wide window the columns stay together in the middle.
constexpr float max_column_width = 1600.0f;
// The top bar's two groups: the level star with the experience bar, and the coins.
constexpr float level_group_x = -290.0f;
constexpr float level_group_width = 640.0f;
constexpr float coins_group_x = 310.0f;
constexpr float coins_group_width = 400.0f;
constexpr float bottom_bar_width = 1080.0f;

} // namespace

void build_shape_layout(Wiring& w) {
    platform::Engine& engine = w.engine;
    auto& shape = engine.create_object("ShapeLayout").add_component<ShapeLayout>();
    shape.top_band = band_depth;
    shape.bottom_band = band_depth;
    shape.max_column_width = max_column_width;
    shape.one_scale = true;
    shape.left = {.size = table_top_size, .max_scale = max_scale};
    shape.right = {.size = right_content, .max_scale = max_scale};

    for (const char* name : {"title", "resume_offer", "stake"}) {
        if (platform::SceneObject* o = engine.find_object(name)) {
            shape.add(*o, Column::Left, left_lift);
        }
    }
    // The lighter table top goes behind the left column, sized to it.
    if (platform::SceneObject* top = ui::child_named(engine.find_object("table"), "table_top")) {
        shape.add(*top, Column::Left);
        shape.resize_in_landscape(*top, table_top_size);
    }
    for (const char* name : {"CoachSwitch", "game_types"}) {
        if (platform::SceneObject* o = engine.find_object(name)) {
            shape.add(*o, Column::Right, right_lift);
        }
    }

    platform::SceneObject* top_bar = engine.find_object("top_bar");
    for (const char* name :
         {"level_star", "level_text", "exp_caption", "exp_track", "bar_content", "exp_text"}) {
        if (platform::SceneObject* o = ui::child_named(top_bar, name)) {
            shape.add_beside(*o, Column::Left, level_group_x, level_group_width);
        }
    }
    for (const char* name : {"coins_pill", "coin_go", "coins_text", "gold_store_button"}) {
        if (platform::SceneObject* o = ui::child_named(top_bar, name)) {
            shape.add_beside(*o, Column::Right, coins_group_x, coins_group_width);
        }
    }
    platform::SceneObject* bottom_bar = engine.find_object("bottom_bar");
    if (bottom_bar != nullptr) {
        shape.add_beside(*bottom_bar, Column::Right, 0.0f, bottom_bar_width);
    }
    for (platform::SceneObject* bar : {top_bar, bottom_bar}) {
        for (const char* name : {"band", "edge"}) {
            if (platform::SceneObject* o = ui::child_named(bar, name)) {
                shape.add_across(*o);
            }
        }
    }

    using Fit = ShapeLayout::Fit;
    if (top_bar != nullptr) {
        shape.fit_in_portrait(*top_bar, Fit::Top);
    }
    if (bottom_bar != nullptr) {
        shape.fit_in_portrait(*bottom_bar, Fit::Bottom);
    }
    for (const char* name : {"title", "resume_offer", "stake", "CoachSwitch", "game_types"}) {
        if (platform::SceneObject* o = engine.find_object(name)) {
            shape.fit_in_portrait(*o, Fit::Centre);
        }
    }
    if (platform::SceneObject* top = ui::child_named(engine.find_object("table"), "table_top")) {
        shape.fit_in_portrait(*top, Fit::Centre);
    }
    fit_cards_in_portrait(engine, shape);
    if (platform::SceneObject* loading = engine.find_object("loading_panel")) {
        shape.fit_children_in_portrait(*loading, Fit::Centre);
    }
    shape.arrange(engine.camera().visible_size());
}

} // namespace yatzy::menu_scene
