// The dice as the coach counts them: every keep of 0 to 5 dice as a multiset of faces (462 in
// all), the 252 distinct throws of five among them, and the links between them (a keep with one
// more die, the distinct keeps inside a throw). Built once on first use and never changed; pure
// data, no game state.
#pragma once

#include "rules/sheet_rules.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace yatzy::solver {

using rules::die_count;
using rules::face_count;
inline constexpr int keep_count = 462;
inline constexpr int throw_count = 252;

// How many dice show each face: counts[0] is the number of ones, counts[5] of sixes.
using rules::FaceCounts;

class DiceSpace {
public:
    static const DiceSpace& get();

    // Keeps are numbered by size, largest last: the throws (size 5) are keeps
    // keep_count - throw_count .. keep_count - 1, in the order of their throw index.
    const FaceCounts& keep(int k) const { return keeps_[static_cast<std::size_t>(k)]; }

    int keep_size(int k) const { return sizes_[static_cast<std::size_t>(k)]; }

    // The keep with one more die showing face f (0-based); -1 for a keep of five.
    int keep_plus(int k, int f) const {
        return plus_[static_cast<std::size_t>(k) * face_count + static_cast<std::size_t>(f)];
    }

    // The keep with one die of face f fewer; -1 when it holds no such die.
    int keep_minus(int k, int f) const {
        return minus_[static_cast<std::size_t>(k) * face_count + static_cast<std::size_t>(f)];
    }

    int throw_keep(int t) const { return first_throw_keep + t; }

    const FaceCounts& throw_counts(int t) const { return keep(throw_keep(t)); }

    // The distinct keeps that a throw allows, the empty keep and the whole throw included.
    std::span<const std::int16_t> sub_keeps(int t) const;
    // The keep of these counts, or -1 when they hold more than five dice.
    int keep_index(const FaceCounts& counts) const;
    // The throw of five face values (1..6), or -1 when a value is out of range.
    int throw_index(std::span<const int> dice) const;

    static constexpr int first_throw_keep = keep_count - throw_count;

private:
    DiceSpace();

    std::vector<FaceCounts> keeps_;
    std::vector<int> sizes_;
    std::vector<int> plus_;
    std::vector<int> minus_;
    std::vector<std::int16_t> sub_keeps_;
    std::vector<int> sub_start_;             // throw_count + 1 offsets into sub_keeps_
    std::vector<std::int16_t> code_to_keep_; // base-6 code of the counts -> keep
};

} // namespace yatzy::solver
