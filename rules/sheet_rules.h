// The rules of the score sheet in one place: the thirteen categories in sheet order, their
// formulas on a throw's face counts, the fixed scores and the two bonuses. The match scores its
// dice through these (match/scoring.h), and the coach's solver plays by the same numbers.
// Nothing here keeps state.
#pragma once

#include <array>
#include <cstdint>

namespace yatzy::rules {

inline constexpr int face_count = 6; // faces 1 to 6
inline constexpr int die_count = 5;  // the dice of one throw

inline constexpr int category_count = 13;
inline constexpr int upper_count = 6; // ones to sixes

// Category indexes in sheet order.
enum Category : int {
    ones = 0,
    twos,
    threes,
    fours,
    fives,
    sixes,
    three_of_a_kind,
    four_of_a_kind,
    full_house,
    small_straight,
    large_straight,
    yatzy,
    chance,
};

// The fixed scores.
inline constexpr int full_house_score = 25;
inline constexpr int small_straight_score = 30;
inline constexpr int large_straight_score = 40;
inline constexpr int yatzy_score = 50;

// The upper bonus, paid once the upper sum reaches upper_bonus_from.
inline constexpr int upper_bonus_from = 63;
inline constexpr int upper_bonus = 35;
// The Yatzy bonus: paid once, for five alike written after the Yatzy category holds a 50 or a 0.
inline constexpr int yatzy_bonus = 100;

// How many dice show each face: counts[f] for face f + 1.
using FaceCounts = std::array<std::uint8_t, face_count>;

// The most a category can hold: five of its face in the upper section, five sixes for the kinds
// and Chance, the fixed score for the others (0 outside the sheet).
int most_score(int category);

// The formulas on face counts. `sum` is the dice's total, which the kinds and Chance score (the
// match passes the sum of its list of dice; face_sum(counts) is the same for a throw).
int face_sum(const FaceCounts& counts);
int most_alike(const FaceCounts& counts);
bool is_five_alike(const FaceCounts& counts);        // five or more dice show one face
int upper_score(const FaceCounts& counts, int face); // face times its count; 0 for no face
int of_a_kind_score(const FaceCounts& counts, int k, int sum); // sum when k show one face
int full_house_of(const FaceCounts& counts);     // three of one face and two of another
int small_straight_of(const FaceCounts& counts); // four faces in a row
int large_straight_of(const FaceCounts& counts); // five faces in a row
int yatzy_of(const FaceCounts& counts);          // five alike

// One category's score (0..12); an index outside the sheet scores 0.
int score(const FaceCounts& counts, int sum, int category);
// The same on a throw, its sum taken from its counts.
int score_counts(const FaceCounts& counts, int category);

} // namespace yatzy::rules
