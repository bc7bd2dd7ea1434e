// Which upper sums each set of filled upper categories can make, worked out once.
#include "solver/turn_state.h"

#include "solver/rules.h"

#include <array>

namespace yatzy::solver {

// The upper sum is kept in six bits (state_index), the target standing for it and more.
static_assert(upper_target <= 63);

namespace {

// Bit u of entry m: the upper categories in mask m can add up to u (63 standing for 63 or more).
const std::array<std::uint64_t, 64>& upper_sums() {
    static const std::array<std::uint64_t, 64> sums = [] {
        std::array<std::uint64_t, 64> out{};
        out[0] = 1;
        for (unsigned m = 1; m < 64; ++m) {
            int c = 0;
            while (((m >> c) & 1u) == 0) {
                ++c;
            }
            const std::uint64_t before = out[m & ~(1u << c)];
            std::uint64_t now = 0;
            for (int u = 0; u < 64; ++u) {
                if ((before >> u) & 1u) {
                    for (int k = 0; k <= die_count; ++k) {
                        const int v = u + k * (c + 1);
                        now |= std::uint64_t{1} << (v > upper_target ? upper_target : v);
                    }
                }
            }
            out[m] = now;
        }
        return out;
    }();
    return sums;
}

// The most the free upper categories can still add.
int upper_room(std::uint16_t filled) {
    int room = 0;
    for (int c = 0; c < upper_count; ++c) {
        if (((filled >> c) & 1u) == 0) {
            room += rules::most_score(c);
        }
    }
    return room;
}

bool no_bonus_ahead(TurnState s) {
    return s.upper >= upper_target || s.upper + upper_room(s.filled) < upper_target;
}

} // namespace

TurnState canonical(TurnState s) {
    if (no_bonus_ahead(s)) {
        s.upper = upper_target;
    }
    return s;
}

bool is_stored(TurnState s) {
    if (s.filled > TurnState::all_filled || s.upper > upper_target ||
        (s.yatzy_open && !s.is_filled(yatzy_category))) {
        return false;
    }
    return s.upper == upper_target || (is_reachable(s) && !no_bonus_ahead(s));
}

bool is_reachable(TurnState s) {
    if (s.filled > TurnState::all_filled || s.upper > upper_target) {
        return false;
    }
    if (s.yatzy_open && !s.is_filled(yatzy_category)) {
        return false;
    }
    return (upper_sums()[s.filled & 63u] >> s.upper) & 1u;
}

} // namespace yatzy::solver
