// The automatic player's choices on dice where a careful player's move is plain.
#include "main/sim/auto_player.h"

#include <gtest/gtest.h>

namespace {

using yatzy::sim::AutoPlayer;
using yatzy::sim::Decision;
using yatzy::sim::Sheet;

Sheet all_free() {
    Sheet s;
    s.free.fill(true);
    return s;
}

TEST(AutoPlayer, StopsAndWritesWhatCannotBeBettered) {
    struct Case {
        std::array<int, 5> dice;
        int rolls_left;
        int category;
    };

    const Case cases[] = {
        {{4, 4, 4, 4, 4}, 2, 11}, // five alike: Yatzy at once
        {{2, 3, 4, 5, 6}, 2, 10}, // a large straight
        {{6, 6, 6, 6, 1}, 0, 7},  // no roll left: the best category now
    };
    const AutoPlayer player;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.dice));
        const Decision d = player.decide(c.dice, all_free(), c.rolls_left);
        EXPECT_FALSE(d.roll_again);
        EXPECT_EQ(d.category, c.category);
    }
}

TEST(AutoPlayer, HoldsTheFacesWorthKeepingAndRollsTheRest) {
    const AutoPlayer player;
    // Four sixes: keep them and go for the fifth.
    Decision d = player.decide({6, 2, 6, 6, 6}, all_free(), 2);
    ASSERT_TRUE(d.roll_again);
    EXPECT_EQ(d.hold, (std::array<bool, 5>{true, false, true, true, true}));
    // Three sixes and two odd dice: keep the sixes.
    d = player.decide({6, 1, 6, 2, 6}, all_free(), 2);
    ASSERT_TRUE(d.roll_again);
    EXPECT_EQ(d.hold, (std::array<bool, 5>{true, false, true, false, true}));
    // Nothing worth keeping but a run: keep the run toward the straights.
    d = player.decide({1, 3, 4, 5, 1}, all_free(), 2);
    ASSERT_TRUE(d.roll_again);
    EXPECT_EQ(d.hold, (std::array<bool, 5>{false, true, true, true, false}));
}

TEST(AutoPlayer, WritesOnlyFreeCategories) {
    const AutoPlayer player;
    Sheet only_chance;
    only_chance.free[12] = true;
    EXPECT_EQ(player.decide({5, 5, 5, 5, 5}, only_chance, 0).category, 12);
    Sheet only_ones;
    only_ones.free[0] = true;
    EXPECT_EQ(player.best_category({6, 6, 6, 6, 6}, only_ones), 0);
}

TEST(AutoPlayer, WeighsTheUpperBonusAndTheExtraYatzy) {
    const AutoPlayer player;
    Sheet near_bonus = all_free();
    near_bonus.upper_sum = 50;
    // 15 in Fives reaches 63: worth more than the same 15 without the bonus in sight.
    EXPECT_GT(player.worth({5, 5, 5, 1, 2}, near_bonus, 4),
              player.worth({5, 5, 5, 1, 2}, all_free(), 4));
    Sheet bonus_open = all_free();
    bonus_open.free[11] = false;
    bonus_open.yatzy_bonus_open = true;
    EXPECT_NEAR(player.worth({3, 3, 3, 3, 3}, bonus_open, 2) -
                    player.worth({3, 3, 3, 3, 3}, all_free(), 2),
                100.0, 1e-9);
}

} // namespace
