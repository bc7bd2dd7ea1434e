// The match as it stood at its latest turn boundary, kept in the preference store under the
// "match_" keys so that a match outlives the app being killed: both sheets, the totals, the upper
// sums and ticks, the Yatzy bonus, `step`, whose turn, the game type, the stake and the dice's
// looks. A plain value; the game scene writes it at each turn boundary and the menu offers it.
// The rolls of a turn are not kept: a resumed match restarts the turn that was under way.
#pragma once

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

    // A match about to start: both sheets free, the player's turn.
    static MatchSave fresh(int bet, bool multi);

    // What makes the values unable to describe a match (a score no category can hold, a step
    // that is not the player's count of marks, a total that is not its sheet's), or empty.
    std::string problem() const;

    int my_marks() const;
    int op_marks() const;
};

namespace match_save {

// The saved match, or nullopt when none is saved. A save whose values cannot describe a match
// is removed, with one log line that says why.
std::optional<MatchSave> load(platform::PreferenceStore& prefs, platform::DebugLog& log);
bool is_saved(const platform::PreferenceStore& prefs);
void store(platform::PreferenceStore& prefs, const MatchSave& save);
// The match ended or was left: nothing is saved any more.
void remove(platform::PreferenceStore& prefs);

} // namespace match_save
} // namespace yatzy
