// The game scene's help: the info button at the top right with the scoring-information pop-up
// over its own dimming layer, and the how-to-play panel (scenes/how_to_panel.h) opened from the
// pause panel. The texts say what the game does, no more.
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/dim_layer.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "match/info_pop.h"
#include "presentation/how_to_script.h"
#include "rules/sheet_rules.h"
#include "scenes/content.h"
#include "scenes/game_scene_parts.h"
#include "scenes/how_to_panel.h"
#include "scenes/pop_up_kit.h"
#include "scenes/table_background.h"
#include "scenes/ui_kit.h"

#include <array>
#include <string>

namespace yatzy::game_scene {

namespace {

namespace palette = ui::palette;

// What each category scores, in category order.
// The how-to's texts state the sheet's numbers as they stand in the rules.
static_assert(rules::full_house_score == 25 && rules::small_straight_score == 30 &&
              rules::large_straight_score == 40 && rules::yatzy_score == 50 &&
              rules::upper_bonus_from == 63 && rules::upper_bonus == 35 &&
              rules::yatzy_bonus == 100);

// Paired by index with the content's category captions when the rows are built, so an entry moved
// here would stand beside another category's name. The 25, 30, 40 and 50 are typed into the texts;
// the assertion above stops the build when the rules' numbers move away from them.
constexpr std::array<const char*, 13> category_rules = {
    "Sum of the dice showing 1",
    "Sum of the dice showing 2",
    "Sum of the dice showing 3",
    "Sum of the dice showing 4",
    "Sum of the dice showing 5",
    "Sum of the dice showing 6",
    "At least three alike: sum of all dice",
    "At least four alike: sum of all dice",
    "Three of one face and two of another: 25",
    "Four in a row: 30",
    "Five in a row: 40",
    "Five alike: 50",
    "Sum of all dice",
};

// Completes the controller that build_info_button created: it sets the panel and pop that the
// controller works with. Runs after the table and the other pop-ups are built, so the card and its
// dimming layer are drawn over them.
void build_info_pop(Wiring& w, InfoPop& info) {
    platform::Image& dim = ui::dim_layer(w.engine, "info_panel");
    info.panel = &dim;

    // Over its own dimming layer, growing in with a small overshoot and shrinking back.
    ui::Card c = ui::card(
        w.engine, "info_pop", {960.0f, 1500.0f}, "SCORING",
        {.layer = platform::DimLayer::of(&dim),
         .motion = {.opening = platform::Ease::OutBack, .closing = platform::Ease::InBack}});
    // The 13 rows are centred from y = 540 down to 540 - 12 * 76 = -372.
    constexpr float first_y = 540.0f;
    constexpr float pitch = 76.0f;
    const ui::TextStyle name{.font_size = 34.0f,
                             .color = palette::accent,
                             .bold = true,
                             .align = platform::Label::Align::Left};
    const ui::TextStyle rule{
        .font_size = 31.0f, .color = palette::ink, .align = platform::Label::Align::Left};
    for (std::size_t i = 0; i < category_rules.size(); ++i) {
        const float y = first_y - pitch * static_cast<float>(i);
        // Even rows get a stripe, so 0, 2 and so on to 12, with both the first and the last row
        // striped. It is made before the row's texts so that it lies behind them, and at 70 units
        // high it leaves 6 units free of the 76-unit pitch.
        if (i % 2 == 0) {
            ui::plate(c.body, "stripe_" + std::to_string(i), {0.0f, y}, {880.0f, pitch - 6.0f},
                      platform::Color{0, 0, 0, 0.05f}, 16.0f);
        }
        // The name box runs from x = -420 to -120, its left-aligned text starting 20 units inside
        // the stripe's edge at -440.
        ui::text(c.body, "name_" + std::to_string(i), {-270.0f, y}, {300.0f, pitch},
                 w.content.category_captions[i], name);
        ui::text(c.body, "rule_" + std::to_string(i), {150.0f, y}, {560.0f, pitch},
                 category_rules[i], rule);
    }
    // Works out to 540 - 988 - 40 = -488. The plate below is centred 70 units lower and spans -433
    // to -683, which clears the last stripe's end at -407 and holds both bonus texts. Changing the
    // pitch or the number of rows means changing the 13 here as well.
    const float bonus_y = first_y - pitch * 13.0f - 40.0f;
    ui::plate(c.body, "bonuses", {0.0f, bonus_y - 70.0f}, {880.0f, 250.0f},
              platform::Color::rgb255(255, 236, 170), 28.0f);
    const ui::TextStyle bonus{.font_size = 31.0f, .color = palette::ink};
    ui::text(c.body, "upper_bonus", {0.0f, bonus_y}, {820.0f, 90.0f},
             "Upper bonus: 63 or more from Ones to Sixes adds 35.", bonus);
    ui::text(c.body, "yatzy_bonus", {0.0f, bonus_y - 120.0f}, {820.0f, 120.0f},
             "Yatzy bonus: marking five alike once your YATZY box is filled (with 50 or 0) "
             "adds 100, once a match.",
             bonus);
    platform::Button& close = ui::close_button(c);
    close.add_listener([&info] { info.close(); });
    register_object(w.engine, "InfoPop.close", close.object());
    info.pop = &c.root;
    platform::register_fields(w.engine.registry(), InfoPop::fields(), &info);
}

// The button comes from the pause panel, which is built before the how-to panel exists, so its
// listener can only be attached here.
HowToScript& build_how_to(Wiring& w, platform::Button& open) {
    HowToScript& how_to = build_how_to_panel(w.engine);
    open.add_listener([&how_to] { how_to.open_pause(); });
    register_object(w.engine, "HowToScript.open_pause", open.object());
    return how_to;
}

} // namespace

// First half of the information pop-up: the controller and the button that opens it. They are
// built ahead of the dimming layers so that these cover the button, while the pop-up itself has to
// come later. The returned controller must therefore be handed on to build_help, which fills in
// the rest.
InfoPop& build_info_button(Wiring& w) {
    platform::SceneObject& controller = w.engine.create_object("InfoPop");
    auto& info = controller.add_component<InfoPop>();

    platform::SceneObject& corner = w.engine.create_object("info_corner");
    // Mirrors the pause button at x = -485. With a width of 92 the button reaches x = 531, just
    // inside the canvas's edge at 540.
    corner.set_local_position({485.0f, 690.0f, 0.0f});
    platform::Button& open =
        ui::round_button(corner, "info", {0.0f, 0.0f}, 92.0f, palette::felt_dark);
    open.object().get_component<platform::Image>()->outline_width = 4.0f;
    open.object().get_component<platform::Image>()->outline_color = palette::gold;
    w.background.add(*open.object().get_component<platform::Image>(), band_shade);
    ui::text(open.object(), "i", {0.0f, 2.0f}, {92.0f, 92.0f}, "i",
             {.font_size = 64.0f, .color = palette::white, .bold = true});
    open.add_listener([&info] { info.open(); });
    register_object(w.engine, "InfoPop.open", open.object());
    return info;
}

// Needs the info controller from build_info_button and the pause panel's how-to button, so it runs
// after both. The how-to panel is built second and is drawn over the information pop-up.
HowToScript& build_help(Wiring& w, InfoPop& info, platform::Button& how_to) {
    build_info_pop(w, info);
    return build_how_to(w, how_to);
}

} // namespace yatzy::game_scene
