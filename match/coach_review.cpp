// Filling the review from the coach's records, and opening and closing it over the end panel.
#include "match/coach_review.h"

#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/pop_up.h"

#include "match/coach.h"
#include "match/coach_advice.h"
#include "match/game_manager.h"

#include <algorithm>
#include <cmath>

namespace yatzy {

namespace {

// A bar that gave away this much or more shows in the warning colour.
constexpr double notable_loss = 1.0;
const platform::Color bar_color = platform::Color::rgb255(38, 120, 78);
const platform::Color loss_color = platform::Color::rgb255(196, 84, 40);
const platform::Color unseen_color = platform::Color::rgb255(190, 186, 176);

} // namespace

// Looks again at each update, so the button follows the panel and the coach without being told. An
// unset `end_panel_shown` counts as closed, and testing it first matters because calling an empty
// std::function throws.
void CoachReview::update(float) {
    if (review_button == nullptr) {
        return;
    }
    const bool offer = Coach::instance != nullptr && Coach::instance->has_review() &&
                       end_panel_shown && end_panel_shown();
    if (review_button->active_self() != offer) {
        review_button->set_active(offer);
    }
}

// Checks for a review again although the button is hidden without one, because fill() dereferences
// Coach::instance unchecked.
void CoachReview::open_review() {
    if (Coach::instance == nullptr || !Coach::instance->has_review()) {
        return;
    }
    fill();
    platform::open_pop_up(review_panel);
}

void CoachReview::close_review() {
    platform::close_pop_up(review_panel);
}

void CoachReview::fill() {
    const Coach& coach = *Coach::instance;
    // An index outside the names, such as the -1 of no category, gives "?" rather than an
    // out-of-range read.
    auto name = [&](int c) {
        return c >= 0 && c < static_cast<int>(category_names.size())
                   ? category_names[static_cast<std::size_t>(c)]
                   : std::string("?");
    };
    for (std::size_t i = 0; i < turn_texts.size() && i < coach.turns.size(); ++i) {
        const Coach::TurnRecord& r = coach.turns[i];
        std::string line = std::to_string(i + 1) + ".  ";
        if (!r.seen) {
            line += "not seen by the coach";
        } else {
            line += name(r.category) + " " + std::to_string(r.score);
            const double lost = r.holds_given_away + r.category_given_away;
            // 0.0005 is 0.05 %, the least that shows as 0.1 once multiplied by 100 and put to a
            // tenth; 0.0004 would show as 0.0. The 0.05 points below is the same limit for points.
            const bool chance_lost = r.chance_seen && r.chance_given_away >= 0.0005;
            if (r.best_category != r.category) {
                line += "   best: " + name(r.best_category);
            }
            // Both losses must be negligible. A turn written in another category than the best can
            // still get the tick when the two were worth about the same, and a turn that lost only
            // chance falls to the other branch.
            if (lost < 0.05 && !chance_lost) {
                line += "   \u2714 best play";
            } else {
                line += "   \u2212" + tenths(lost);
                if (r.chance_seen) {
                    // Beside the points: the chance to win the turn gave away ("\u2248":
                    // estimated).
                    line += std::string(" \u00b7 ") + (r.chance_exact ? "" : "\u2248") + "\u2212" +
                            tenths(100.0 * r.chance_given_away) + " %";
                }
            }
        }
        if (turn_texts[i] != nullptr) {
            turn_texts[i]->text = line;
        }
    }
    const GameManager* gm = GameManager::instance;
    if (summary_text != nullptr) {
        summary_text->text =
            "Expected points given away: " + tenths(coach.given_away()) +
            "\nChance to win given away: " + tenths(100.0 * coach.chance_given_away()) + " %";
        if (coach.saw_start) {
            summary_text->text +=
                "\nA new game was worth " + tenths(coach.expected_at_start) +
                (gm != nullptr ? "; you scored " + std::to_string(gm->my_score) : std::string());
        }
    }

    // The chart: the expected final total at the start and after each turn written.
    std::vector<double> points;
    // Element 0 is the start and element i + 1 is turn i. A negative value marks what the coach
    // did not see, and is left out of the range below.
    points.push_back(coach.saw_start ? coach.expected_at_start : -1.0);
    for (const Coach::TurnRecord& r : coach.turns) {
        points.push_back(r.seen ? r.expected_after : -1.0);
    }
    double lo = 1e9;
    double hi = -1e9;
    for (double p : points) {
        if (p >= 0.0) {
            lo = std::min(lo, p);
            hi = std::max(hi, p);
        }
    }
    // A base a little under the lowest value, in tens, so small changes show.
    const double base = std::max(0.0, std::floor(lo / 10.0) * 10.0 - 10.0);
    // With values from 231 to 262 the base is 220 and the top 270, so 245 fills half the chart.
    // When lowest and highest are both 240, the base is 230 and rounding up gives only 240, so
    // base + 20 makes the top 250; it also keeps the division below from being by zero.
    const double top = std::max(base + 20.0, std::ceil(hi / 10.0) * 10.0);
    for (std::size_t i = 0; i < chart_bars.size() && i < points.size(); ++i) {
        platform::Image* bar = chart_bars[i];
        if (bar == nullptr) {
            continue;
        }
        const double p = points[i];
        // The floor of 0.04 leaves a visible stub for unseen turns and for values close to the
        // base.
        const double frac = p < 0.0 ? 0.04 : std::max(0.04, (p - base) / (top - base));
        const float h = chart_height * static_cast<float>(frac);
        platform::SceneObject& o = bar->object();
        o.set_size({o.size().x, h});
        platform::Vec3 at = o.local_position();
        // Moves the bar's middle so that its foot stays on the chart's lower edge: with a chart
        // height of 200 and a bar of 50, y is -75 and the foot lies at -100.
        at.y = -chart_height * 0.5f + h * 0.5f;
        o.set_local_position(at);
        // The start bar has no turn behind it. For the others i - 1 is in range, as `points` is
        // one longer than `turns`.
        const Coach::TurnRecord* r = i > 0 ? &coach.turns[i - 1] : nullptr;
        const bool lost =
            r != nullptr && r->seen && r->holds_given_away + r->category_given_away >= notable_loss;
        bar->color = p < 0.0 ? unseen_color : lost ? loss_color : bar_color;
    }
    if (chart_top_text != nullptr) {
        chart_top_text->text = std::to_string(static_cast<int>(top));
    }
    if (chart_base_text != nullptr) {
        chart_base_text->text = std::to_string(static_cast<int>(base));
    }
}

} // namespace yatzy
