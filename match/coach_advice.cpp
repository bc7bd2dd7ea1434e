// The coach's reading of the match: the sheet labels say what is filled, the upper sum and the
// Yatzy bonus flag what is left to win, the roll counter how many rolls remain.
#include "match/coach_advice.h"

#include "platform/ui/label.h"

#include "match/dice.h"
#include "match/game_manager.h"

#include <algorithm>
#include <cstdio>

namespace yatzy {

// Translates the match's labels, dice and counters into the solver's terms and adds the score so
// far to the points still expected. advise has three outcomes: the bare score for a full sheet,
// the table's value when the player has not thrown or is not on turn, and otherwise an analysis of
// the dice. The state built here also decides whether an analysis passed in still fits or must be
// replaced.
solver::TurnState player_state(const GameManager& gm) {
    solver::TurnState s;
    for (std::size_t c = 0; c < gm.main_my_texts.size() && c < 13; ++c) {
        const platform::Label* label = gm.main_my_texts[c];
        // A missing label counts as filled, so the coach never recommends a category that has no
        // place on the sheet.
        if (label == nullptr || !label->text.empty()) {
            s.filled = static_cast<std::uint16_t>(s.filled | (1u << c));
        }
    }
    s.upper = static_cast<std::uint8_t>(std::clamp(gm.my_bonus_score, 0, solver::upper_target));
    s.yatzy_open = s.is_filled(solver::yatzy_category) && !gm.player_yatzy;
    return s;
}

std::array<int, 5> player_dice(const GameManager& gm) {
    std::array<int, 5> dice{1, 1, 1, 1, 1};
    for (std::size_t i = 0; i < dice.size() && i < gm.dice_list.size(); ++i) {
        // Keeps the solver's input within 1 to 6: a die reading 0 becomes 1, the same value a
        // missing die gets.
        dice[i] = std::clamp(gm.dice_list[i]->value, 1, 6);
    }
    return dice;
}

bool player_has_thrown(const GameManager& gm) {
    return gm.count < 2;
}

std::string tenths(double points) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", points);
    return text;
}

CoachAdvice advise(const GameManager& gm, const solver::ValueTable& table,
                   const solver::TurnAnalysis* turn) {
    CoachAdvice a;
    const solver::TurnState s = player_state(gm);
    a.expected = gm.my_score;
    if (s.is_over()) {
        return a;
    }
    if (gm.turn != GameManager::Turn::Player || !player_has_thrown(gm)) {
        a.expected += table.value(s);
        a.decision = gm.turn == GameManager::Turn::Player ? CoachAdvice::Decision::roll
                                                          : CoachAdvice::Decision::none;
        a.rolls_left = 3;
        return a;
    }
    // Declared outside the branch because turn may point into it until the function returns.
    std::optional<solver::TurnAnalysis> own;
    if (turn == nullptr || turn->state().filled != s.filled || turn->state().upper != s.upper ||
        turn->state().yatzy_open != s.yatzy_open) {
        own.emplace(table, s);
        turn = &*own;
    }
    const std::array<int, 5> dice = player_dice(gm);
    // A counter of 1 gives two rolls left and -1 gives none; lower values are held at none.
    a.rolls_left = std::max(gm.count + 1, 0);
    a.expected += turn->throw_value(dice, a.rolls_left);
    for (int c = 0; c < 13; ++c) {
        // Filled categories yield no value and stay empty, which callers use to tell them from
        // free ones.
        if (const auto v = turn->category_value(dice, c)) {
            a.categories[static_cast<std::size_t>(c)] = gm.my_score + *v;
        }
    }
    a.best_category = turn->best_category(dice);
    // Only one of hold and category is set: hold stays all false after the last roll, and category
    // stays -1 while rolls remain.
    if (a.rolls_left > 0) {
        a.decision = CoachAdvice::Decision::hold;
        a.hold = turn->best_hold(dice, a.rolls_left);
    } else {
        a.decision = CoachAdvice::Decision::category;
        a.category = a.best_category;
    }
    return a;
}

} // namespace yatzy
