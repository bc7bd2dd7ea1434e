// The scoring formulas. Faces are scanned from 6 down to 1 and entries in list order, so a
// formula that stops early stops where the sheet's rules say it does.
#include "match/scoring.h"

#include <initializer_list>

namespace yatzy::scoring {

namespace {

// Each formula reads a span of dice and returns a score without changing anything.
// score_category() maps a sheet index to its formula, and score_all() runs it over the whole
// sheet. The kinds and straights rest on count_of(), while the full house and Yatzy count in their
// own loops and stop at the entry that reaches the threshold. An empty list scores 0 in every
// category.
int count_of(std::span<const int> dice, int face) {
    int n = 0;
    for (int v : dice) {
        if (v == face) {
            ++n;
        }
    }
    return n;
}

// Order, repeats and extra faces do not matter: 4 3 6 4 5 contains {3, 4, 5, 6}.
bool contains_all(std::span<const int> dice, std::initializer_list<int> faces) {
    for (int f : faces) {
        if (count_of(dice, f) == 0) {
            return false;
        }
    }
    return true;
}

// Whether some face other than `except` shows on at least two entries, scanning faces from 6
// down and entries in order.
bool has_pair_other_than(std::span<const int> dice, int except) {
    for (int m = 6; m >= 1; --m) {
        // Without this skip, five dice of one face would supply the pair to their own triple.
        if (m == except) {
            continue;
        }
        int seen = 0;
        for (int v : dice) {
            // The && lets `seen` grow only on a match, and it grows before the comparison, so the
            // second match returns.
            if (v == m && ++seen == 2) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

int get_one_values(std::span<const int> dice, int value) {
    int sum = 0;
    for (int v : dice) {
        if (v == value) {
            sum += v;
        }
    }
    return sum;
}

// `k` is a minimum, and all dice are summed, not just the matching ones: 4 4 4 4 2 with k = 3
// gives 18. It must be at least 1, since every list has zero or more of a face.
int get_x_kat(std::span<const int> dice, int k) {
    for (int f = 6; f >= 1; --f) {
        if (count_of(dice, f) >= k) {
            return get_all_sum(dice);
        }
    }
    return 0;
}

// For 3 3 3 5 5, face 5 stops at two, face 3 reaches three and the fives are the pair: 25. 4 4 4 4
// 4 gives 0.
int get_fullhouse(std::span<const int> dice) {
    for (int i = 6; i >= 1; --i) {
        int seen = 0;
        for (int v : dice) {
            if (v == i && ++seen == 3) {
                if (has_pair_other_than(dice, i)) {
                    return 25;
                }
                break; // no second face goes with this one: try the next face
            }
        }
    }
    return 0;
}

// A large straight qualifies as well, since it contains a run of four.
int get_small(std::span<const int> dice) {
    if (contains_all(dice, {3, 4, 5, 6}) || contains_all(dice, {2, 3, 4, 5}) ||
        contains_all(dice, {1, 2, 3, 4})) {
        return 30;
    }
    return 0;
}

int get_large(std::span<const int> dice) {
    if (contains_all(dice, {2, 3, 4, 5, 6}) || contains_all(dice, {1, 2, 3, 4, 5})) {
        return 40;
    }
    return 0;
}

int yahtzee(std::span<const int> dice) {
    for (int f = 6; f >= 1; --f) {
        int seen = 0;
        for (int v : dice) {
            if (v == f && ++seen == 5) {
                return 50;
            }
        }
    }
    return 0;
}

int get_all_sum(std::span<const int> dice) {
    int sum = 0;
    for (int v : dice) {
        sum += v;
    }
    return sum;
}

int score_category(std::span<const int> dice, int category) {
    switch (category) {
    case ones:
    case twos:
    case threes:
    case fours:
    case fives:
    case sixes:
        // The enum starts at 0 for ones, so sixes, index 5, sums the entries showing 6.
        return get_one_values(dice, category + 1);
    case three_of_a_kind:
        return get_x_kat(dice, 3);
    case four_of_a_kind:
        return get_x_kat(dice, 4);
    case full_house:
        return get_fullhouse(dice);
    case small_straight:
        return get_small(dice);
    case large_straight:
        return get_large(dice);
    case yatzy:
        return yahtzee(dice);
    case chance:
        return get_all_sum(dice);
    default:
        return 0;
    }
}

// Knows nothing of the sheet: categories already written are scored too.
std::array<int, category_count> score_all(std::span<const int> dice) {
    std::array<int, category_count> out{};
    for (int c = 0; c < category_count; ++c) {
        out[static_cast<std::size_t>(c)] = score_category(dice, c);
    }
    return out;
}

} // namespace yatzy::scoring
