// The opponent's sheet: its free categories, its bonus and what a move adds.
#include "solver/opponent.h"

#include "solver/rules.h"

#include <algorithm>
#include <bit>

namespace yatzy::solver {

int OpponentSheet::free_count() const {
    return category_count - std::popcount(static_cast<unsigned>(filled & TurnState::all_filled));
}

OpponentSheet canonical(OpponentSheet sheet) {
    // The upper bonus is paid the same way for both sides: the player's rule decides.
    const TurnState as_player = canonical(TurnState{sheet.filled, sheet.upper, false});
    sheet.upper = as_player.upper;
    return sheet;
}

OpponentStep opponent_step(OpponentSheet sheet, int category, int score) {
    OpponentStep step;
    step.gain = score;
    step.next = sheet;
    step.next.filled = static_cast<std::uint16_t>(sheet.filled | (1u << category));
    if (category < upper_count) {
        const int up = sheet.upper + score;
        if (sheet.upper < upper_target && up >= upper_target) {
            step.gain += upper_bonus;
        }
        step.next.upper = static_cast<std::uint8_t>(std::min(up, upper_target));
    }
    step.next = canonical(step.next);
    return step;
}

} // namespace yatzy::solver
