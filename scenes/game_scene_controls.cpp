// The player's controls under the dice: the roll button with the three lights of the roll
// counter, the play button, the extra-roll offer above it, and the cover laid over the player's
// side while the opponent plays.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"

#include "match/game_manager.h"
#include "scenes/game_scene_parts.h"
#include "scenes/table_background.h"
#include "scenes/ui_kit.h"

namespace yatzy::game_scene {

namespace {
namespace palette = ui::palette;
constexpr float controls_y = -850.0f;
// Room for the pulses inside the 1080 units across: the roll button at 1.2 times its size and the
// play button at 1.4 stay on the canvas and clear of each other.
constexpr float roll_x = -250.0f;
constexpr float play_x = 250.0f;
constexpr platform::Vec2 big_button{400.0f, 150.0f};
} // namespace

void build_controls(Wiring& w) {
    GameManager& gm = w.gm;
    platform::SceneObject& bar = w.engine.create_object("controls");
    bar.set_local_position({0.0f, controls_y, 0.0f});
    bar.set_tag("size");

    platform::Button& roll =
        ui::button(bar, "roll_button", {roll_x, 0.0f}, big_button, palette::gold, "ROLL",
                   {.font_size = 64.0f, .color = platform::Color::rgb255(70, 44, 8), .bold = true});
    roll.add_listener([&gm] { gm.roll_all_dice(); });
    roll.object().add_component<platform::KeyShortcut>(platform::Key::Space);
    gm.roll_button = &roll.object();

    for (std::size_t i = 0; i < 3; ++i) {
        const float x = roll_x + (static_cast<float>(i) - 1.0f) * 70.0f;
        platform::SceneObject& light = ui::plate(bar, "light_" + std::to_string(i), {x, 118.0f},
                                                 {40.0f, 40.0f}, palette::pale_gold, 20.0f);
        gm.lights.push_back(&light);
    }

    platform::Button& play =
        ui::button(bar, "play_button", {play_x, 0.0f}, big_button, palette::accent, "PLAY",
                   {.font_size = 64.0f, .color = palette::white, .bold = true});
    play.interactable = false;
    play.add_listener([&gm] { gm.set_marked(); });
    play.object().add_component<platform::KeyShortcut>(platform::Key::Tab);
    gm.play_button = &play;

    platform::Button& offer = ui::button(
        bar, "extra_roll_button", {play_x, 125.0f}, {400.0f, 72.0f}, palette::advert_blue,
        "+1 ROLL  (WATCH AD)", {.font_size = 32.0f, .color = palette::white, .bold = true});
    offer.add_listener([&gm] { gm.show_rewarded_ad(); });
    offer.object().set_local_scale(0.0f);
    offer.object().set_active(false);
    gm.extra_roll_button = &offer.object();
}

void build_overlay(Wiring& w) {
    // One band over the row of buttons and the roll counter's lights, as wide as the table: the
    // player's dice are away while the opponent plays, and its panel takes their row.
    platform::SceneObject& cover = w.engine.create_object("overlay");
    cover.set_local_position({0.0f, -826.0f, 0.0f});
    cover.set_size({1080.0f, 268.0f});
    cover.set_tag("size");
    auto& shade = cover.add_component<platform::Image>();
    shade.color = palette::felt_dark;
    shade.raycast_target = true; // nothing on the player's side takes a tap meanwhile
    w.background.add(shade, band_shade);
    ui::text(cover, "caption", {0.0f, 0.0f}, {900.0f, 56.0f}, "OPPONENT IS PLAYING",
             {.font_size = 44.0f, .color = palette::white, .bold = true});
    cover.set_active(false);
    w.gm.panel = &cover;
}

} // namespace yatzy::game_scene
