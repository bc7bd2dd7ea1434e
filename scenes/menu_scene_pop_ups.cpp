// The menu's pop-ups over the shared dimming layer, in drawing order (each built as a pop-up that
// holds the layer while open, or covers the screen itself): the game-type pop-up with
// the play button, the themes shop (menu_scene_themes.cpp) and the coin store
// (menu_scene_gold_store.cpp), the loading panel of the multiplayer wait with its two dice, the
// not-enough-coins and no-connection pop-ups, the daily gift (menu_scene_gift.cpp), and the exit
// confirmation on top.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/world/mesh_renderer.h"

#include "match/dice.h"
#include "progress/menu.h"
#include "scenes/game_type_card.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/pop_up_kit.h"
#include "scenes/ui_kit.h"

#include <memory>

namespace yatzy::menu_scene {

namespace {

namespace palette = ui::palette;
using ui::TextStyle;

// Creates the pop-ups once and leaves the Menu a pointer to the root of each, through which it can
// reach them later. build_pop_ups first stores the dimming layer in menu.panel, which the card
// builders pass to ui::dimmed, and then calls the builders from the lowest layer to the highest.
// Buttons call Menu methods directly, so opening and closing is decided there and not here. The
// loading panel is the exception among the builders in this namespace: it is a cover and does
// without the dimming layer.
const TextStyle body_text{.font_size = 40.0f, .color = palette::ink};
const TextStyle soft_text{.font_size = 36.0f, .color = palette::ink_soft};
const TextStyle gold_button{.font_size = 50.0f, .color = palette::brown_ink, .bold = true};
const TextStyle accent_button{.font_size = 50.0f, .color = palette::white, .bold = true};

// Needs menu.panel to be set. The heading, the line and the stake are handed to a GameTypeCard on
// the card's root, so one pop-up can be given different texts without being rebuilt.
void build_game_type(Wiring& w) {
    Menu& menu = w.menu;
    ui::Card c = ui::card(w.engine, "card_choose_panel", {880.0f, 860.0f}, "CLASSIC MATCH",
                          ui::dimmed(menu.panel));
    auto& captions = c.root.add_component<GameTypeCard>();
    // The heading passed to ui::card is only a starting text, since GameTypeCard can replace it
    // through this pointer.
    captions.title = &c.title;
    // Empty when built, like the stake below: the pop-up has to be filled in before it is shown,
    // or it appears without its description and amount.
    captions.line = &ui::text(c.body, "line", {0.0f, 170.0f}, {740.0f, 150.0f}, "", body_text);
    ui::text(c.body, "stake_caption", {0.0f, 30.0f}, {600.0f, 44.0f}, "STAKE",
             {.font_size = 34.0f, .color = palette::ink_soft, .bold = true});
    // Room between the coin and the widest stake (1000).
    ui::picture(c.body, "coin", "coin", {-160.0f, -50.0f}, {84.0f, 84.0f});
    // The box starts at -90 and the coin ends at -118, which leaves 28 between them even when the
    // number fills the box.
    captions.stake = &ui::text(c.body, "stake", {40.0f, -50.0f}, {260.0f, 100.0f}, "",
                               {.font_size = 84.0f, .color = palette::accent, .bold = true});
    ui::text(c.body, "payout", {0.0f, -140.0f}, {740.0f, 44.0f},
             "A win or a tie pays 2.5 \u00d7 the stake", soft_text);
    platform::Button& play =
        ui::button(c.body, "play", {0.0f, -290.0f}, {560.0f, 150.0f}, palette::accent, "PLAY",
                   {.font_size = 70.0f, .color = palette::white, .bold = true});
    play.add_listener([&menu] { menu.play(); });
    register_object(w.engine, "Menu.play", play.object());
    platform::Button& close = ui::close_button(c);
    close.add_listener([&menu] { menu.close_choosing(); });
    register_object(w.engine, "Menu.close_choosing", close.object());
    menu.card_choose_panel = &c.root;
}

// Unlike a purely decorative die, this one carries a Dice component, and the reference to it is
// returned for the Menu to keep.
Dice& loading_die(platform::SceneObject& parent, const char* name, float x, int face) {
    platform::SceneObject& o = parent.create_child(name);
    // The height of 140 is the centre of the felt plate. The depth of 160 exceeds half the die's
    // edge, 110, so the upright die stands clear of the panel's plane.
    o.set_local_position({x, 140.0f, 160.0f});
    auto& mesh = o.add_component<platform::MeshRenderer>();
    mesh.mesh = "die";
    mesh.model_size = 220.0f;
    mesh.material = std::make_shared<platform::Material>();
    mesh.material->color = palette::white;
    mesh.material->texture = "die_white";
    auto& die = o.add_component<Dice>();
    // The value and the orientation are set from the same face and must agree; changing just one
    // would leave the die showing a number other than its value.
    die.value = face;
    o.set_local_euler(Dice::face_orientation(face));
    return die;
}

void build_loading(Wiring& w) {
    Menu& menu = w.menu;
    platform::SceneObject& panel = ui::cover(w.engine, "loading_panel", palette::night);
    ui::text(panel, "title", {0.0f, 520.0f}, {900.0f, 110.0f}, "GET READY",
             {.font_size = 96.0f, .color = palette::gold, .bold = true});
    ui::text(panel, "line", {0.0f, 410.0f}, {860.0f, 60.0f}, "Your match starts in a moment",
             {.font_size = 42.0f, .color = palette::mint});
    // The felt spans 820 by 460. The dice, 220 wide and centred at -170 and 170, leave 120 between
    // them and 130 to each side edge.
    ui::plate(panel, "felt", {0.0f, 140.0f}, {820.0f, 460.0f}, ui::palette::felt, 60.0f);
    ui::text(panel, "type", {0.0f, -170.0f}, {860.0f, 60.0f}, "RIVAL MATCH",
             {.font_size = 48.0f, .color = palette::paper, .bold = true});
    ui::text(panel, "against", {0.0f, -235.0f}, {860.0f, 50.0f},
             "Against the computer opponent, at its own pace",
             {.font_size = 34.0f, .color = palette::mint});
    // The Menu holds these pointers to components of the panel's children, so the dice must stay
    // alive as long as it uses them.
    menu.dice_0 = &loading_die(panel, "dice_0", -170.0f, 5);
    menu.dice_1 = &loading_die(panel, "dice_1", 170.0f, 2);
    platform::Button& cancel =
        ui::button(panel, "cancel", {0.0f, -420.0f}, {440.0f, 130.0f}, palette::paper, "CANCEL",
                   {.font_size = 50.0f, .color = palette::ink, .bold = true});
    // The panel covers the whole menu, so this is the one button on it and the player's way back
    // out of the wait.
    cancel.add_listener([&menu] { menu.close_loading(); });
    register_object(w.engine, "Menu.close_loading", cancel.object());
    menu.loading_panel = &panel;
}

// Needs menu.panel to be set. The message names neither an item nor a price, so nothing has to be
// filled in before the panel is shown.
void build_not_enough(Wiring& w) {
    Menu& menu = w.menu;
    ui::Card c = ui::card(w.engine, "not_enough_panel", {820.0f, 700.0f}, "NOT ENOUGH COINS",
                          ui::dimmed(menu.panel));
    ui::picture(c.body, "coin", "coin", {0.0f, 110.0f}, {150.0f, 150.0f});
    ui::text(c.body, "line", {0.0f, -50.0f}, {700.0f, 110.0f},
             "You do not have enough coins for this.", body_text);
    platform::Button& ok = ui::button(c.body, "ok", {0.0f, -220.0f}, {400.0f, 130.0f},
                                      palette::gold, "OK", gold_button);
    ok.add_listener([&menu] { menu.close_not_enough(); });
    register_object(w.engine, "Menu.close_not_enough", ok.object());
    menu.not_enough_panel = &c.root;
}

void build_no_connection(Wiring& w) {
    Menu& menu = w.menu;
    // Over the dimming layer, shown and hidden at once, so it rests at its full size.
    ui::PopUpStyle at_once = ui::dimmed(menu.panel);
    // at_once is a copy, so turning growth off here leaves the other pop-ups' motion alone. It has
    // to happen before the style is passed to ui::card.
    at_once.motion.grows = false;
    ui::Card c =
        ui::card(w.engine, "no_connection_panel", {820.0f, 640.0f}, "NO CONNECTION", at_once);
    ui::text(c.body, "line", {0.0f, 40.0f}, {700.0f, 180.0f},
             "A rival match needs a network connection. Connect and try again.", body_text);
    platform::Button& ok = ui::button(c.body, "ok", {0.0f, -190.0f}, {400.0f, 130.0f},
                                      palette::gold, "OK", gold_button);
    ok.add_listener([&menu] { menu.close_no_connection(); });
    register_object(w.engine, "Menu.close_no_connection", ok.object());
    menu.no_connection_panel = &c.root;
}

// The two answers differ only in side, colour and method: QUIT calls menu.quit, while STAY just
// closes the panel. At 330 wide and centred at -190 and 190, they leave a gap of 50 between them.
void build_exit(Wiring& w) {
    Menu& menu = w.menu;
    ui::Card c = ui::card(w.engine, "exit_panel", {820.0f, 600.0f}, "QUIT THE GAME?",
                          ui::dimmed(menu.panel));
    ui::text(c.body, "line", {0.0f, 50.0f}, {700.0f, 110.0f}, "Your coins and level are kept.",
             body_text);
    platform::Button& quit = ui::button(c.body, "quit", {-190.0f, -150.0f}, {330.0f, 130.0f},
                                        palette::accent, "QUIT", accent_button);
    quit.add_listener([&menu] { menu.quit(); });
    register_object(w.engine, "Menu.quit", quit.object());
    platform::Button& stay = ui::button(c.body, "stay", {190.0f, -150.0f}, {330.0f, 130.0f},
                                        palette::gold, "STAY", gold_button);
    stay.add_listener([&menu] { menu.close_exit(); });
    register_object(w.engine, "Menu.close_exit", stay.object());
    menu.exit_panel = &c.root;
}

} // namespace

void build_pop_ups(Wiring& w) {
    platform::Image& dim = ui::dim_layer(w.engine, "panel");
    // Must precede the builders below: they read menu.panel while building, so a later assignment
    // would not reach the styles already made from it.
    w.menu.panel = &dim;
    // The order of the calls is the stacking order. The not-enough-coins pop-up, for example,
    // comes after the game-type pop-up and both shops, so it appears over whichever of them is
    // open; moving it up would put it behind them.
    build_game_type(w);
    build_themes(w);
    build_gold_store(w);
    build_loading(w);
    build_not_enough(w);
    build_no_connection(w);
    build_forfeit(w);
    build_gift(w);
    build_records(w);
    build_settings(w);
    build_exit(w);
}

} // namespace yatzy::menu_scene
