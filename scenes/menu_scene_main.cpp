// The middle of the menu: the game's name between two dice, the stake with its step buttons, the
// two game-type buttons and the rewarded-advert button.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/world/mesh_renderer.h"

#include "match/dice.h"
#include "progress/menu.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/pop_up_kit.h"
#include "scenes/settings.h"
#include "scenes/ui_kit.h"

#include <memory>

namespace yatzy::menu_scene {

namespace {

namespace palette = ui::palette;
// Lays out three groups one under another, each below its own root object, so a group moves as a
// whole when its root does. Presses go from the buttons directly to methods of the Menu, and the
// only label handed back to the Menu is the stake's amount. The title's root is left in the shared
// Wiring for a later builder. Nothing here reads menu.panel, so these parts can be built before
// the dimming layer exists.
constexpr float title_y = 500.0f;
// The heights of the groups depend on each other: the stake card, 330 high, spans 275 to -55,
// between the tagline ending at 345 and the first game-type button starting at -170.
constexpr float stake_y = 110.0f;
constexpr platform::Vec2 type_button{800.0f, 160.0f};

// A die standing on the title, tilted to show three faces; no game logic.
void title_die(platform::SceneObject& parent, const std::string& name, platform::Vec2 at, int face,
               platform::Vec3 tilt) {
    // Only the orientation is borrowed from Dice; no Dice component is added, so the die has no
    // value and stays as placed.
    platform::SceneObject& die = parent.create_child(name);
    die.set_local_position({at.x, at.y, 110.0f});
    // The tilt is added to the Euler angles of the face component by component, so it has to stay
    // small for the chosen face to remain the prominent one.
    die.set_local_euler(Dice::face_orientation(face) + tilt);
    auto& mesh = die.add_component<platform::MeshRenderer>();
    mesh.mesh = "die";
    mesh.model_size = 140.0f;
    // Each die gets a material of its own, so recolouring one leaves the other as it is.
    mesh.material = std::make_shared<platform::Material>();
    mesh.material->color = palette::white;
    mesh.material->texture = "die_white";
}

void build_title(Wiring& w) {
    platform::SceneObject& title = w.engine.create_object("title");
    title.set_local_position({0.0f, title_y, 0.0f});
    // Null until this line runs, so a builder that uses w.title has to come after build_main.
    w.title = &title;
    const std::string& name = w.settings.display_name;
    // As wide as the room between the two dice, so a larger or longer name shrinks to fit it.
    constexpr platform::Vec2 name_box{500.0f, 200.0f};
    // Built before the gold name so that it lies beneath it, 6 to the right and 10 down. Both
    // labels share one box and one font size, so a long name shrinks equally in both and the
    // shadow keeps its fit.
    ui::text(title, "name_shadow", {6.0f, -10.0f}, name_box, name,
             {.font_size = 176.0f, .color = platform::Color{0, 0, 0, 0.35f}, .bold = true});
    ui::text(title, "name", {0.0f, 0.0f}, name_box, name,
             {.font_size = 176.0f, .color = palette::gold, .bold = true});
    ui::text(title, "tagline", {0.0f, -130.0f}, {800.0f, 50.0f},
             "ROLL  \u00b7  HOLD  \u00b7  SCORE",
             {.font_size = 36.0f, .color = palette::mint, .bold = true});
    title_die(title, "die_left", {-395.0f, 10.0f}, 5, {-18.0f, 24.0f, -12.0f});
    title_die(title, "die_right", {395.0f, 10.0f}, 6, {20.0f, -26.0f, 14.0f});
}

void build_stake(Wiring& w) {
    Menu& menu = w.menu;
    platform::SceneObject& stake = w.engine.create_object("stake");
    stake.set_local_position({0.0f, stake_y, 0.0f});
    platform::SceneObject& card = ui::plate(stake, "card", {0.0f, 0.0f}, {820.0f, 330.0f},
                                            platform::Color{0, 0, 0, 0.28f}, 48.0f);
    card.get_component<platform::Image>()->outline_width = 4.0f;
    card.get_component<platform::Image>()->outline_color =
        platform::Color::rgb255(255, 206, 84, 110);
    ui::text(stake, "caption", {0.0f, 116.0f}, {600.0f, 48.0f}, "YOUR STAKE",
             {.font_size = 36.0f, .color = palette::mint, .bold = true});

    // The return type has to be spelled out: a lambda with a deduced type would return a Button by
    // value, and the listeners below would be added to a copy instead of the button on screen.
    auto step_button = [&](const char* name, float x, const char* sign) -> platform::Button& {
        platform::Button& b = ui::round_button(stake, name, {x, 10.0f}, 136.0f, palette::paper);
        b.object().get_component<platform::Image>()->outline_width = 5.0f;
        b.object().get_component<platform::Image>()->outline_color = palette::gold;
        ui::text(b.object(), "sign", {0.0f, 6.0f}, {136.0f, 136.0f}, sign,
                 {.font_size = 96.0f, .color = palette::accent, .bold = true});
        return b;
    };
    platform::Button& down = step_button("down", -300.0f, "\u2212");
    // Capturing the local reference by reference binds to the Menu itself, so the listener stays
    // valid after this function returns, for as long as the Menu lives.
    down.add_listener([&menu] { menu.move_down_bet(); });
    register_object(w.engine, "Menu.move_down_bet", down.object());
    platform::Button& up = step_button("up", 300.0f, "+");
    up.add_listener([&menu] { menu.move_up_bet(); });
    register_object(w.engine, "Menu.move_up_bet", up.object());

    // Coin and amount together span about -178 to 170, nearly centred between the step buttons,
    // whose inner edges are at -232 and 232.
    ui::picture(stake, "coin", "coin", {-130.0f, 10.0f}, {96.0f, 96.0f});
    platform::Label& bet = ui::text(stake, "bet_text", {40.0f, 10.0f}, {260.0f, 120.0f}, "100",
                                    {.font_size = 104.0f, .color = palette::gold, .bold = true});
    // The label starts at a fixed "100"; the Menu needs this pointer to show another stake.
    menu.bet_text = &bet;
    // Fixed text that is repeated in the game-type pop-up; if the payout changes, both sentences
    // have to follow. By this rule a stake of 100 pays 250.
    ui::text(stake, "payout", {0.0f, -112.0f}, {760.0f, 44.0f},
             "A win or a tie pays 2.5 \u00d7 the stake",
             {.font_size = 32.0f, .color = palette::paper});
}

void build_game_types(Wiring& w) {
    Menu& menu = w.menu;
    platform::SceneObject& types = w.engine.create_object("game_types");
    // The buttons are placed relative to this root: their centres at 0, -200 and -380 come out at
    // -250, -450 and -630 on the screen, with gaps of 40 and 48 between them.
    types.set_local_position({0.0f, -250.0f, 0.0f});
    platform::Button& classic =
        ui::two_line_button(types, "classic", {0.0f, 0.0f}, type_button, palette::gold,
                            "CLASSIC MATCH", "You against the computer", palette::brown_ink);
    classic.add_listener([&menu] { menu.open_choosing(); });
    register_object(w.engine, "Menu.open_choosing", classic.object());
    platform::Button& rival =
        ui::two_line_button(types, "rival", {0.0f, -200.0f}, type_button, palette::accent,
                            "RIVAL MATCH", "Needs a network connection", palette::white);
    rival.add_listener([&menu] { menu.open_choosing_multi(); });
    register_object(w.engine, "Menu.open_choosing_multi", rival.object());

    platform::Button& advert = ui::button(
        types, "advert", {0.0f, -380.0f}, {560.0f, 104.0f}, palette::advert_blue,
        "\u25b6  WATCH AN AD", {.font_size = 40.0f, .color = palette::white, .bold = true});
    advert.add_listener([&menu] { menu.show_ad(); });
    register_object(w.engine, "Menu.show_ad", advert.object());
}

} // namespace

// Each step creates its own root and reads nothing the others made, so the order matters only for
// what is drawn over what.
void build_main(Wiring& w) {
    build_title(w);
    build_stake(w);
    build_game_types(w);
}

} // namespace yatzy::menu_scene
