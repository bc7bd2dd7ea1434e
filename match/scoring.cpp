// The scoring operations: a list of dice values as the face counts the rules read, and the sum
// of its entries.
#include "match/scoring.h"

namespace yatzy::scoring {

namespace {

// How many entries show each face; entries that are no face (the padding's zeros) count for none.
rules::FaceCounts counts_of(std::span<const int> dice) {
    rules::FaceCounts counts{};
    for (int v : dice) {
        if (v >= 1 && v <= rules::face_count) {
            ++counts[static_cast<std::size_t>(v - 1)];
        }
    }
    return counts;
}

} // namespace

int get_one_values(std::span<const int> dice, int value) {
    return rules::upper_score(counts_of(dice), value);
}

int get_x_kat(std::span<const int> dice, int k) {
    return rules::of_a_kind_score(counts_of(dice), k, get_all_sum(dice));
}

int get_fullhouse(std::span<const int> dice) {
    return rules::full_house_of(counts_of(dice));
}

int get_small(std::span<const int> dice) {
    return rules::small_straight_of(counts_of(dice));
}

int get_large(std::span<const int> dice) {
    return rules::large_straight_of(counts_of(dice));
}

int yahtzee(std::span<const int> dice) {
    return rules::yatzy_of(counts_of(dice));
}

int get_all_sum(std::span<const int> dice) {
    int sum = 0;
    for (int v : dice) {
        sum += v;
    }
    return sum;
}

int score_category(std::span<const int> dice, int category) {
    return rules::score(counts_of(dice), get_all_sum(dice), category);
}

std::array<int, category_count> score_all(std::span<const int> dice) {
    const rules::FaceCounts counts = counts_of(dice);
    const int sum = get_all_sum(dice);
    std::array<int, category_count> out{};
    for (int c = 0; c < category_count; ++c) {
        out[static_cast<std::size_t>(c)] = rules::score(counts, sum, c);
    }
    return out;
}

} // namespace yatzy::scoring
