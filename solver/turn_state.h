// A turn-start state of one side's sheet as the coach sees it: which categories are filled, the
// upper sum (capped at 63: beyond it nothing changes) and whether five alike written now would
// still earn the Yatzy bonus. Everything else about the sheet does not change what is to come.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yatzy::solver {

struct TurnState {
    std::uint16_t filled = 0; // bit c: category c is written
    std::uint8_t upper = 0;   // 0..63
    bool yatzy_open = false;  // Yatzy is written and five alike would still pay the bonus

    bool is_filled(int category) const { return (filled >> category) & 1u; }

    bool is_over() const { return filled == all_filled; }

    bool operator==(const TurnState&) const = default;

    static constexpr std::uint16_t all_filled = (1u << 13) - 1;
};

inline constexpr std::size_t state_space = std::size_t{1} << 13 << 6 << 1;

inline std::size_t state_index(TurnState s) {
    return ((static_cast<std::size_t>(s.filled) << 6 | s.upper) << 1) | (s.yatzy_open ? 1u : 0u);
}

inline TurnState state_at(std::size_t index) {
    return TurnState{static_cast<std::uint16_t>(index >> 7),
                     static_cast<std::uint8_t>(index >> 1 & 63u), (index & 1u) != 0};
}

// Whether a sheet can be in this state: the upper sum is one the filled upper categories can
// make, and the Yatzy flag is set only once Yatzy is written.
bool is_reachable(TurnState s);

// States whose futures are the same share one value: once the upper bonus is paid, or out of
// reach of the free upper categories, the upper sum changes nothing, and such states stand for
// themselves under the upper sum 63.
TurnState canonical(TurnState s);
// The states the table keeps a value for: the canonical ones that stand for a reachable state.
bool is_stored(TurnState s);

} // namespace yatzy::solver
