// The game scene with the coach's table installed and its chances worked out at once, and a
// match set up at its last turns.
#pragma once

#include "match/coach_table_file.h"
#include "match/coach_tables.h"
#include "match/coach_win.h"
#include "match/game_fixture.h"

#include <algorithm>
#include <vector>

namespace test {

class CoachSceneTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        yatzy::CoachTables::install(coach_table());
        yatzy::CoachWin::set_synchronous(true);
    }

    void TearDown() override {
        yatzy::CoachWin::set_synchronous(false);
        yatzy::CoachTables::reset();
    }

    // A match at the start of the player's turn with only `mine` free and `my_upper` in its
    // upper section, the opponent with only `theirs` free (its bonus paid), and the player `lead`
    // ahead; a player who has played enough that no roll of its is helped.
    void endgame(const std::vector<int>& mine, int my_upper, const std::vector<int>& theirs,
                 int lead) {
        engine().prefs().set_int("number_of_play", 20);
        start_game();
        for (int c = 0; c < 13; ++c) {
            if (std::find(mine.begin(), mine.end(), c) == mine.end()) {
                fill_mine(c);
            }
            if (std::find(theirs.begin(), theirs.end(), c) == theirs.end()) {
                fill_theirs(c);
            }
        }
        gm().step = 13 - static_cast<int>(mine.size()); // the categories written
        gm().my_bonus_score = my_upper;
        gm().op_bonus_score = 63;
        gm().my_score = 150 + lead;
        gm().op_score = 150;
    }
};

} // namespace test
