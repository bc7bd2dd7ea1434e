// The scoring formulas: the sheet's worked examples, and every ordered throw of five dice
// against a reference that counts faces instead of scanning.
#include "match/scoring.h"
#include "match/scoring_reference.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

using test::reference;
using test::Scores;
using yatzy::scoring::score_all;

// The array elements are the loop counters themselves, so d is the current throw at every step.
// ASSERT_EQ ends the test at the first mismatch and prints its five dice, instead of reporting
// thousands of failures.
TEST(Scoring, EveryOrderedThrowMatchesTheRules) {
    int throws = 0;
    std::array<int, 5> d{};
    for (d[0] = 1; d[0] <= 6; ++d[0]) {
        for (d[1] = 1; d[1] <= 6; ++d[1]) {
            for (d[2] = 1; d[2] <= 6; ++d[2]) {
                for (d[3] = 1; d[3] <= 6; ++d[3]) {
                    for (d[4] = 1; d[4] <= 6; ++d[4]) {
                        ++throws;
                        ASSERT_EQ(score_all(d), reference(d))
                            << d[0] << d[1] << d[2] << d[3] << d[4];
                    }
                }
            }
        }
    }
    // Six faces on five dice give 6^5 = 7776 throws; a loop cut short would fail here.
    EXPECT_EQ(throws, 7776);
}

TEST(Scoring, WorkedExamplesOfTheSheet) {
    struct Case {
        std::array<int, 5> dice;
        Scores scores;
    };

    // The cases sit on the edges of the rules. Five threes also score as three and four of a kind,
    // 15 each, but not as a full house; the pair in 1, 2, 2, 3, 4 does not break the run; 1, 2, 3,
    // 5, 6 has no four in a row and gets only its faces and the sum, 17.
    const std::vector<Case> cases = {
        {{3, 3, 3, 3, 3}, {0, 0, 15, 0, 0, 0, 15, 15, 0, 0, 0, 50, 15}},
        {{2, 2, 3, 3, 3}, {0, 4, 9, 0, 0, 0, 13, 0, 25, 0, 0, 0, 13}},
        {{6, 6, 6, 6, 5}, {0, 0, 0, 0, 5, 24, 29, 29, 0, 0, 0, 0, 29}},
        {{1, 2, 3, 4, 6}, {1, 2, 3, 4, 0, 6, 0, 0, 0, 30, 0, 0, 16}},
        {{1, 3, 4, 5, 6}, {1, 0, 3, 4, 5, 6, 0, 0, 0, 30, 0, 0, 19}},
        {{1, 2, 2, 3, 4}, {1, 4, 3, 4, 0, 0, 0, 0, 0, 30, 0, 0, 12}},
        {{2, 3, 4, 5, 6}, {0, 2, 3, 4, 5, 6, 0, 0, 0, 30, 40, 0, 20}},
        {{1, 2, 3, 5, 6}, {1, 2, 3, 0, 5, 6, 0, 0, 0, 0, 0, 0, 17}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(score_all(c.dice), c.scores)
            << c.dice[0] << c.dice[1] << c.dice[2] << c.dice[3] << c.dice[4];
    }
}

TEST(Scoring, AZeroEntryIsNoDie) {
    // The match keeps six entries; the sixth stays 0 and changes nothing.
    const std::array<int, 6> padded = {4, 4, 4, 2, 2, 0};
    const std::array<int, 5> five = {4, 4, 4, 2, 2};
    EXPECT_EQ(score_all(padded), score_all(five));
    EXPECT_EQ(yatzy::scoring::get_fullhouse(padded), 25);
}

TEST(Scoring, AnIndexOutsideTheSheetScoresNothing) {
    // Five sixes score in several categories, 30 for the sum and 50 for five alike, so a 0 can
    // only come from the index.
    const std::array<int, 5> dice = {6, 6, 6, 6, 6};
    EXPECT_EQ(yatzy::scoring::score_category(dice, -1), 0);
    EXPECT_EQ(yatzy::scoring::score_category(dice, 13), 0);
}

} // namespace
