// The expected points still to come under optimal play from every turn-start state, for one rule
// set: the coach's whole knowledge, made once (by `build`, a few seconds of one core) and kept as
// turn-start values only; everything within a turn is derived from it (TurnAnalysis). A table can
// be written to bytes and read back (the browser fetches it as a file).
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
    // Works out every stored state's value, last turn first. With `min_filled` above 0 only the
    // sheets with at least that many categories written (the others stay 0): tests use it to
    // work out a match's last turns quickly.
    static ValueTable build(Rules rules, int min_filled = 0);

    Rules rules() const { return rules_; }

    // Expected points still to come from the start of a turn in state s (0 when the sheet is
    // full or the state cannot occur).
    double value(TurnState s) const;

    // The expected final total of a new game: the value of the empty sheet, kept in full
    // precision by build.
    double new_game_value() const { return new_game_; }

    // The file: "YZCOACH1", the rules (one byte), the number of values (4 bytes, little-endian),
    // then the stored states' values (is_stored) as 32-bit floats, little-endian, states in index
    // order.
    std::vector<std::uint8_t> serialize() const;
    // Reads a file made by serialize; nothing and a reason when it is not one.
    static std::optional<ValueTable> deserialize(std::span<const std::uint8_t> bytes,
                                                 std::string& error);

private:
    ValueTable() = default;

    Rules rules_ = Rules::match;
    std::vector<float> values_; // by state_index
    double new_game_ = 0.0;
};

} // namespace yatzy::solver
