// The opponent's turn as chances: how its turn can end (the category it writes and the score),
// worked out exactly from its own decisions (its stop value and final choice, its hold rule, its
// random threshold and coin) on fair dice and on the catch-up dice; and one turn played by the
// same rules on a playout's draws. Pure functions, safe on any thread; they read no match.
#pragma once

#include "solver/opponent.h"

#include <cstdint>

namespace yatzy {

class PlayoutRandom;

namespace bot_odds {

struct Setup {
    std::uint16_t filled = 0; // the opponent's written categories (bit c: category c)
    int step = 1;             // the player's written categories during this turn
    bool multi = false;       // the rival game type: its stop rule has no coin
};

// Exact: every ending of the turn with its chance (the chances of each list add up to 1).
solver::OpponentTurn turn_odds(const Setup& setup);

// One turn on these draws.
solver::OpponentMove play_turn(const Setup& setup, bool catch_up, PlayoutRandom& random);

// The odds in the form the endgame solver asks for them: the opponent's n-th turn comes after
// the player's n-th write, so its step is one more than the categories it has written.
solver::Opponent opponent(bool multi);

} // namespace bot_odds
} // namespace yatzy
