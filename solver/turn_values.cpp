// The backward pass of one turn. Keeps are averaged one die at a time (a keep of n dice is worth
// the mean, over the six faces, of the keep of n + 1 dice), which gives the exact expectation of
// rolling the rest together at 6 multiplications per keep.
#include "solver/turn_values.h"

#include <algorithm>
#include <limits>

namespace yatzy::solver {

TurnState next_state(TurnState s, int category, int count, bool open) {
    TurnState n = s;
    n.filled = static_cast<std::uint16_t>(s.filled | (1u << category));
    if (category < upper_count) {
        const int up = s.upper + count * (category + 1);
        n.upper = static_cast<std::uint8_t>(std::min(up, upper_target));
    }
    n.yatzy_open = open && n.is_filled(yatzy_category);
    return n;
}

namespace {

// Under the official rules five alike with Yatzy written is a joker: its own upper category when
// free, else any free lower category (scored as if it fitted), else any free upper category.
bool joker_allows(TurnState s, const FaceCounts& c, int category) {
    int face = 0;
    while (c[static_cast<std::size_t>(face)] == 0) {
        ++face;
    }
    if (!s.is_filled(face)) {
        return category == face;
    }
    bool lower_free = false;
    for (int l = upper_count; l < category_count; ++l) {
        lower_free = lower_free || !s.is_filled(l);
    }
    return lower_free ? category >= upper_count : category < upper_count;
}

int joker_score(const FaceCounts& c, int category) {
    switch (category) {
    case rules::full_house:
    case rules::small_straight:
    case rules::large_straight:
        return rules::most_score(category);
    default:
        return score_counts(c, category);
    }
}

} // namespace

std::optional<double> category_value(Rules rules, TurnState s, const Successors& next, int t,
                                     int category) {
    if (category < 0 || category >= category_count || s.is_filled(category)) {
        return std::nullopt;
    }
    const FaceCounts& c = DiceSpace::get().throw_counts(t);
    const bool five = is_five_alike(c);
    const bool joker = five && s.is_filled(yatzy_category);
    int score = score_counts(c, category);
    if (joker && rules == Rules::official) {
        if (!joker_allows(s, c, category)) {
            return std::nullopt;
        }
        score = joker_score(c, category);
    }
    double value = score;
    bool open = s.yatzy_open;
    if (joker && s.yatzy_open) {
        value += yatzy_bonus;
        open = rules == Rules::official; // the match pays it once
    }
    if (category == yatzy_category) {
        open = rules == Rules::match || score == rules::yatzy_score;
    }
    if (category < upper_count) {
        const int k = c[static_cast<std::size_t>(category)];
        if (s.upper < upper_target && s.upper + score >= upper_target) {
            value += upper_bonus;
        }
        return value + next.upper[category][k][open ? 1 : 0];
    }
    return value + next.lower[category - upper_count][open ? 1 : 0];
}

namespace {

// Each throw's thirteen scores and whether it is five alike, worked out once.
struct ThrowScores {
    std::array<std::array<double, category_count>, throw_count> score{};
    std::array<bool, throw_count> five{};
};

const ThrowScores& throw_scores() {
    static const ThrowScores table = [] {
        ThrowScores out;
        for (int t = 0; t < throw_count; ++t) {
            const FaceCounts& c = DiceSpace::get().throw_counts(t);
            out.five[static_cast<std::size_t>(t)] = is_five_alike(c);
            for (int k = 0; k < category_count; ++k) {
                out.score[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)] =
                    score_counts(c, k);
            }
        }
        return out;
    }();
    return table;
}

} // namespace

void evaluate_turn(Rules rules, TurnState s, const Successors& next, TurnValues& out) {
    const DiceSpace& space = DiceSpace::get();
    const ThrowScores& scores = throw_scores();
    auto& last = out.throws[0];
    last.fill(-std::numeric_limits<double>::infinity());
    // Category by category over the throws that are not five alike: no bonus of 100, no joker, so
    // the Yatzy flag after the write is the one before (or Yatzy's own when it is written).
    const int open = s.yatzy_open ? 1 : 0;
    for (int c = 0; c < category_count; ++c) {
        if (s.is_filled(c)) {
            continue;
        }
        if (c < upper_count) {
            std::array<double, die_count + 1> by_count{};
            for (int k = 0; k <= die_count; ++k) {
                const int score = k * (c + 1);
                const bool bonus = s.upper < upper_target && s.upper + score >= upper_target;
                by_count[static_cast<std::size_t>(k)] =
                    score + (bonus ? upper_bonus : 0) + next.upper[c][k][open];
            }
            for (int t = 0; t < throw_count; ++t) {
                const auto k = space.throw_counts(t)[static_cast<std::size_t>(c)];
                last[static_cast<std::size_t>(t)] =
                    std::max(last[static_cast<std::size_t>(t)], by_count[k]);
            }
            continue;
        }
        const int open_after = c == yatzy_category ? (rules == Rules::match ? 1 : 0) : open;
        const double after = next.lower[c - upper_count][open_after];
        for (int t = 0; t < throw_count; ++t) {
            last[static_cast<std::size_t>(t)] = std::max(
                last[static_cast<std::size_t>(t)],
                scores.score[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)] + after);
        }
    }
    // The six throws of five alike, with every rule that applies to them.
    for (int t = 0; t < throw_count; ++t) {
        if (!scores.five[static_cast<std::size_t>(t)]) {
            continue;
        }
        double best = -std::numeric_limits<double>::infinity();
        for (int c = 0; c < category_count; ++c) {
            if (const auto v = category_value(rules, s, next, t, c)) {
                best = std::max(best, *v);
            }
        }
        last[static_cast<std::size_t>(t)] = best;
    }
    roll_back(out);
}

void roll_back(TurnValues& out) {
    const DiceSpace& space = DiceSpace::get();
    for (int r = 1; r <= 3; ++r) {
        auto& keeps = out.keeps[static_cast<std::size_t>(r)];
        const auto& thrown = out.throws[static_cast<std::size_t>(r - 1)];
        for (int t = 0; t < throw_count; ++t) {
            keeps[static_cast<std::size_t>(space.throw_keep(t))] =
                thrown[static_cast<std::size_t>(t)];
        }
        for (int k = DiceSpace::first_throw_keep - 1; k >= 0; --k) {
            double sum = 0.0;
            for (int f = 0; f < face_count; ++f) {
                sum += keeps[static_cast<std::size_t>(space.keep_plus(k, f))];
            }
            keeps[static_cast<std::size_t>(k)] = sum / face_count;
        }
        if (r == 3) {
            break;
        }
        // The best keep within each keep, smallest keeps first: a keep's own value or the best
        // within it less one die. For a throw that is the best hold it allows.
        std::array<double, keep_count> best{};
        for (int k = 0; k < keep_count; ++k) {
            double b = keeps[static_cast<std::size_t>(k)];
            for (int f = 0; f < face_count; ++f) {
                const int smaller = space.keep_minus(k, f);
                if (smaller >= 0) {
                    b = std::max(b, best[static_cast<std::size_t>(smaller)]);
                }
            }
            best[static_cast<std::size_t>(k)] = b;
        }
        auto& now = out.throws[static_cast<std::size_t>(r)];
        for (int t = 0; t < throw_count; ++t) {
            now[static_cast<std::size_t>(t)] = best[static_cast<std::size_t>(space.throw_keep(t))];
        }
    }
}

} // namespace yatzy::solver
