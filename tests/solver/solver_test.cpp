// The coach's solver: its formulas against the sheet's on every throw, values worked by hand on
// sheets with one category left, the bonuses of this game's rules, the classic rules' published
// expected score, the grid the table is rounded to, and the table's file form.
#include "platform/store/crc32.h"

#include "match/scoring.h"
#include "solver/dice_space.h"
#include "solver/sheet_masks.h"
#include "solver/turn_analysis.h"
#include "solver/turn_values.h"
#include "solver/value_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace yatzy::solver;

constexpr std::uint16_t all = TurnState::all_filled;

using test::all_but;

// A table of the sheets near their end, unrounded: quick to make, exact for those states.
ValueTable partial_table(Rules rules, int min_filled) {
    return ValueTable::build_exact(rules, min_filled);
}

TEST(Solver, FormulasAgreeWithTheSheetOnEveryThrow) {
    const DiceSpace& space = DiceSpace::get();
    for (int t = 0; t < throw_count; ++t) {
        std::array<int, 5> dice{};
        std::size_t i = 0;
        for (int f = 0; f < face_count; ++f) {
            for (int n = 0; n < space.throw_counts(t)[static_cast<std::size_t>(f)]; ++n) {
                dice[i++] = f + 1;
            }
        }
        ASSERT_EQ(space.throw_index(dice), t);
        for (int c = 0; c < category_count; ++c) {
            ASSERT_EQ(score_counts(space.throw_counts(t), c),
                      yatzy::scoring::score_category(dice, c))
                << "throw " << t << " category " << c;
        }
    }
}

// Five alike within three rolls when every roll keeps the largest group: a chain over the size
// of that group, each step counted over every outcome of the dice rolled, apart from the solver.
double five_alike_in_three_rolls() {
    // step[n][m]: holding n alike (face 0 here) and rolling 5 - n dice ends with m alike.
    std::array<std::array<double, 6>, 6> step{};
    for (int n = 0; n <= 5; ++n) {
        const int rolled = 5 - n;
        const int outcomes = static_cast<int>(std::pow(6, rolled));
        for (int code = 0; code < outcomes; ++code) {
            std::array<int, 6> count{};
            count[0] = n;
            for (int d = 0, x = code; d < rolled; ++d, x /= 6) {
                ++count[static_cast<std::size_t>(x % 6)];
            }
            const int most = *std::max_element(count.begin(), count.end());
            step[static_cast<std::size_t>(n)][static_cast<std::size_t>(most)] += 1.0 / outcomes;
        }
    }
    std::array<double, 6> dist{};
    dist[0] = 1.0;
    for (int roll = 0; roll < 3; ++roll) {
        std::array<double, 6> next{};
        for (std::size_t n = 0; n < 6; ++n) {
            for (std::size_t m = 0; m < 6; ++m) {
                next[m] += dist[n] * step[n][m];
            }
        }
        dist = next;
    }
    return dist[5];
}

TEST(Solver, OneCategoryLeftWorkedByHand) {
    const ValueTable table = partial_table(Rules::match, 12);
    // Only Chance: keep the dice of 5 and 6 after the first roll, of 4 to 6 after the second.
    EXPECT_NEAR(table.value({all_but({12}), 63, false}), 70.0 / 3, 1e-4);
    // Only Yatzy: 50 times the chance of five alike in three rolls.
    EXPECT_NEAR(table.value({all_but({11}), 63, false}), 50 * five_alike_in_three_rolls(), 1e-4);
    // Only Ones with the upper sum at 62: any one writes the bonus, so everything is on it.
    const double p_no_one = std::pow(5.0 / 6, 15);
    EXPECT_GT(table.value({all_but({0}), 62, false}), 35 * (1 - p_no_one));
}

TEST(Solver, TheYatzyBonusIsPaidOnceAfterYatzyIsWritten) {
    const ValueTable table = partial_table(Rules::match, 11);
    const std::array<int, 5> sixes{6, 6, 6, 6, 6};

    struct Case {
        TurnState state;
        int category;
        double points; // this write's own points and bonuses
    };

    const Case cases[] = {
        // Yatzy written (50 or 0) and the bonus not yet paid: Chance gets 30 and 100.
        {{all_but({12}), 63, true}, 12, 130},
        // The bonus already paid: no second one.
        {{all_but({12}), 63, false}, 12, 30},
        // Writing Yatzy itself is 50, never the bonus.
        {{all_but({11}), 63, false}, 11, 50},
        // Full house takes five alike as 0 (no joker), the bonus still comes.
        {{all_but({8}), 63, true}, 8, 100},
        // Sixes lifting the upper sum from 40 to 63 add the upper bonus too.
        {{all_but({5}), 40, true}, 5, 30 + 35 + 100},
    };
    for (const Case& c : cases) {
        const TurnAnalysis turn(table, c.state);
        EXPECT_NEAR(*turn.category_value(sixes, c.category), c.points, 1e-9)
            << "category " << c.category;
    }
    // Two categories left with the bonus open: writing five alike into one closes it, so the
    // other's future is worth less than had the bonus stayed open.
    const TurnAnalysis two(table, {all_but({9, 12}), 63, true});
    const double after_chance = *two.category_value(sixes, 12) - 130;
    EXPECT_NEAR(after_chance, table.value({all_but({9}), 63, false}), 1e-5);
    EXPECT_FALSE(two.category_value(sixes, 11)); // filled
}

TEST(Solver, TheCoachHoldsAndWritesTheObviousBest) {
    const ValueTable table = partial_table(Rules::match, 11);
    const TurnAnalysis turn(table, {all_but({11, 12}), 63, false});
    const std::array<int, 5> dice{6, 2, 6, 6, 6};
    // Four sixes with two rolls to come and Yatzy free: hold them.
    EXPECT_EQ(turn.best_hold(dice, 2), (std::array<bool, 5>{true, false, true, true, true}));
    EXPECT_GT(turn.hold_value(dice, std::array<bool, 5>{true, false, true, true, true}, 2),
              turn.hold_value(dice, std::array<bool, 5>{}, 2));
    EXPECT_NEAR(turn.throw_value(dice, 2), turn.hold_value(dice, turn.best_hold(dice, 2), 2), 1e-9);
    // After the last roll the sum goes to Chance, keeping Yatzy's chance for the last turn.
    EXPECT_EQ(turn.best_category(dice), 12);
    EXPECT_NEAR(turn.throw_value(dice, 0), *turn.category_value(dice, 12), 1e-9);
}

TEST(Solver, HoldsEqualWithinRoundingGoToTheOneWithFewerDice) {
    // Ones, Small straight and Yatzy left, 1 1 3 4 6 with one roll to come: holding 3 4 6 and
    // holding 3 4 are worth the same, but for the last bits of a double, the three dice a hair
    // more; the rule holds fewer dice (rounding used to pick the three).
    const ValueTable table = ValueTable::build(Rules::match, 10);
    const TurnAnalysis turn(table, {all_but({0, 9, 11}), 63, false});
    const std::array<int, 5> dice{1, 1, 3, 4, 6};
    const std::array<bool, 5> three{false, false, true, true, true};
    const std::array<bool, 5> two{false, false, true, true, false};
    const double a = turn.hold_value(dice, three, 1);
    const double b = turn.hold_value(dice, two, 1);
    ASSERT_GT(a, b);
    ASSERT_NEAR(a, b, 1e-9);
    EXPECT_EQ(turn.best_hold(dice, 1), two);
}

TEST(Solver, ClassicRulesGiveThePublishedExpectedScore) {
#ifdef __SANITIZE_ADDRESS__
    // The whole table takes about 20 s under the sanitizers; the normal build checks it.
    GTEST_SKIP() << "the classic rules' whole table is worked out in the normal build";
#endif
    const ValueTable table = ValueTable::build_exact(Rules::official);
    EXPECT_NEAR(table.new_game_value(), 254.5877, 5e-5);
}

TEST(Solver, TheTableIsRoundedToItsGridAndReadsBackAsBuilt) {
    const ValueTable exact = partial_table(Rules::match, 10);
    const ValueTable table = ValueTable::build(Rules::match, 10);
    constexpr double step = 1.0 / ValueTable::value_scale;
    std::size_t compared = 0;
    for (std::size_t i = 0; i < state_space; ++i) {
        const TurnState s = state_at(i);
        if (!is_stored(s) || exact.value(s) == 0.0) {
            continue;
        }
        ++compared;
        const double steps = table.value(s) / step;
        ASSERT_EQ(steps, std::round(steps)) << i;
        ASSERT_LE(std::abs(table.value(s) - exact.value(s)), step / 2 + 1e-6) << i;
    }
    EXPECT_GT(compared, 1000u);

    // One file whichever way it is made, and read back it holds the very same values.
    const std::vector<std::uint8_t> bytes = table.serialize();
    EXPECT_EQ(bytes, exact.serialize());
    ASSERT_EQ(bytes.size(), ValueTable::file_size());
    std::string error;
    const auto again = ValueTable::deserialize(bytes, Rules::match, error);
    ASSERT_TRUE(again) << error;
    for (std::size_t i = 0; i < state_space; ++i) {
        const TurnState s = state_at(i);
        if (is_stored(s)) {
            ASSERT_EQ(again->value(s), table.value(s)) << i;
        }
    }
    EXPECT_EQ(again->new_game_value(), table.new_game_value());
    EXPECT_EQ(again->rules(), Rules::match);
}

// Writes the checksum of everything before it again, as the file's maker would have.
void reseal(std::vector<std::uint8_t>& bytes) {
    const std::size_t body = bytes.size() - 4;
    const std::uint32_t crc = platform::crc32(std::span<const std::uint8_t>(bytes).first(body));
    for (int b = 0; b < 4; ++b) {
        bytes[body + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(crc >> (8 * b));
    }
}

TEST(Solver, TheTableFileRefusesAnyOtherContents) {
    const std::vector<std::uint8_t> good = ValueTable::build(Rules::match, 12).serialize();
    const std::vector<std::uint8_t> classic = ValueTable::build(Rules::official, 12).serialize();
    constexpr std::size_t header = 19; // magic, rules, fingerprint, grid, count

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };

    auto changed = [&](auto change) {
        std::vector<std::uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    const Case cases[] = {
        {"empty", {}, "holds 0 bytes"},
        {"cut by one byte", changed([](auto& b) { b.pop_back(); }), "bytes, not"},
        {"one byte more", changed([](auto& b) { b.push_back(0); }), "bytes, not"},
        {"the old format (32-bit floats)", std::vector<std::uint8_t>(13 + 4 * 359616, 0),
         "bytes, not"},
        {"another header", changed([](auto& b) { b[7] = '1'; }), "its header differs"},
        {"zeros after the header",
         changed([&](auto& b) { std::fill(b.begin() + header, b.end(), 0); }), "damaged"},
        {"a bit flipped in a value", changed([](auto& b) { b[b.size() / 2] ^= 0x10; }), "damaged"},
        {"a bit flipped in the header", changed([](auto& b) { b[16] ^= 0x01; }), "damaged"},
        {"a bit flipped in the checksum", changed([](auto& b) { b.back() ^= 0x80; }), "damaged"},
        {"the classic rules' table", classic, "made for the classic rules"},
        {"unknown rules", changed([](auto& b) { b[8] = 7, reseal(b); }), "unknown rules"},
        {"other formulas", changed([](auto& b) { b[9] ^= 0x01, reseal(b); }),
         "other scoring formulas"},
        {"another grid", changed([](auto& b) { b[13] = 64, reseal(b); }), "another grid"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ValueTable::deserialize(c.bytes, Rules::match, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    // The classic rules' table read as such.
    std::string error;
    EXPECT_TRUE(ValueTable::deserialize(classic, Rules::official, error)) << error;
}

} // namespace
