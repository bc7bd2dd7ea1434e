// The coach's reading of the match: the sheets (match/sheet_position.h) say what is filled, the
// upper sum and the Yatzy bonus flag what is left to win, the roll counter how many rolls remain,
// the totals the lead; and its verdict, by points or by the chance to win.
#include "match/coach_advice.h"

#include "platform/store/preference_store.h"

#include "base/setting_row.h"
#include "match/coach_win.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "match/sheet_position.h"
#include "solver/keep_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace yatzy {

namespace {

// Puts the match into the solver's terms and forms the advice from it. advise() first settles the
// verdict, hold and category by points; add_chances() then adds the chance to win and, in win mode
// with exact chances, replaces all three. The order matters, because equal chances are decided by
// the points already filled in. With no throw to judge, advise() stops early with the sheet's
// value and the chance at the turn boundary. Nothing is kept between calls: the public readers
// take the sheets afresh each time.
solver::TurnState player_state_of(const SheetPosition& p) {
    solver::TurnState s;
    s.filled = p.player.written;
    // Sums beyond the target are stored as the target, so sheets that differ only in the surplus
    // share one state.
    s.upper = static_cast<std::uint8_t>(std::clamp(p.player.upper_sum, 0, solver::upper_target));
    s.yatzy_open = s.is_filled(solver::yatzy_category) && !p.yatzy_bonus;
    return s;
}

solver::OpponentSheet opponent_sheet_of(const SheetPosition& p) {
    solver::OpponentSheet s;
    s.filled = p.opponent.written;
    s.upper = static_cast<std::uint8_t>(std::clamp(p.opponent.upper_sum, 0, solver::upper_target));
    return s;
}

bool opponent_marking(const GameManager& gm) {
    for (const Dice* die : gm.op_dice_list) {
        if (die->tween_move.is_active()) {
            return true;
        }
    }
    return false;
}

std::optional<MatchPosition> match_position_of(const GameManager& gm, const SheetPosition& sheets) {
    // No position is given while either side's dice are moving to its sheet, so callers go without
    // a chance rather than work from a half-made write.
    if (gm.is_player_marking() || opponent_marking(gm)) {
        return std::nullopt;
    }
    MatchPosition p;
    p.player = player_state_of(sheets);
    p.opponent = opponent_sheet_of(sheets);
    p.lead = sheets.player.total - sheets.opponent.total;
    p.opponent_to_move = gm.turn == GameManager::Turn::Bot;
    const int mine = sheets.player.free_count();
    const int theirs = sheets.opponent.free_count();
    // The player writes first in each round: with 5 categories free on both sides the player is to
    // move, with 4 against 5 the opponent is.
    if (theirs != mine + (p.opponent_to_move ? 1 : 0)) {
        return std::nullopt; // not a position the match can be in between turns
    }
    return p;
}

// The chances of the throw on the table, and, playing to win where they are exact, the verdict,
// the hold and the category that follow them (equal chances going by points).
void add_chances(CoachAdvice& a, const MatchPosition& start, const solver::TurnAnalysis& turn,
                 std::span<const int> dice, CoachWin& win) {
    const int t = solver::DiceSpace::get().throw_index(dice);
    // Relies on rolls_left being set already. It picks the row of values, row 0 being the one for
    // writing now.
    const auto r = static_cast<std::size_t>(std::clamp(a.rolls_left, 0, 2));
    if (const solver::TurnChances* tc = win.turn_chances(start)) {
        const auto& values = tc->values;
        const auto ti = static_cast<std::size_t>(t);
        a.win_exact = true;
        a.win_chance = values.throws[r][ti];
        for (std::size_t c = 0; c < a.category_chances.size(); ++c) {
            // A negative entry marks a category without a chance; it stays unset and is passed
            // over in the choice below.
            if (tc->category[ti][c] >= 0.0) {
                a.category_chances[c] = tc->category[ti][c];
            }
        }
        // Playing for points, the chances are only for show, and the verdict, hold and category
        // from advise() stand.
        if (a.mode != CoachMode::win) {
            return;
        }
        a.follows_chance = true;
        // The category: the best chance; of equal chances the most points, then the first.
        int best = -1;
        for (int c = 0; c < 13; ++c) {
            const auto chance = a.category_chances[static_cast<std::size_t>(c)];
            if (!chance) {
                continue;
            }
            if (best < 0) {
                best = c;
                continue;
            }
            const double top = *a.category_chances[static_cast<std::size_t>(best)];
            // If two categories both win for certain and are worth 221 and 230, the one at 230 is
            // taken, even when it comes later. The points are read without a check, so advise()
            // must have filled them in for each category that has a chance.
            const bool more = *chance > top + solver::chance_tie ||
                              (*chance >= top - solver::chance_tie &&
                               *a.categories[static_cast<std::size_t>(c)] >
                                   *a.categories[static_cast<std::size_t>(best)] + solver::tie);
            best = more ? c : best;
        }
        a.best_category = best;
        if (a.rolls_left <= 0) {
            a.roll_again = false;
            return;
        }
        const double write = values.throws[0][ti];
        const double roll = values.throws[r][ti];
        const double write_points = turn.throw_value(dice, 0);
        const double roll_points = turn.throw_value(dice, a.rolls_left);
        // Rolling has to beat writing, by more than the tie margin in chance or, at equal chances,
        // in points. When both are level the verdict is to write.
        a.roll_again =
            roll > write + solver::chance_tie ||
            (roll >= write - solver::chance_tie && roll_points > write_points + solver::tie);
        const auto& chance_keeps = values.keeps[r];
        const auto& point_keeps = turn.values().keeps[r];
        const int keep = solver::choose_keep(
            solver::DiceSpace::get().sub_keeps(t),
            [&](int k) { return chance_keeps[static_cast<std::size_t>(k)]; },
            [&](int k) { return point_keeps[static_cast<std::size_t>(k)]; });
        // Filled in even when the verdict is to write; show_marks() shows it only together with
        // roll_again.
        a.hold = solver::hold_of_keep(dice, keep);
        return;
    }
    if (const auto e = win.estimate(start)) {
        // An estimate sets neither win_exact nor follows_chance, so the verdict stays by points
        // even in win mode. The points passed are those still to come, without the player's total,
        // which the lead already contains.
        a.win_chance = e->chance(start.lead, turn.throw_value(dice, a.rolls_left));
        for (int c = 0; c < 13; ++c) {
            if (const auto v = turn.category_value(dice, c)) {
                a.category_chances[static_cast<std::size_t>(c)] = e->chance(start.lead, *v);
            }
        }
    }
}

} // namespace

CoachMode stored_coach_mode(const platform::PreferenceStore& prefs) {
    return setting_rows::coach_mode.is_on(prefs) ? CoachMode::win : CoachMode::points;
}

solver::TurnState player_state(const GameManager& gm) {
    return player_state_of(read_sheets(gm));
}

solver::OpponentSheet opponent_sheet(const GameManager& gm) {
    return opponent_sheet_of(read_sheets(gm));
}

std::optional<MatchPosition> match_position(const GameManager& gm) {
    return match_position_of(gm, read_sheets(gm));
}

std::array<int, 5> player_dice(const GameManager& gm) {
    std::array<int, 5> dice{1, 1, 1, 1, 1};
    for (std::size_t i = 0; i < dice.size() && i < gm.dice_list.size(); ++i) {
        // Faces are pulled into 1 to 6 and a missing die counts as 1, so the lookups by throw get
        // five valid faces.
        dice[i] = std::clamp(gm.dice_list[i]->value, 1, 6);
    }
    return dice;
}

bool player_has_thrown(const GameManager& gm) {
    // The count runs one below the rolls left: 2 before the first throw, 1 after it, and -1 once
    // the third is made.
    return gm.count < 2;
}

std::string tenths(double points) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", points);
    return text;
}

std::string percent(double chance) {
    if (chance <= 0.0) {
        return "0 %";
    }
    if (chance >= 1.0) {
        return "100 %";
    }
    // Plain rounding would claim too much near the ends: 0.003 would read as 0 % and 0.997 as 100
    // %. Further in, 0.474 simply gives "47 %".
    if (chance < 0.005) {
        return "< 1 %";
    }
    if (chance > 0.995) {
        return "> 99 %";
    }
    return std::to_string(static_cast<int>(std::lround(chance * 100.0))) + " %";
}

CoachAdvice advise(const GameManager& gm, const solver::ValueTable& table,
                   const solver::TurnAnalysis* turn, CoachWin* win, CoachMode mode) {
    CoachAdvice a;
    a.mode = mode;
    const SheetPosition sheets = read_sheets(gm);
    const solver::TurnState s = player_state_of(sheets);
    const std::optional<MatchPosition> at =
        win != nullptr ? match_position_of(gm, sheets) : std::nullopt;
    const int total = sheets.player.total;
    a.expected = total;
    if (s.is_over() || gm.turn != GameManager::Turn::Player || !player_has_thrown(gm)) {
        // The table's value is what the sheet is still expected to bring: 150 written and a value
        // of 64.5 make 214.5.
        a.expected += table.value(s);
        if (!s.is_over()) {
            a.decision = gm.turn == GameManager::Turn::Player ? CoachAdvice::Decision::roll
                                                              : CoachAdvice::Decision::none;
            a.rolls_left = 3;
        }
        if (at) {
            if (const auto c = win->chance(*at, table.value(s))) {
                a.win_chance = c->value;
                a.win_exact = c->exact;
            }
        }
        return a;
    }
    std::optional<solver::TurnAnalysis> own;
    // The analysis passed in is used only if it fits the sheet just read. Otherwise one is built
    // in own, which is declared outside this block because turn points into it until the function
    // ends.
    if (turn == nullptr || turn->state() != s) {
        own.emplace(table, s);
        turn = &*own;
    }
    const std::array<int, 5> dice = player_dice(gm);
    a.rolls_left = std::max(gm.count + 1, 0);
    a.expected += turn->throw_value(dice, a.rolls_left);
    for (int c = 0; c < 13; ++c) {
        if (const auto v = turn->category_value(dice, c)) {
            // Stored as a final total, 150 written and 71.3 from this choice making 221.3; a
            // category for which the analysis gives no value stays unset.
            a.categories[static_cast<std::size_t>(c)] = total + *v;
        }
    }
    a.best_category = turn->best_category(dice);
    const int t = solver::DiceSpace::get().throw_index(dice);
    if (a.rolls_left > 0) {
        a.hold = turn->best_hold(dice, a.rolls_left);
        a.roll_again = !turn->writing_is_best(t, a.rolls_left);
    }
    if (at) {
        // A position exists only when win is not null, so it can be dereferenced here.
        add_chances(a, *at, *turn, dice, *win);
    }
    if (a.rolls_left > 0) {
        a.decision = CoachAdvice::Decision::hold;
    } else {
        a.decision = CoachAdvice::Decision::category;
        // Taken after add_chances(), so it names the category of the final verdict.
        a.category = a.best_category;
    }
    return a;
}

} // namespace yatzy
