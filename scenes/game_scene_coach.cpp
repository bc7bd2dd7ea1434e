// The coach in the game scene: a mark above each die it would hold, a label in each category's
// caption plate beside the preview (the loss against the verdict, or the best marked), the
// expected final total in the row of the pause and info buttons with the verdict and the chance
// to win under it, its switch in the pause panel, and the review that the end panel opens.
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "match/coach.h"
#include "match/coach_review.h"
#include "match/coach_switch.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "match/writer.h"
#include "progress/pop_ups.h"
#include "scenes/content.h"
#include "scenes/controller_links.h"
#include "scenes/game_scene_parts.h"
#include "scenes/pop_up_kit.h"
#include "scenes/ui_kit.h"

namespace yatzy::game_scene {

namespace {

namespace palette = ui::palette;

// The coach's own colour: a clear blue that no other mark of the table uses.
constexpr platform::Color coach_blue = platform::Color::rgb255(40, 110, 200);
constexpr platform::Color coach_soft = platform::Color::rgb255(96, 104, 120);

// Where the marks go: above the player's dice, and at the right end of each caption plate.
constexpr float hold_mark_gap = 96.0f; // from a die's centre up to its mark
constexpr float caption_plate_width = 430.0f;

void build_hold_marks(Wiring& w, Coach& coach) {
    for (std::size_t i = 0; i < w.gm.dice_list.size(); ++i) {
        // On the die's slot, beside its lock light (the die itself sits on a view of its own).
        platform::SceneObject& slot = *w.gm.dice_list[i]->object().parent()->parent();
        platform::SceneObject& mark = ui::plate(slot, "coach_hold", {0.0f, hold_mark_gap},
                                                {120.0f, 34.0f}, coach_blue, 17.0f);
        ui::text(mark, "caption", {0.0f, 1.0f}, {120.0f, 34.0f}, "HOLD",
                 {.font_size = 24.0f, .color = palette::white, .bold = true});
        mark.set_active(false);
        coach.hold_marks.push_back(&mark);
    }
}

void build_worth_texts(Wiring& w, Coach& coach) {
    for (std::size_t c = 0; c < w.gm.writers.size(); ++c) {
        // The cell's first child is its caption plate.
        platform::SceneObject& plate = w.gm.writers[c]->object().child(0);
        platform::Label& worth = ui::text(
            plate, "coach_worth", {caption_plate_width * 0.5f - 80.0f, 0.0f}, {140.0f, 50.0f}, "",
            {.font_size = 28.0f,
             .color = coach_blue,
             .bold = true,
             .align = platform::Label::Align::Right});
        coach.worth_texts.push_back(&worth);
    }
}

void build_review_panel(Wiring& w, CoachReview& review) {
    // Over the end panel and its dimming layer: no layer of its own.
    ui::Card c = ui::card(w.engine, "coach_review", {980.0f, 1640.0f}, "COACH REVIEW",
                          {.motion = {.closing = platform::Ease::InBack}});
    platform::SceneObject& body = c.body;
    // The review lies over the end panel's buttons: a press on it never reaches them.
    body.get_component<platform::Image>()->raycast_target = true;

    platform::Label& summary = ui::text(body, "summary", {0.0f, 610.0f}, {880.0f, 110.0f}, "",
                                        {.font_size = 34.0f, .color = palette::ink, .bold = true});
    review.summary_text = &summary;

    // The chart: a bar per point, the start then each turn, over a pale panel.
    constexpr float chart_y = 330.0f;
    constexpr float chart_height = 300.0f;
    constexpr float pitch = 56.0f;
    ui::plate(body, "chart_panel", {0.0f, chart_y}, {880.0f, chart_height + 90.0f},
              platform::Color{0, 0, 0, 0.05f}, 24.0f);
    ui::text(body, "chart_caption", {40.0f, chart_y + chart_height * 0.5f + 24.0f}, {700.0f, 36.0f},
             "Expected final total, turn by turn",
             {.font_size = 28.0f, .color = coach_soft, .bold = true});
    platform::SceneObject& chart = body.create_child("chart");
    chart.set_local_position({40.0f, chart_y - 10.0f, 0.0f});
    review.chart_height = chart_height - 40.0f;
    for (int i = 0; i < 14; ++i) {
        const float x = pitch * (static_cast<float>(i) - 6.5f);
        platform::SceneObject& bar = ui::plate(chart, "bar_" + std::to_string(i), {x, 0.0f},
                                               {40.0f, 10.0f}, coach_blue, 8.0f);
        review.chart_bars.push_back(bar.get_component<platform::Image>());
        ui::text(chart, "tick_" + std::to_string(i), {x, -review.chart_height * 0.5f - 22.0f},
                 {56.0f, 30.0f}, std::to_string(i), {.font_size = 22.0f, .color = coach_soft});
    }
    const ui::TextStyle axis{.font_size = 26.0f,
                             .color = coach_soft,
                             .bold = true,
                             .align = platform::Label::Align::Right};
    platform::Label& top =
        ui::text(chart, "top", {-440.0f, review.chart_height * 0.5f}, {80.0f, 30.0f}, "", axis);
    platform::Label& base =
        ui::text(chart, "base", {-440.0f, -review.chart_height * 0.5f}, {80.0f, 30.0f}, "", axis);
    review.chart_top_text = &top;
    review.chart_base_text = &base;

    // The turns, one line each, striped.
    constexpr float first_y = 60.0f;
    constexpr float line_pitch = 56.0f;
    for (int i = 0; i < 13; ++i) {
        const float y = first_y - line_pitch * static_cast<float>(i);
        if (i % 2 == 0) {
            ui::plate(body, "stripe_" + std::to_string(i), {0.0f, y}, {880.0f, line_pitch - 4.0f},
                      platform::Color{0, 0, 0, 0.05f}, 14.0f);
        }
        platform::Label& line = ui::text(
            body, "turn_" + std::to_string(i), {0.0f, y}, {840.0f, line_pitch}, "",
            {.font_size = 30.0f, .color = palette::ink, .align = platform::Label::Align::Left});
        review.turn_texts.push_back(&line);
    }
    ui::text(body, "note", {0.0f, -700.0f}, {880.0f, 44.0f},
             "The coach weighs every choice assuming fair dice.",
             {.font_size = 28.0f, .color = coach_soft});
    platform::Button& close = ui::close_button(c);
    close.add_listener([&review] { review.close_review(); });
    register_object(w.engine, "CoachReview.close_review", close.object());
    review.review_panel = &c.root;
}

} // namespace

void build_coach(Wiring& w) {
    platform::SceneObject& controller = w.engine.create_object("Coach");
    auto& coach = controller.add_component<Coach>();
    build_hold_marks(w, coach);
    build_worth_texts(w, coach);
    // Between the header and the sheet, over the pause and info buttons' row; the row under it
    // (50 units lower) is free for a second short line.
    platform::SceneObject& line = w.engine.create_object("coach_expected");
    line.set_local_position({0.0f, 722.0f, 0.0f});
    platform::Label& expected =
        ui::text(line, "text", {0.0f, 0.0f}, {700.0f, 50.0f}, "",
                 {.font_size = 34.0f, .color = palette::pale_gold, .bold = true});
    coach.expected_text = &expected;
    // That second line: the verdict on the throw and the chance to win.
    platform::Label& chance = ui::text(line, "win", {0.0f, -50.0f}, {700.0f, 40.0f}, "",
                                       {.font_size = 28.0f, .color = palette::white, .bold = true});
    coach.win_text = &chance;
    coach.category_names = w.content.category_captions;
    platform::register_fields(w.engine.registry(), Coach::fields(), &coach);
    register_object(w.engine, "Coach", controller);
}

void build_coach_pause_row(Wiring& w, platform::SceneObject& pause_body) {
    platform::SceneObject& row = pause_body.create_child("CoachSwitch");
    row.set_local_position({0.0f, -475.0f, 0.0f});
    auto& coach_switch = row.add_component<CoachSwitch>();
    platform::Button& toggle =
        ui::button(row, "toggle", {0.0f, 0.0f}, {600.0f, 100.0f}, coach_blue, "COACH: OFF",
                   {.font_size = 44.0f, .color = palette::white, .bold = true});
    coach_switch.caption = toggle.object().get_component_in_children<platform::Label>();
    toggle.add_listener([&coach_switch] { coach_switch.toggle(); });
    register_object(w.engine, "CoachSwitch", row);
    register_object(w.engine, "CoachSwitch.toggle", toggle.object());
    ui::text(row, "fair_dice", {0.0f, -78.0f}, {700.0f, 40.0f},
             "Best holds and boxes, assuming fair dice", {.font_size = 28.0f, .color = coach_soft});
}

void build_coach_review(Wiring& w) {
    platform::SceneObject& controller = w.engine.create_object("CoachReview");
    auto& review = controller.add_component<CoachReview>();
    review.category_names = w.content.category_captions;
    review.end_panel_shown = links::end_panel_shown;
    register_object(w.engine, "CoachReview", controller);

    // The end panel's button, shown when the coach saw the match.
    if (w.pop_ups != nullptr && w.pop_ups->winlost_panel != nullptr) {
        platform::SceneObject& end_body = w.pop_ups->winlost_panel->child(1);
        platform::Button& open =
            ui::button(end_body, "coach_review", {0.0f, -560.0f}, {520.0f, 84.0f}, coach_blue,
                       "COACH REVIEW", {.font_size = 38.0f, .color = palette::white, .bold = true});
        open.add_listener([&review] { review.open_review(); });
        open.object().set_active(false);
        review.review_button = &open.object();
        register_object(w.engine, "CoachReview.open_review", open.object());
    }
    build_review_panel(w, review);
    platform::register_fields(w.engine.registry(), CoachReview::fields(), &review);
}

} // namespace yatzy::game_scene
