// The automatic player's tables (the 252 ways five dice can fall, their scores, and the ways a
// number of rerolled dice can fall with their chances) and its one-roll-ahead choice of holds.
#include "main/sim/auto_player.h"

#include "match/scoring.h"
#include "rules/sheet_rules.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace yatzy::sim {

namespace {

using Counts = std::array<int, 6>; // how many dice show each face, 1 to 6

constexpr int multiset_count = 252;
constexpr double never = -std::numeric_limits<double>::infinity();

// What each category brings on average to a player who keeps it for later: writing less than
// this now costs the difference.
constexpr std::array<double, 13> usual = {1.9,  5.3,  8.6,  12.2, 15.7, 19.2, 21.7,
                                          13.1, 22.6, 29.5, 32.7, 16.9, 22.0};
// How much of that is counted: the player trusts the dice in hand a little more than the future
// (chosen by the mean total over a thousand simulated matches).
constexpr double usual_weight = 0.75;
// Points over or under three of a face in the upper section, toward the bonus.
constexpr double pace_weight = 0.6;
// Reaching 63 in the upper section now.
constexpr double bonus_reached = 10.0;

int key_of(const Counts& c) {
    int key = 0;
    for (int f = 5; f >= 0; --f) {
        key = key * 6 + c[static_cast<std::size_t>(f)];
    }
    return key;
}

struct Outcome {
    Counts counts;
    double chance;
};

struct Tables {
    std::vector<Counts> multisets;            // every way five dice fall
    std::vector<int> index_of;                // key_of(counts) -> position in multisets
    std::vector<std::array<int, 13>> scores;  // by multiset, by category
    std::array<std::vector<Outcome>, 6> roll; // by the number of dice rolled

    Tables()
        : index_of(46656, -1) {
        // Every count vector of n dice, with its chance (multinomial over 6^n).
        for (int n = 0; n <= 5; ++n) {
            double all = 1.0;
            for (int i = 0; i < n; ++i) {
                all *= 6.0;
            }
            Counts c{};
            fill(n, 0, c, all);
        }
        for (const Outcome& o : roll[5]) {
            index_of[static_cast<std::size_t>(key_of(o.counts))] =
                static_cast<int>(multisets.size());
            multisets.push_back(o.counts);
            std::array<int, 6> dice{};
            std::size_t d = 0;
            for (int f = 0; f < 6; ++f) {
                for (int k = 0; k < o.counts[static_cast<std::size_t>(f)]; ++k) {
                    dice[d++] = f + 1;
                }
            }
            scores.push_back(scoring::score_all(dice));
        }
    }

    void fill(int n, int face, Counts& c, double all) {
        if (face == 5) {
            int used = 0;
            for (int f = 0; f < 5; ++f) {
                used += c[static_cast<std::size_t>(f)];
            }
            c[5] = n - used;
            roll[static_cast<std::size_t>(n)].push_back({c, ways(c) / all});
            return;
        }
        int used = 0;
        for (int f = 0; f < face; ++f) {
            used += c[static_cast<std::size_t>(f)];
        }
        for (int k = 0; k <= n - used; ++k) {
            c[static_cast<std::size_t>(face)] = k;
            fill(n, face + 1, c, all);
        }
        c[static_cast<std::size_t>(face)] = 0;
    }

    static double ways(const Counts& c) {
        static constexpr std::array<double, 6> factorial = {1, 1, 2, 6, 24, 120};
        int n = 0;
        double below = 1.0;
        for (int k : c) {
            n += k;
            below *= factorial[static_cast<std::size_t>(k)];
        }
        return factorial[static_cast<std::size_t>(n)] / below;
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

Counts counts_of(const std::array<int, 5>& dice) {
    Counts c{};
    for (int v : dice) {
        if (v >= 1 && v <= 6) {
            ++c[static_cast<std::size_t>(v - 1)];
        }
    }
    return c;
}

int multiset_of(const Counts& c) {
    return tables().index_of[static_cast<std::size_t>(key_of(c))];
}

// Whether 63 can still be reached with four of each free upper face.
bool bonus_in_reach(const Sheet& sheet) {
    int most = sheet.upper_sum;
    for (int c = 0; c < 6; ++c) {
        if (sheet.free[static_cast<std::size_t>(c)]) {
            most += 4 * (c + 1);
        }
    }
    return most >= rules::upper_bonus_from;
}

} // namespace

AutoPlayer::AutoPlayer() {
    (void)tables();
}

double AutoPlayer::worth_of(int multiset, const Sheet& sheet, int category) const {
    const auto c = static_cast<std::size_t>(category);
    if (!sheet.free[c]) {
        return never;
    }
    const Tables& t = tables();
    const int s = t.scores[static_cast<std::size_t>(multiset)][c];
    double w = s - usual_weight * usual[c];
    if (category < 6 && !sheet.bonus_given && sheet.upper_sum < rules::upper_bonus_from &&
        bonus_in_reach(sheet)) {
        w += pace_weight * (s - 3 * (category + 1));
        if (sheet.upper_sum + s >= rules::upper_bonus_from) {
            w += bonus_reached;
        }
    }
    if (sheet.yatzy_bonus_open &&
        t.scores[static_cast<std::size_t>(multiset)][rules::yatzy] == rules::yatzy_score) {
        w += rules::yatzy_bonus;
    }
    return w;
}

double AutoPlayer::best_worth(int multiset, const Sheet& sheet) const {
    double best = never;
    for (int c = 0; c < 13; ++c) {
        const double w = worth_of(multiset, sheet, c);
        if (w > best) {
            best = w;
        }
    }
    return best;
}

double AutoPlayer::worth(const std::array<int, 5>& dice, const Sheet& sheet, int category) const {
    return worth_of(multiset_of(counts_of(dice)), sheet, category);
}

int AutoPlayer::best_category(const std::array<int, 5>& dice, const Sheet& sheet) const {
    const int m = multiset_of(counts_of(dice));
    int best = -1;
    double best_w = never;
    for (int c = 0; c < 13; ++c) {
        const double w = worth_of(m, sheet, c);
        if (best < 0 ? sheet.free[static_cast<std::size_t>(c)] : w > best_w) {
            best = c;
            best_w = w;
        }
    }
    return best;
}

namespace {

// Every set of dice one may keep (0 to 5 dice), by the key of its counts.
const std::vector<Counts>& keepable() {
    static const std::vector<Counts> all = [] {
        std::vector<Counts> out;
        for (const auto& by_size : tables().roll) {
            for (const Outcome& o : by_size) {
                out.push_back(o.counts);
            }
        }
        return out;
    }();
    return all;
}

int size_of(const Counts& c) {
    int n = 0;
    for (int k : c) {
        n += k;
    }
    return n;
}

// The expected `after` of keeping each set of dice and rolling the others once, by key.
void expect_after_roll(const std::array<double, multiset_count>& after, std::vector<double>& ev) {
    const Tables& t = tables();
    for (const Counts& keep : keepable()) {
        double sum = 0.0;
        for (const Outcome& o : t.roll[static_cast<std::size_t>(5 - size_of(keep))]) {
            Counts all = keep;
            for (std::size_t f = 0; f < 6; ++f) {
                all[f] += o.counts[f];
            }
            sum += o.chance * after[static_cast<std::size_t>(multiset_of(all))];
        }
        ev[static_cast<std::size_t>(key_of(keep))] = sum;
    }
}

// Calls fn(keep) for every set of dice within `dice`, from keeping all down to keeping none.
template <class Fn>
void for_each_keep(const Counts& dice, Fn&& fn) {
    Counts keep{};
    auto visit = [&](auto&& self, std::size_t face) -> void {
        if (face == 6) {
            fn(keep);
            return;
        }
        for (int k = dice[face]; k >= 0; --k) {
            keep[face] = k;
            self(self, face + 1);
        }
        keep[face] = 0;
    };
    visit(visit, 0);
}

} // namespace

Decision AutoPlayer::decide(const std::array<int, 5>& dice, const Sheet& sheet,
                            int rolls_left) const {
    Decision d;
    const Counts now = counts_of(dice);
    if (rolls_left <= 0 || multiset_of(now) < 0) {
        d.category = best_category(dice, sheet);
        return d;
    }
    const Tables& t = tables();
    // value[m]: what dice m are worth with r rolls still to come, looking at most two ahead.
    std::array<double, multiset_count> value{};
    for (int m = 0; m < multiset_count; ++m) {
        value[static_cast<std::size_t>(m)] = best_worth(m, sheet);
    }
    std::vector<double> ev(46656, never);
    const int ahead = std::min(rolls_left, 2);
    for (int r = 1; r <= ahead; ++r) {
        expect_after_roll(value, ev);
        if (r == ahead) {
            break;
        }
        for (int m = 0; m < multiset_count; ++m) {
            double best = never;
            for_each_keep(t.multisets[static_cast<std::size_t>(m)], [&](const Counts& keep) {
                best = std::max(best, ev[static_cast<std::size_t>(key_of(keep))]);
            });
            value[static_cast<std::size_t>(m)] = best;
        }
    }
    // Keeping all five is stopping; it wins ties, as does keeping more dice over fewer.
    Counts keep_best = now;
    double ev_best = ev[static_cast<std::size_t>(key_of(now))];
    for_each_keep(now, [&](const Counts& keep) {
        const double e = ev[static_cast<std::size_t>(key_of(keep))];
        if (e > ev_best + 1e-9) {
            ev_best = e;
            keep_best = keep;
        }
    });
    if (keep_best == now) {
        d.category = best_category(dice, sheet);
        return d;
    }
    d.roll_again = true;
    for (std::size_t i = 0; i < 5; ++i) {
        const auto f = static_cast<std::size_t>(dice[i] - 1);
        if (keep_best[f] > 0) {
            d.hold[i] = true;
            --keep_best[f];
        }
    }
    return d;
}

} // namespace yatzy::sim
