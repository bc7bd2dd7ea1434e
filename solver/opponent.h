// The opponent as the chance-to-win solver sees it: its sheet (which categories are written, its
// upper sum) and what one of its turns can write, with the chances, given its sheet and whether
// its dice are the catch-up dice. The solver does not know the opponent's rules: the caller hands
// them in as `OpponentOdds` (the match works them out from the opponent's own decisions).
#pragma once

#include "solver/turn_state.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace yatzy::solver {

struct OpponentSheet {
    std::uint16_t filled = 0; // bit c: category c is written
    std::uint8_t upper = 0;   // 0..63 (63 standing for 63 or more)

    int free_count() const;
    bool operator==(const OpponentSheet&) const = default;
};

// One way a turn of the opponent ends: the category it writes, the score written there (before
// any upper bonus) and the chance of that ending.
struct OpponentMove {
    int category = 0;
    int score = 0;
    double chance = 0.0;
};

// How a turn of the opponent can end, on fair dice and on the catch-up dice.
struct OpponentTurn {
    std::vector<OpponentMove> fair;
    std::vector<OpponentMove> catch_up;
};

// The opponent's turn outcomes for a sheet with these categories written. Called from whichever
// thread runs a solve: it must not touch shared state.
using OpponentOdds = std::function<OpponentTurn(std::uint16_t filled)>;

struct Opponent {
    OpponentOdds odds;
    // Its dice are the catch-up dice while the player leads by more than this.
    int catch_up_above = 20;
};

// What the opponent's move adds to its total (its score, and the upper bonus when the move
// reaches 63) and its sheet afterwards (canonical: the upper sum at 63 once it no longer matters).
struct OpponentStep {
    int gain = 0;
    OpponentSheet next;
};

OpponentStep opponent_step(OpponentSheet sheet, int category, int score);

// The sheet with its upper sum at 63 when the bonus is paid or out of reach (nothing ahead
// depends on it then).
OpponentSheet canonical(OpponentSheet sheet);

} // namespace yatzy::solver
