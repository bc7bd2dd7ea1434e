// What the coach says about the player's decision in the running match, read off the match
// controller and the table: the expected final total, one verdict while rolls remain (roll again,
// holding these dice, or write this category), the category after the last roll, every free
// category's expected final, and the chance to win. Shared by the coach's marks, the hint, the
// driver's `coach` and the simulator's players. Assumes fair dice for the player.
#pragma once

#include "match/win_estimate.h"
#include "solver/turn_analysis.h"
#include "solver/value_table.h"

#include <array>
#include <optional>
#include <string>

namespace platform {
class PreferenceStore;
}

namespace yatzy {

class CoachWin;
class GameManager;

// What the coach plays for: the most points, or the best chance to win (a tie wins). Where the
// chance is exact (the last turns) and the two disagree, the second follows the chance, equal
// chances going by points; before that the chance is an estimate that ranks every choice as its
// points do, so both play alike.
enum class CoachMode { points = 0, win = 1 };

// The stored setting (`coach_mode`: 1 for the most points, else the best chance to win).
CoachMode stored_coach_mode(const platform::PreferenceStore& prefs);

struct CoachAdvice {
    enum class Decision { roll, hold, category, none }; // none: not the player's move
    Decision decision = Decision::none;
    double expected = 0.0;      // the total so far (bonuses included) plus the points to come
    int rolls_left = 0;         // after the throw on the table
    std::array<bool, 5> hold{}; // hold or roll: the dice to hold (none before the first roll)
    int category = -1;          // after the last roll: the category to write
    // With dice thrown this turn: each free category's expected final total when written now.
    std::array<std::optional<double>, 13> categories{};
    int best_category = -1; // the category to write now, also while rolls remain
    // The one verdict on a throw: roll again (holding `hold`) or write `best_category`. Rolling
    // must gain something: when writing now is as good, write.
    bool roll_again = false;

    CoachMode mode = CoachMode::points;
    // The chance to win at this decision with play to win from here (exact in the last turns,
    // else estimated), and of writing each free category now; none until it is worked out.
    std::optional<double> win_chance;
    bool win_exact = false;
    std::array<std::optional<double>, 13> category_chances{};
    // The verdict, the hold and the category follow the chance (best chance to win, exact).
    bool follows_chance = false;
};

// The player's sheet as the coach's state.
solver::TurnState player_state(const GameManager& gm);
// The opponent's sheet (its written categories and upper sum).
solver::OpponentSheet opponent_sheet(const GameManager& gm);
// The match at the start of the player's turn (or, during the opponent's, just before it), or
// nothing while a side's dice fly to its sheet (the sheet is half written then).
std::optional<MatchPosition> match_position(const GameManager& gm);
// The player's five dice values (from the dice themselves; dice_values may hold the opponent's).
std::array<int, 5> player_dice(const GameManager& gm);
// Whether the player has thrown this turn (the roll counter has moved).
bool player_has_thrown(const GameManager& gm);

// Expected points as the coach shows them: to a tenth ("8.6").
std::string tenths(double points);
// A chance as the coach shows it: a whole percent ("34 %"), "< 1 %" and "> 99 %" near the ends.
std::string percent(double chance);

// `turn` may be passed when already made for player_state(gm); else one is made here. With
// `win` the chance to win is filled in where it is ready.
CoachAdvice advise(const GameManager& gm, const solver::ValueTable& table,
                   const solver::TurnAnalysis* turn = nullptr, CoachWin* win = nullptr,
                   CoachMode mode = CoachMode::points);

} // namespace yatzy
