// Both sides' sheets as one plain value, read off the game scene: the sheet labels are the
// record of what is written (the scene is the match's state), and this is their one reader. Each
// category's score or that it is free, the upper sum, the bonus tick, the total, and the player's
// Yatzy bonus. The opponent, the coach, the sheet cells and the save decide from this value.
#pragma once

#include "rules/sheet_rules.h"

#include <array>
#include <cstdint>
#include <string>

namespace yatzy {

class GameManager;

// One side's sheet.
struct SideSheet {
    // The score in a free cell (the save's mark for one: MatchSave::free_cell).
    static constexpr int free_score = -1;

    // Each category's written score, free_score while its label is empty.
    std::array<int, rules::category_count> scores{};
    // Bit c: category c is written (its label holds something), or has no label on the sheet,
    // so nothing can be written there.
    std::uint16_t written = 0;
    // The text of the first label holding something the match never writes (not a number),
    // empty when there is none; such a cell counts as written and scores 0 here.
    std::string unreadable;
    int upper_sum = 0;        // what the written upper categories add up to
    bool upper_bonus = false; // the upper bonus is paid (its tick is shown)
    int total = 0;            // the side's total, bonuses included

    // Whether the category can still be written; a category outside the sheet cannot.
    bool is_free(int category) const;
    int free_count() const;
};

struct SheetPosition {
    SideSheet player;
    SideSheet opponent;
    bool yatzy_bonus = false; // the player's Yatzy bonus has been paid
};

SheetPosition read_sheets(const GameManager& gm);

} // namespace yatzy
