// Building the table state by state (a state's successors have more categories filled, so a
// higher mask, and are done first), and its file form.
#include "solver/value_table.h"

#include "solver/turn_values.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

namespace yatzy::solver {

namespace {

// An array of eight characters with no terminating zero, so sizeof(magic) is exactly 8. The header
// size, the write and the comparison all rely on that.
constexpr char magic[8] = {'Y', 'Z', 'C', 'O', 'A', 'C', 'H', '1'};
// 8 bytes of magic, 1 of rules and 4 of count: the first value starts at byte 13.
constexpr std::size_t header_size = sizeof(magic) + 1 + 4;
constexpr float largest_value = 2000.0f; // far above any sheet's remaining points

// Calls f(state) for every stored state whose sheet is not full, masks in descending order.
template <class F>
void for_each_state_descending(F&& f) {
    // The lowest index with a full mask, since the mask sits above the seven low bits. The
    // countdown tests before it decrements, so index 0 is visited and the unsigned counter never
    // wraps inside the body.
    const std::size_t full_sheets = std::size_t{TurnState::all_filled} << 7;
    for (std::size_t i = full_sheets; i-- > 0;) {
        const TurnState s = state_at(i);
        if (is_stored(s)) {
            f(s);
        }
    }
}

// Counts with the same is_stored test that serialize and deserialize walk by, so the count in the
// header agrees with the values that follow.
std::size_t stored_count() {
    std::size_t n = 0;
    for (std::size_t i = 0; i < state_space; ++i) {
        n += is_stored(state_at(i)) ? 1 : 0;
    }
    return n;
}

} // namespace

ValueTable ValueTable::build(Rules rules, int min_filled) {
    std::vector<double> full(state_space, 0.0);
    auto turn = std::make_unique<TurnValues>();
    for_each_state_descending([&](TurnState s) {
        // A successor has more categories filled than s, so a state that passes this test never
        // reads one that was skipped.
        if (std::popcount(s.filled) < min_filled) {
            return;
        }
        // Only stored states have an entry, so a successor is looked up through its canonical
        // form. Full sheets were never visited and give their correct 0.
        const Successors next =
            successors_of(s, [&](TurnState n) { return full[state_index(canonical(n))]; });
        evaluate_turn(rules, s, next, *turn);
        full[state_index(s)] = turn->start();
    });
    ValueTable table;
    table.rules_ = rules;
    // Values narrow to float only here; the recursion itself runs in double, so rounding does not
    // build up from turn to turn.
    table.values_.assign(full.begin(), full.end());
    table.new_game_ = full[state_index(TurnState{})];
    return table;
}

double ValueTable::value(TurnState s) const {
    if (!is_reachable(s)) {
        return 0.0;
    }
    return values_[state_index(canonical(s))];
}

std::vector<std::uint8_t> ValueTable::serialize() const {
    std::vector<std::uint8_t> out(magic, magic + sizeof(magic));
    out.push_back(rules_ == Rules::official ? 1 : 0);
    const auto count = static_cast<std::uint32_t>(stored_count());
    // Shifting fixes the byte order whatever the host's is: a count of 1000 (0x3E8) is written E8
    // 03 00 00.
    for (int b = 0; b < 4; ++b) {
        out.push_back(static_cast<std::uint8_t>(count >> (8 * b)));
    }
    out.reserve(header_size + 4 * count);
    for (std::size_t i = 0; i < state_space; ++i) {
        const TurnState s = state_at(i);
        if (!is_stored(s)) {
            continue;
        }
        std::uint32_t bits = 0;
        std::memcpy(&bits, &values_[i], sizeof(bits));
        for (int b = 0; b < 4; ++b) {
            out.push_back(static_cast<std::uint8_t>(bits >> (8 * b)));
        }
    }
    return out;
}

std::optional<ValueTable> ValueTable::deserialize(std::span<const std::uint8_t> bytes,
                                                  std::string& error) {
    // The length is tested first, so neither memcmp nor the header reads below can run past the
    // end of a short input.
    if (bytes.size() < header_size || std::memcmp(bytes.data(), magic, sizeof(magic)) != 0) {
        error = "not a coach table (its header is missing)";
        return std::nullopt;
    }
    const std::uint8_t rules = bytes[sizeof(magic)];
    if (rules > 1) {
        error = "unknown rules " + std::to_string(rules);
        return std::nullopt;
    }
    std::uint32_t count = 0;
    for (int b = 0; b < 4; ++b) {
        count |= static_cast<std::uint32_t>(bytes[sizeof(magic) + 1 + b]) << (8 * b);
    }
    const std::size_t expected = stored_count();
    // The length must match exactly, so trailing bytes are refused too, and `at` cannot leave the
    // span in the loop below.
    if (count != expected || bytes.size() != header_size + 4 * std::size_t{count}) {
        error = "holds " + std::to_string(bytes.size()) + " bytes for " + std::to_string(count) +
                " values; a whole table has " + std::to_string(expected);
        return std::nullopt;
    }
    ValueTable table;
    table.rules_ = rules == 1 ? Rules::official : Rules::match;
    table.values_.assign(state_space, 0.0f);
    std::size_t at = header_size;
    for (std::size_t i = 0; i < state_space; ++i) {
        const TurnState s = state_at(i);
        if (!is_stored(s)) {
            continue;
        }
        std::uint32_t bits = 0;
        for (int b = 0; b < 4; ++b) {
            bits |= static_cast<std::uint32_t>(bytes[at++]) << (8 * b);
        }
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof(v));
        // NaN fails both comparisons, so only isfinite stops it. The number in the message is the
        // state index, not the position in the file.
        if (!std::isfinite(v) || v < 0.0f || v > largest_value) {
            error = "value " + std::to_string(i) + " is out of range";
            return std::nullopt;
        }
        table.values_[i] = v;
    }
    // Taken from a stored float, so it can differ in the last digits from the double that build
    // keeps.
    table.new_game_ = table.values_[state_index(TurnState{})];
    return table;
}

} // namespace yatzy::solver
