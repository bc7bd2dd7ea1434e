// The formulas on face counts: the same results as the sheet's formulas on five dice (a test
// compares them on all 252 throws), written for speed over counts.
#include "solver/rules.h"

namespace yatzy::solver {

namespace {

int total_of(const FaceCounts& c) {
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

// Only the presence of each face matters, so a pair inside the run does no harm. `first` is
// 0-based, and first + length must not exceed face_count.
bool has_run(const FaceCounts& c, int first, int length) {
    for (int f = first; f < first + length; ++f) {
        if (c[static_cast<std::size_t>(f)] == 0) {
            return false;
        }
    }
    return true;
}

// The three and the two must be exact counts, so they come from different faces and five alike
// does not qualify.
bool is_full_house(const FaceCounts& c) {
    bool three = false;
    bool two = false;
    for (std::uint8_t v : c) {
        three = three || v == 3;
        two = two || v == 2;
    }
    return three && two;
}

} // namespace

bool is_five_alike(const FaceCounts& counts) {
    return most_alike(counts) == die_count;
}

int score_counts(const FaceCounts& c, int category) {
    // Upper categories share their index with the face: three fours in category 3 score 3 * 4 =
    // 12.
    if (category >= 0 && category < upper_count) {
        return c[static_cast<std::size_t>(category)] * (category + 1);
    }
    switch (category) {
    case 6:
        // The sum covers all five dice, not just the matching ones: 3 3 3 4 5 scores 18.
        return most_alike(c) >= 3 ? total_of(c) : 0;
    case 7:
        return most_alike(c) >= 4 ? total_of(c) : 0;
    case 8:
        return is_full_house(c) ? 25 : 0;
    case 9:
        // The three starts cover 1-4, 2-5 and 3-6; a run of five contains one of four and scores
        // here too.
        return has_run(c, 0, 4) || has_run(c, 1, 4) || has_run(c, 2, 4) ? 30 : 0;
    case 10:
        return has_run(c, 0, 5) || has_run(c, 1, 5) ? 40 : 0;
    case 11:
        return is_five_alike(c) ? 50 : 0;
    case 12:
        return total_of(c);
    default:
        return 0;
    }
}

} // namespace yatzy::solver
