// The sheet's rules on face counts: the most each category can hold is what the best throw of
// five dice scores there, and a list longer than five dice still scores by "at least".
#include "match/scoring.h"
#include "rules/sheet_rules.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace {

using yatzy::rules::category_count;
using yatzy::rules::most_score;

TEST(SheetRules, TheMostOfEachCategoryIsItsBestThrow) {
    std::array<int, category_count> best{};
    std::array<int, 5> d{};
    for (d[0] = 1; d[0] <= 6; ++d[0]) {
        for (d[1] = d[0]; d[1] <= 6; ++d[1]) {
            for (d[2] = d[1]; d[2] <= 6; ++d[2]) {
                for (d[3] = d[2]; d[3] <= 6; ++d[3]) {
                    for (d[4] = d[3]; d[4] <= 6; ++d[4]) {
                        const auto scores = yatzy::scoring::score_all(d);
                        for (std::size_t c = 0; c < best.size(); ++c) {
                            best[c] = std::max(best[c], scores[c]);
                        }
                    }
                }
            }
        }
    }
    for (int c = 0; c < category_count; ++c) {
        EXPECT_EQ(most_score(c), best[static_cast<std::size_t>(c)]) << "category " << c;
    }
    EXPECT_EQ(most_score(-1), 0);
    EXPECT_EQ(most_score(category_count), 0);
}

TEST(SheetRules, SixDiceScoreByAtLeast) {
    // Four of one face and two of another hold three and two; six alike hold five.
    const std::array<int, 6> four_two = {5, 5, 5, 5, 2, 2};
    const std::array<int, 6> six_alike = {3, 3, 3, 3, 3, 3};
    EXPECT_EQ(yatzy::scoring::get_fullhouse(four_two), yatzy::rules::full_house_score);
    EXPECT_EQ(yatzy::scoring::yahtzee(six_alike), yatzy::rules::yatzy_score);
    EXPECT_EQ(yatzy::scoring::get_x_kat(six_alike, 6), 18);
}

} // namespace
