// The opponent's turn worked as a chain over what its dice show and what it holds: after each
// throw its stop value either ends the turn, or its hold rule adds holds and its threshold (and in
// the single player game its coin) decide whether it throws the rest again. The chances of the
// throws themselves come from tables made once: for each set of held dice, every way the others
// can fall, on fair dice and on the catch-up dice (all low or all high, one half each).
#include "match/bot_odds.h"

#include "match/bot_choice.h"
#include "match/playout_random.h"
#include "solver/dice_space.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <utility>
#include <vector>

namespace yatzy::bot_odds {

namespace {

using solver::DiceSpace;
using solver::FaceCounts;

constexpr int throws = solver::throw_count;
constexpr int keeps = solver::keep_count;

struct Roll {
    std::int16_t throw_index;
    double chance;
};

// rolls[h]: the throws that holding keep h and throwing the other dice can end in.
struct RollTables {
    std::array<std::vector<Roll>, keeps> fair;
    std::array<std::vector<Roll>, keeps> catch_up;
};

// The chance of these counts of n dice when each die shows one of `faces` faces from `first`
// (0-based) uniformly; 0 when a count lies outside them.
double counts_chance(const FaceCounts& r, int first, int faces) {
    static constexpr std::array<double, 6> factorial = {1, 1, 2, 6, 24, 120};
    int n = 0;
    double ways = 1.0;
    for (int f = 0; f < solver::face_count; ++f) {
        const int k = r[static_cast<std::size_t>(f)];
        if (k > 0 && (f < first || f >= first + faces)) {
            return 0.0;
        }
        n += k;
        ways /= factorial[static_cast<std::size_t>(k)];
    }
    double all = 1.0;
    for (int i = 0; i < n; ++i) {
        all *= faces;
    }
    return factorial[static_cast<std::size_t>(n)] * ways / all;
}

const RollTables& roll_tables() {
    static const RollTables tables = [] {
        RollTables out;
        const DiceSpace& space = DiceSpace::get();
        for (int h = 0; h < keeps; ++h) {
            const int n = solver::die_count - space.keep_size(h);
            for (int r = 0; r < keeps; ++r) {
                if (space.keep_size(r) != n) {
                    continue;
                }
                FaceCounts all = space.keep(h);
                for (std::size_t f = 0; f < all.size(); ++f) {
                    all[f] = static_cast<std::uint8_t>(all[f] + space.keep(r)[f]);
                }
                const auto t =
                    static_cast<std::int16_t>(space.keep_index(all) - DiceSpace::first_throw_keep);
                const FaceCounts& rolled = space.keep(r);
                const double low = counts_chance(rolled, 0, 3);  // 1..3
                const double high = counts_chance(rolled, 2, 4); // 3..6
                out.fair[static_cast<std::size_t>(h)].push_back({t, counts_chance(rolled, 0, 6)});
                if (low + high > 0.0) {
                    out.catch_up[static_cast<std::size_t>(h)].push_back({t, 0.5 * (low + high)});
                }
            }
        }
        return out;
    }();
    return tables;
}

std::array<int, 5> dice_of(const FaceCounts& c) {
    std::array<int, 5> dice{};
    std::size_t i = 0;
    for (int f = 0; f < solver::face_count; ++f) {
        for (int k = 0; k < c[static_cast<std::size_t>(f)]; ++k) {
            dice[i++] = f + 1;
        }
    }
    return dice;
}

bot_choice::Situation situation_of(const Setup& setup, std::span<const int> dice) {
    bot_choice::Situation s;
    s.dice = dice;
    s.step = setup.step;
    for (std::size_t c = 0; c < s.free.size(); ++c) {
        s.free[c] = ((setup.filled >> c) & 1u) == 0;
    }
    return s;
}

// The chance that the turn stops after a throw whose stop value (below stop_at) is v, with a
// throw still left: the threshold is drawn from threshold_lo..threshold_hi and v must reach it;
// in the single player game the coin must also say stop.
double stop_chance(int v, bool multi) {
    const int span = bot_choice::threshold_hi - bot_choice::threshold_lo + 1;
    const double reach =
        static_cast<double>(std::clamp(v - bot_choice::threshold_lo + 1, 0, span)) / span;
    return multi ? reach : reach * (100 - bot_choice::go_on_percent) / 100.0;
}

// What the opponent's decisions say about each throw, worked out once per turn.
struct ThrowDecisions {
    std::array<int, throws> stop_mid{};  // the stop value with a throw left
    std::array<int, throws> stop_last{}; // after the last throw
    std::array<bot_choice::Choice, throws> choice{};
    std::array<bot_choice::HoldFace, throws> hold{};
};

ThrowDecisions decisions_of(const Setup& setup) {
    ThrowDecisions d;
    std::vector<int> values;
    for (int t = 0; t < throws; ++t) {
        const std::array<int, 5> dice = dice_of(DiceSpace::get().throw_counts(t));
        const bot_choice::Situation s = situation_of(setup, dice);
        const auto i = static_cast<std::size_t>(t);
        d.stop_mid[i] = bot_choice::stop_value(s, false, values);
        d.stop_last[i] = bot_choice::stop_value(s, true, values);
        d.choice[i] = bot_choice::final_choice(s, values);
        d.hold[i] = bot_choice::hold_face(dice);
    }
    return d;
}

// The keep h with every die of face `face` (1..6) of throw t held.
int hold_all_of(int h, int t, int face) {
    const DiceSpace& space = DiceSpace::get();
    FaceCounts c = space.keep(h);
    const auto f = static_cast<std::size_t>(face - 1);
    c[f] = space.throw_counts(t)[f];
    return space.keep_index(c);
}

std::vector<solver::OpponentMove> chain(const Setup& setup, const ThrowDecisions& d,
                                        const std::array<std::vector<Roll>, keeps>& rolls) {
    std::array<double, throws> ends{}; // the turn ends on throw t
    std::array<double, keeps> held{};  // about to throw with keep h held
    held[0] = 1.0;
    for (int left = 2; left >= 0; --left) {
        std::array<double, keeps> next{};
        for (int h = 0; h < keeps; ++h) {
            const double mass = held[static_cast<std::size_t>(h)];
            if (mass == 0.0) {
                continue;
            }
            for (const Roll& r : rolls[static_cast<std::size_t>(h)]) {
                const auto t = static_cast<std::size_t>(r.throw_index);
                const double m = mass * r.chance;
                const int v = left == 0 ? d.stop_last[t] : d.stop_mid[t];
                if (v >= bot_choice::stop_at || left == 0) {
                    ends[t] += m;
                    continue;
                }
                const double stop = stop_chance(v, setup.multi);
                ends[t] += m * stop;
                const double go = m * (1.0 - stop);
                const bot_choice::HoldFace& hf = d.hold[t];
                if (go == 0.0) {
                    continue;
                }
                if (hf.count < 2) {
                    next[static_cast<std::size_t>(h)] += go;
                    continue;
                }
                const auto more = static_cast<std::size_t>(hold_all_of(h, r.throw_index, hf.face));
                if (hf.count == 2) {
                    const double pair = bot_choice::pair_hold_percent / 100.0;
                    next[static_cast<std::size_t>(h)] += go * pair;
                    next[more] += go * (1.0 - pair);
                } else {
                    next[more] += go;
                }
            }
        }
        held = next;
    }
    std::map<std::pair<int, int>, double> by_move;
    for (int t = 0; t < throws; ++t) {
        const double p = ends[static_cast<std::size_t>(t)];
        if (p > 0.0) {
            const bot_choice::Choice& c = d.choice[static_cast<std::size_t>(t)];
            by_move[{c.index, c.max_value}] += p;
        }
    }
    std::vector<solver::OpponentMove> out;
    out.reserve(by_move.size());
    for (const auto& [move, p] : by_move) {
        out.push_back({move.first, move.second, p});
    }
    return out;
}

} // namespace

solver::OpponentTurn turn_odds(const Setup& setup) {
    const ThrowDecisions d = decisions_of(setup);
    const RollTables& tables = roll_tables();
    return {chain(setup, d, tables.fair), chain(setup, d, tables.catch_up)};
}

solver::OpponentMove play_turn(const Setup& setup, bool catch_up, PlayoutRandom& random) {
    std::array<int, 5> dice{};
    std::array<bool, 5> held{};
    std::vector<int> values;
    for (int left = 2; left >= 0; --left) {
        const int a = random.range(0, 2);
        for (std::size_t i = 0; i < dice.size(); ++i) {
            const int v = !catch_up ? random.range(1, 7)
                          : a == 0  ? random.range(1, 4)
                                    : random.range(3, 7);
            if (!held[i]) {
                dice[i] = v;
            }
        }
        const bot_choice::Situation s = situation_of(setup, dice);
        const int v = bot_choice::stop_value(s, left == 0, values);
        if (v >= bot_choice::stop_at || left == 0) {
            break;
        }
        const bot_choice::HoldFace hf = bot_choice::hold_face(dice);
        const bool pair_kept =
            hf.count != 2 || random.range(0, 100) >= bot_choice::pair_hold_percent;
        if (hf.count >= 2 && pair_kept) {
            for (std::size_t i = 0; i < dice.size(); ++i) {
                held[i] = held[i] || dice[i] == hf.face;
            }
        }
        const int threshold = random.range(bot_choice::threshold_lo, bot_choice::threshold_hi + 1);
        const bool go_on = setup.multi
                               ? v < threshold
                               : random.range(0, 100) < bot_choice::go_on_percent || v < threshold;
        if (!go_on) {
            break;
        }
    }
    std::vector<int> all(dice.begin(), dice.end());
    const bot_choice::Choice c = bot_choice::final_choice(situation_of(setup, all), values);
    return {c.index, c.max_value, 1.0};
}

solver::Opponent opponent(bool multi) {
    solver::Opponent o;
    o.catch_up_above = bot_choice::catch_up_above;
    o.odds = [multi](std::uint16_t filled) {
        const int written = std::popcount(static_cast<unsigned>(filled));
        return turn_odds(Setup{filled, written + 1, multi});
    };
    return o;
}

} // namespace yatzy::bot_odds
