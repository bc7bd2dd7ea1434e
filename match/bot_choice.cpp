// The opponent's candidate rule, stop value and final choice.
#include "match/bot_choice.h"

#include "match/scoring.h"

#include <algorithm>

namespace yatzy::bot_choice {

// Scores the dice for each category and picks from the resulting list. Position in the list is the
// category number, so the order of the pushes must match the scoring constants. `candidates` fills
// the first twelve entries; `stop_value` and `final_choice` then append chance by their own rules
// and take the largest.
std::vector<int> candidates(const Situation& s) {
    using namespace scoring;
    std::vector<int> out;
    out.reserve(category_count);
    auto is_free = [&](int c) { return s.free[static_cast<std::size_t>(c)]; };
    for (int c = ones; c <= sixes; ++c) {
        const int f = c + 1;
        const int v = get_one_values(s.dice, f);
        // Before step 5 an upper category needs three of its face: two fours give 8, under 12, and
        // are held back, while three give 12 and count. From step 5 even 0 is a candidate.
        out.push_back(is_free(c) && (v >= 3 * f || s.step >= 5) ? v : -1);
    }
    const int t3 = get_x_kat(s.dice, 3);
    const int t4 = get_x_kat(s.dice, 4);
    out.push_back(is_free(three_of_a_kind) && (s.step >= 3 || t3 >= 7) ? t3 : -1);
    out.push_back(is_free(four_of_a_kind) && (s.step >= 3 || t3 >= 10) ? t4 : -1);
    out.push_back(is_free(full_house) ? get_fullhouse(s.dice) : -1);
    out.push_back(is_free(small_straight) ? get_small(s.dice) : -1);
    out.push_back(is_free(large_straight) ? get_large(s.dice) : -1);
    out.push_back(is_free(yatzy) ? yahtzee(s.dice) : -1);
    return out;
}

int stop_value(const Situation& s, bool last_chance, std::vector<int>& values) {
    values = candidates(s);
    const int m = *std::max_element(values.begin(), values.end());
    // Chance counts only as the last resort after the last throw.
    values.push_back(m == -1 && last_chance ? scoring::get_all_sum(s.dice) : -1);
    return *std::max_element(values.begin(), values.end());
}

Choice final_choice(const Situation& s, std::vector<int>& values) {
    values = candidates(s);
    const int m = *std::max_element(values.begin(), values.end());
    const int sum = scoring::get_all_sum(s.dice);
    int chance = sum;
    if (m == -1) {
        chance = sum;
    } else if (m >= 10 || sum < 20 || !s.free[scoring::chance]) {
        chance = -1;
    }
    values.push_back(chance);
    // Ties go to the lower category number.
    const auto top = std::max_element(values.begin(), values.end()); // first of the largest
    Choice choice{static_cast<int>(top - values.begin()), *top};
    // Full house is the first category without a step gate, so a zero here means the earlier ones
    // are written or held back. If ones, twos and threes are all written, full house takes the
    // zero.
    if (choice.max_value == 0 && choice.index == scoring::full_house) {
        // A scratch goes into the cheapest upper category that is still free.
        for (int c : {scoring::ones, scoring::twos, scoring::threes}) {
            if (s.free[static_cast<std::size_t>(c)]) {
                choice.index = c;
                break;
            }
        }
    }
    return choice;
}

HoldFace hold_face(std::span<const int> dice) {
    for (int face = 6; face >= 1; --face) {
        // The face's sum divided by the face is its number of dice. The highest repeated face wins
        // over a more frequent lower one: 5 5 2 2 2 gives face 5, count 2.
        const int n = scoring::get_one_values(dice, face) / face;
        if (n >= 2) {
            return {face, n};
        }
    }
    return {};
}

} // namespace yatzy::bot_choice
