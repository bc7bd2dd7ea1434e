// The game scene's pop-ups over the table: the pause and info buttons at the top corners, the
// dimming layer, the end-of-match panel with its headings, totals, rewards and buttons, the pause
// panel, and the rating prompt above the end panel. The info pop-up and the how-to panel are in
// game_scene_help.cpp.
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "match/info_pop.h"
#include "presentation/how_to_script.h"
#include "progress/pop_ups.h"
#include "progress/rate.h"
#include "scenes/game_scene_parts.h"
#include "scenes/pop_up_kit.h"
#include "scenes/settings.h"
#include "scenes/table_background.h"
#include "scenes/ui_kit.h"

namespace yatzy::game_scene {

namespace {

namespace palette = ui::palette;
using ui::TextStyle;

const TextStyle caption_text{.font_size = 34.0f, .color = palette::ink_soft, .bold = true};
// White lettering for the accent and ink buttons; the dark gold_caption is for those filled with
// gold.
const TextStyle accent_caption{.font_size = 52.0f, .color = palette::white, .bold = true};
const TextStyle gold_caption{.font_size = 52.0f, .color = palette::brown_ink, .bold = true};

// Built before the dimming layer, so an open panel's shade covers this button too. The listener
// keeps a reference to the controller, which has to live as long as the button does.
void build_pause_button(Wiring& w, PopUps& pop_ups) {
    platform::SceneObject& corner = w.engine.create_object("pause_corner");
    corner.set_local_position({-485.0f, 690.0f, 0.0f});
    platform::Button& pause =
        ui::round_button(corner, "pause", {0.0f, 0.0f}, 92.0f, palette::felt_dark);
    pause.object().get_component<platform::Image>()->outline_width = 4.0f;
    pause.object().get_component<platform::Image>()->outline_color = palette::gold;
    w.background.add(*pause.object().get_component<platform::Image>(), band_shade);
    // Two bars 12 wide, covering -18 to -6 and 6 to 18, with a gap of the same width between them.
    // They are children of the button and move and scale with it.
    ui::plate(pause.object(), "left", {-12.0f, 0.0f}, {12.0f, 38.0f}, palette::white, 3.0f);
    ui::plate(pause.object(), "right", {12.0f, 0.0f}, {12.0f, 38.0f}, palette::white, 3.0f);
    pause.add_listener([&pop_ups] { pop_ups.open_pause(); });
    register_object(w.engine, "PopUps.open_pause", pause.object());
}

// Lays out the end panel and gives the controller pointers to the parts that change from match to
// match; the zeros are only starting texts. The controller's panel must already be set, because
// the card is tied to that dimming layer.
void build_winlost(Wiring& w, PopUps& pop_ups) {
    ui::Card c = ui::card(w.engine, "winlost_panel", {900.0f, 1260.0f}, "MATCH OVER",
                          ui::dimmed(pop_ups.panel));
    platform::SceneObject& body = c.body;

    // Both headings stand at the same place and start inactive. Only one may be switched on at a
    // time, or they would be drawn over each other.
    platform::Label& win = ui::text(body, "you_win", {0.0f, 400.0f}, {800.0f, 130.0f}, "YOU WIN!",
                                    {.font_size = 116.0f, .color = palette::accent, .bold = true});
    win.object().set_active(false);
    pop_ups.you_win_text = &win.object();
    platform::Label& lost =
        ui::text(body, "you_lost", {0.0f, 400.0f}, {800.0f, 130.0f}, "YOU LOST",
                 {.font_size = 116.0f, .color = palette::ink_soft, .bold = true});
    lost.object().set_active(false);
    pop_ups.you_lost_text = &lost.object();

    // Both totals, side by side.
    auto total = [&](const char* name, float x, const char* caption) -> platform::Label& {
        // The box is made first so that it lies behind its texts. Names are derived from the
        // argument: "my_score" gives "my_score_box", "my_score_caption" and the figure "my_score"
        // itself.
        ui::plate(body, std::string(name) + "_box", {x, 200.0f}, {340.0f, 200.0f},
                  platform::Color::rgb255(226, 219, 202), 32.0f);
        ui::text(body, std::string(name) + "_caption", {x, 262.0f}, {320.0f, 44.0f}, caption,
                 caption_text);
        // The lambda's declared reference return type matters: the callers store the label's
        // address, and with a deduced type they would get a copy instead of the label in the
        // scene.
        return ui::text(body, name, {x, 180.0f}, {320.0f, 110.0f}, "0",
                        {.font_size = 100.0f, .color = palette::ink, .bold = true});
    };
    // At 340 wide and centred on 190 to either side, the boxes run from 20 to 360 out from the
    // middle, leaving 40 units between them.
    platform::Label& mine = total("my_score", -190.0f, "YOU");
    pop_ups.my_score_text = &mine;
    platform::Label& theirs = total("op_score", 190.0f, "OPPONENT");
    pop_ups.op_score_text = &theirs;

    // What the match brought: coins paid out and experience gained.
    ui::plate(body, "rewards", {0.0f, -30.0f}, {720.0f, 190.0f}, platform::Color{0, 0, 0, 0.06f},
              36.0f);
    ui::picture(body, "coin", "coin", {-300.0f, -30.0f}, {96.0f, 96.0f});
    ui::text(body, "coins_caption", {-150.0f, 20.0f}, {200.0f, 40.0f}, "COINS", caption_text);
    platform::Label& coins = ui::text(body, "reward_coin", {-150.0f, -50.0f}, {220.0f, 80.0f}, "0",
                                      {.font_size = 64.0f, .color = palette::accent, .bold = true});
    pop_ups.reward_coin_text = &coins;
    ui::picture(body, "star", "star", {60.0f, -30.0f}, {96.0f, 96.0f}, palette::gold);
    ui::text(body, "exp_caption", {220.0f, 20.0f}, {260.0f, 40.0f}, "EXPERIENCE", caption_text);
    platform::Label& exp = ui::text(body, "reward_exp", {220.0f, -50.0f}, {240.0f, 80.0f}, "0",
                                    {.font_size = 64.0f, .color = palette::accent, .bold = true});
    pop_ups.reward_exp_text = &exp;

    platform::Button& again = ui::button(body, "new_game", {0.0f, -260.0f}, {640.0f, 140.0f},
                                         palette::accent, "NEW GAME", accent_caption);
    again.add_listener([&pop_ups] { pop_ups.new_game(); });
    register_object(w.engine, "PopUps.new_game", again.object());
    platform::Button& leave = ui::button(body, "exit", {0.0f, -430.0f}, {640.0f, 130.0f},
                                         palette::gold, "MENU", gold_caption);
    leave.add_listener([&pop_ups] { pop_ups.exit(); });
    register_object(w.engine, "PopUps.exit", leave.object());
    // Closing only dismisses the panel through its own handler; it neither starts a match nor
    // takes the menu button's path.
    platform::Button& close = ui::close_button(c);
    close.add_listener([&pop_ups] { pop_ups.close_winlost_panel(); });
    register_object(w.engine, "PopUps.close_winlost_panel", close.object());

    pop_ups.winlost_panel = &c.root;
}

// Builds the pause card over the same dimming layer as the end panel. The how-to button is passed
// back through the pointer reference without a listener, because the panel it opens does not exist
// yet; build_help attaches it.
void build_pause(Wiring& w, PopUps& pop_ups, platform::Button*& how_to) {
    ui::Card c =
        ui::card(w.engine, "pause_panel", {820.0f, 1200.0f}, "PAUSED", ui::dimmed(pop_ups.panel));
    platform::SceneObject& body = c.body;
    platform::Button& resume = ui::button(body, "resume", {0.0f, 250.0f}, {600.0f, 140.0f},
                                          palette::accent, "RESUME", accent_caption);
    resume.add_listener([&pop_ups] { pop_ups.close_pause(); });
    register_object(w.engine, "PopUps.close_pause", resume.object());
    how_to = &ui::button(body, "how_to", {0.0f, 80.0f}, {600.0f, 130.0f}, palette::gold,
                         "HOW TO PLAY", gold_caption);
    platform::Button& again =
        ui::button(body, "new_game", {0.0f, -80.0f}, {600.0f, 130.0f}, palette::mint, "NEW GAME",
                   {.font_size = 52.0f, .color = palette::ink, .bold = true});
    again.add_listener([&pop_ups] { pop_ups.new_game(); });
    // The end panel's button already holds the name "PopUps.new_game", so this one carries the
    // panel's name too. Both call the same handler, and the two exit buttons are named and wired
    // in the same way.
    register_object(w.engine, "PopUps.pause_panel.new_game", again.object());
    platform::Button& leave = ui::button(body, "exit", {0.0f, -240.0f}, {600.0f, 130.0f},
                                         palette::ink, "LEAVE MATCH", accent_caption);
    leave.add_listener([&pop_ups] { pop_ups.exit(); });
    register_object(w.engine, "PopUps.pause_panel.exit", leave.object());
    platform::Label& forfeit = ui::text(body, "forfeit", {0.0f, -380.0f}, {700.0f, 80.0f},
                                        "Leaving or starting a new game now forfeits the stake.",
                                        {.font_size = 32.0f, .color = palette::ink_soft});
    // The controller gets the object rather than the label, as with the two result headings, while
    // the totals and rewards are handed over as labels for their text to be set.
    pop_ups.forfeit_note = &forfeit.object();
    // The coach adds its row to this same body, where the buttons and the note already take the
    // space from y = 320 down to -420.
    build_coach_pause_row(w, body);
    pop_ups.pause_panel = &c.root;
}

// Stands apart from the PopUps controller: the prompt has a controller of its own, which receives
// the store page from the settings and the card once it is built.
void build_rate(Wiring& w) {
    platform::SceneObject& controller = w.engine.create_object("Rate");
    auto& rate = controller.add_component<Rate>();
    rate.store_page = w.settings.store_page;
    register_object(w.engine, "Rate", controller);

    // No dimming layer: it lies over the end panel, growing in with a small overshoot.
    ui::Card c = ui::card(
        w.engine, "rate_panel", {800.0f, 760.0f}, "ENJOYING " + w.settings.display_name + "?",
        {.motion = {.opening = platform::Ease::OutBack, .closing = platform::Ease::InBack}});
    // Smaller type, since this heading has to fit the whole display name and not just a word or
    // two.
    c.title.font_size = 48.0f;
    // The prompt lies over the end panel's buttons: a press on it never reaches them.
    c.body.get_component<platform::Image>()->raycast_target = true;
    for (int i = 0; i < 5; ++i) {
        // Centres run from x = -200 to 200 in steps of 100, so the 88-unit stars stand 12 apart.
        // They are plain pictures without listeners; the answer is given by the three buttons
        // below.
        ui::picture(c.body, "star_" + std::to_string(i), "star",
                    {-200.0f + 100.0f * static_cast<float>(i), 180.0f}, {88.0f, 88.0f},
                    palette::gold);
    }
    // The amount is part of the text, so a change to the reward has to be made here as well.
    ui::text(c.body, "line", {0.0f, 50.0f}, {680.0f, 110.0f},
             "Rate us in the store and get 5000 coins.",
             {.font_size = 40.0f, .color = palette::ink});
    platform::Button& yes = ui::button(c.body, "yes", {0.0f, -100.0f}, {560.0f, 130.0f},
                                       palette::accent, "RATE NOW", accent_caption);
    yes.add_listener([&rate] { rate.rate_yes(); });
    register_object(w.engine, "Rate.rate_yes", yes.object());
    // LATER and NEVER cover -280 to -10 and 10 to 280, together exactly as wide as the 560-unit
    // button above them.
    platform::Button& later =
        ui::button(c.body, "later", {-145.0f, -260.0f}, {270.0f, 110.0f}, palette::gold, "LATER",
                   {.font_size = 42.0f, .color = palette::brown_ink, .bold = true});
    later.add_listener([&rate] { rate.rate_later(); });
    register_object(w.engine, "Rate.rate_later", later.object());
    platform::Button& never =
        ui::button(c.body, "never", {145.0f, -260.0f}, {270.0f, 110.0f}, palette::card_edge,
                   "NEVER", {.font_size = 42.0f, .color = palette::ink, .bold = true});
    never.add_listener([&rate] { rate.rate_never(); });
    register_object(w.engine, "Rate.rate_never", never.object());
    rate.rate_panel = &c.root;
    platform::register_fields(w.engine.registry(), Rate::fields(), &rate);
}

} // namespace

// The order of the calls is the drawing order: corner buttons, dimming layer, end panel, pause
// panel, rating prompt, then the help. The controller is stored in the wiring at once, and
// build_effects must run after this, since it hands over the fireworks only when that pointer is
// set.
void build_pop_ups(Wiring& w) {
    platform::SceneObject& controller = w.engine.create_object("PopUps");
    auto& pop_ups = controller.add_component<PopUps>();
    w.pop_ups = &pop_ups;
    register_object(w.engine, "PopUps", controller);

    build_pause_button(w, pop_ups);
    InfoPop& info = build_info_button(w);

    // One layer serves both the end panel and the pause panel. It must be created and stored
    // before either is built, as both read it from the controller, and after the corner buttons,
    // so that it covers them.
    platform::Image& dim = ui::dim_layer(w.engine, "panel");
    pop_ups.panel = &dim;
    build_winlost(w, pop_ups);
    // Filled by build_pause and dereferenced in the build_help call, so those two cannot change
    // places.
    platform::Button* how_to = nullptr;
    build_pause(w, pop_ups, how_to);
    // Follows the end panel because the prompt has to lie over that panel's buttons.
    build_rate(w);
    build_help(w, info, *how_to);
}

} // namespace yatzy::game_scene
