// The match as it stands, kept in the preference store under the "match_" keys so that a match
// outlives the app being killed: both sheets, the totals, the upper sums and ticks, the Yatzy
// bonus, `step`, whose turn, the game type, the stake, the dice's looks, and the turn under way
// (the player's rolls left, dice and holds, or the state of the random source as the opponent's
// turn began, so that it draws the same again). A plain value; the game scene writes it at every
// change a player could undo and the menu offers it.
#pragma once

#include "platform/core/random.h"

#include "match/scoring.h"

#include <array>
#include <optional>
#include <string>

namespace platform {
class DebugLog;
class PreferenceStore;
} // namespace platform

namespace yatzy {

// The colours (card theme indexes) and face textures (0 white, 1 dark) of both sides' dice; a
// colour of -1 while the game scene has not drawn the match's looks yet.
struct DiceLook {
    int my_color = -1;
    int my_face = 0;
    int op_color = -1;
    int op_face = 0;

    bool is_drawn() const { return my_color >= 0 && op_color >= 0; }
};

struct MatchSave {
    static constexpr int free_cell = -1;
    static constexpr int cells = scoring::category_count;

    // The turn under way. Of the player's: the roll counter (2 before the turn's first roll, -1
    // after its last) and, once the turn has rolled, each die's face as it lands and its hold. Of
    // the opponent's: the random source's state at its start (two zeros when it is not known: the
    // turn then draws afresh).
    struct TurnSave {
        static constexpr int dice = 5;
        int rolls_left = 2;
        std::array<int, dice> faces{}; // 0 before the turn's first roll, else 1..6
        std::array<bool, dice> held{};
        platform::Random::State random;

        bool has_rolled() const { return rolls_left < 2; }
    };

    std::array<int, cells> my{}; // the score written in each category, or free_cell
    std::array<int, cells> op{};
    int my_score = 0;
    int op_score = 0;
    int my_bonus_score = 0;
    int op_bonus_score = 0;
    bool my_tick = false;
    bool bot_tick = false;
    bool player_yatzy = false;
    int step = 0;
    int turn = 0; // GameManager::Turn: 0 the player, 1 the opponent
    bool multi = false;
    int bet = 100;
    // False from the menu's taking of the stake until the game scene has opened the match
    // (counted it and drawn its looks).
    bool opened = false;
    DiceLook look;
    TurnSave under_way;

    // A match about to start: both sheets free, the player's turn.
    static MatchSave fresh(int bet, bool multi);

    // What makes the values unable to describe a match (a score no category can hold, a step
    // that is not the player's count of marks, a total that is not its sheet's, marks in a match
    // not yet opened), or empty.
    std::string problem() const;
    // What makes `under_way` unable to describe a turn of this match (a die outside 1..6, rolls
    // left out of range, a hold on a die not rolled), or empty. Only the side on turn is read.
    std::string turn_problem() const;

    int my_marks() const;
    int op_marks() const;
};

namespace match_save {

// The saved match, or nullopt when none is saved. A save whose values cannot describe a match
// is removed, with one log line that says why. A turn under way that its values cannot describe
// is put back to that turn's start (in the store too), with one log line.
std::optional<MatchSave> load(platform::PreferenceStore& prefs, platform::DebugLog& log);
bool is_saved(const platform::PreferenceStore& prefs);
// Writes the keys whose values differ from the stored ones (the frame's commit holds the rest).
void store(platform::PreferenceStore& prefs, const MatchSave& save);
// The match ended or was left: nothing is saved any more.
void remove(platform::PreferenceStore& prefs);

} // namespace match_save
} // namespace yatzy
