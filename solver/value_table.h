// The expected points still to come under optimal play from every turn-start state, for one rule
// set: the coach's whole knowledge, made once (by `build`, a few seconds of one core) and kept as
// turn-start values only; everything within a turn is derived from it (TurnAnalysis). The values
// are kept on a grid of 1/128 point, so that the file the browser fetches holds 16 bits a value
// and every program that works the table out or reads it has the very same values.
#pragma once

#include "solver/rules.h"
#include "solver/turn_state.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace yatzy::solver {

class ValueTable {
public:
    // Values are multiples of 1 / value_scale (at most 65535 of them: below 512 points).
    static constexpr int value_scale = 128;

    // Works out every stored state's value, last turn first, and rounds each to the grid. With
    // `min_filled` above 0 only the sheets with at least that many categories written (the
    // others stay 0): tests use it to work out a match's last turns quickly.
    static ValueTable build(Rules rules, int min_filled = 0);
    // The same values unrounded (32-bit floats): what the grid is measured against.
    static ValueTable build_exact(Rules rules, int min_filled = 0);
    // This table's values rounded to the grid (what build gives; a rounded table stays as it is).
    ValueTable rounded() const;

    Rules rules() const { return rules_; }

    // Expected points still to come from the start of a turn in state s (0 when the sheet is
    // full or the state cannot occur).
    double value(TurnState s) const;

    // The expected final total of a new game: the value of the empty sheet (in full precision
    // from build_exact).
    double new_game_value() const { return new_game_; }

    // The file (value_table_file.cpp holds its layout): the rules it was made for, the values
    // on the grid, a checksum of it all; always exactly file_size() bytes.
    std::vector<std::uint8_t> serialize() const;
    static std::size_t file_size();
    // Reads a file made by serialize for `rules`; nothing and the reason ("damaged (its checksum
    // does not match)") when it is not one: any other size, damage, another format, other rules
    // or formulas.
    static std::optional<ValueTable> deserialize(std::span<const std::uint8_t> bytes, Rules rules,
                                                 std::string& error);

private:
    ValueTable() = default;

    // The value's count of grid steps (rounded to the nearest).
    static std::uint16_t grid_steps(float value);

    Rules rules_ = Rules::match;
    std::vector<float> values_; // by state_index
    double new_game_ = 0.0;
};

} // namespace yatzy::solver
