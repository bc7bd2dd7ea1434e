// The formulas on face counts.
#include "rules/sheet_rules.h"

namespace yatzy::rules {

namespace {

// Scores a throw from its face counts alone, without looking at the order of the dice. score() is
// the way in by category: it sends the upper six to upper_score() and the rest to their own
// formula, and score_counts() does the same after working out the sum itself. The formulas rest on
// two questions, how many dice share a face (most_alike) and whether neighbouring faces are all
// present (has_run). A throw that misses its pattern scores 0, as does an unknown category.
bool has_run(const FaceCounts& c, int first, int length) {
    for (int f = first; f < first + length; ++f) {
        if (c[static_cast<std::size_t>(f)] == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

int most_score(int category) {
    if (category >= 0 && category < upper_count) {
        // Category 0 is the ones, so the face is the index plus one: sixes, at index 5, give 5 * 6
        // = 30.
        return die_count * (category + 1);
    }
    switch (category) {
    case three_of_a_kind:
    case four_of_a_kind:
    case chance:
        return die_count * face_count;
    case full_house:
        return full_house_score;
    case small_straight:
        return small_straight_score;
    case large_straight:
        return large_straight_score;
    case yatzy:
        return yatzy_score;
    default:
        return 0;
    }
}

int face_sum(const FaceCounts& c) {
    int sum = 0;
    for (int f = 0; f < face_count; ++f) {
        sum += c[static_cast<std::size_t>(f)] * (f + 1);
    }
    return sum;
}

int most_alike(const FaceCounts& c) {
    int most = 0;
    for (std::uint8_t v : c) {
        most = v > most ? v : most;
    }
    return most;
}

bool is_five_alike(const FaceCounts& c) {
    return most_alike(c) >= die_count;
}

int upper_score(const FaceCounts& c, int face) {
    // Face 0 would otherwise turn into a huge index once face - 1 is cast to an unsigned type.
    if (face < 1 || face > face_count) {
        return 0;
    }
    return c[static_cast<std::size_t>(face - 1)] * face;
}

int of_a_kind_score(const FaceCounts& c, int k, int sum) {
    // The whole sum is scored, not just the matching dice: 4, 4, 4, 2, 1 gives 15 for k = 3 and 0
    // for k = 4. More than k alike also counts.
    return most_alike(c) >= k ? sum : 0;
}

int full_house_of(const FaceCounts& c) {
    // A face three times or more and another twice or more: on five dice, exactly three and two.
    for (int f = 0; f < face_count; ++f) {
        if (c[static_cast<std::size_t>(f)] < 3) {
            continue;
        }
        for (int g = 0; g < face_count; ++g) {
            // The pair must be a different face, so five alike scores 0 here.
            if (g != f && c[static_cast<std::size_t>(g)] >= 2) {
                return full_house_score;
            }
        }
    }
    return 0;
}

int small_straight_of(const FaceCounts& c) {
    // The runs start at index 0, 1 or 2, meaning faces 1-4, 2-5 and 3-6; a later start would read
    // past the six counts. A run of five also passes, so 2, 3, 4, 5, 6 scores 30 here and 40 as a
    // large straight.
    return has_run(c, 0, 4) || has_run(c, 1, 4) || has_run(c, 2, 4) ? small_straight_score : 0;
}

int large_straight_of(const FaceCounts& c) {
    return has_run(c, 0, 5) || has_run(c, 1, 5) ? large_straight_score : 0;
}

int yatzy_of(const FaceCounts& c) {
    return is_five_alike(c) ? yatzy_score : 0;
}

// The sum is used only by the two kinds and Chance, and is taken as given without being checked
// against the counts.
int score(const FaceCounts& c, int sum, int category) {
    if (category >= 0 && category < upper_count) {
        return upper_score(c, category + 1);
    }
    switch (category) {
    case three_of_a_kind:
        return of_a_kind_score(c, 3, sum);
    case four_of_a_kind:
        return of_a_kind_score(c, 4, sum);
    case full_house:
        return full_house_of(c);
    case small_straight:
        return small_straight_of(c);
    case large_straight:
        return large_straight_of(c);
    case yatzy:
        return yatzy_of(c);
    case chance:
        return sum;
    default:
        return 0;
    }
}

int score_counts(const FaceCounts& c, int category) {
    return score(c, face_sum(c), category);
}

} // namespace yatzy::rules
