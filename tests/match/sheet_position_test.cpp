// The one reader of both sheets: what a label holds makes a cell free or written, a label the
// match never writes is told, and a real mark shows in the score, the upper sum, the tick and
// the total that the opponent, the coach and the save read.
#include "match/game_fixture.h"
#include "match/game_manager.h"
#include "match/sheet_position.h"

#include <gtest/gtest.h>

namespace {

using yatzy::read_sheets;
using yatzy::SideSheet;

class SheetPositionTest : public test::GameSceneTest {};

TEST_F(SheetPositionTest, ALabelsTextMakesItsCellFreeWrittenOrUnreadable) {
    start_game();
    EXPECT_EQ(read_sheets(gm()).player.free_count(), 13);
    EXPECT_EQ(read_sheets(gm()).opponent.free_count(), 13);
    fill_mine(2, "9");
    fill_mine(11, "0"); // a scratch is written
    fill_mine(5, "six");
    fill_mine(7, "12 ");
    fill_theirs(0, "3");
    const yatzy::SheetPosition p = read_sheets(gm());

    struct Case {
        int category;
        bool free;
        int score;
    };

    for (const Case c : {Case{0, true, SideSheet::free_score}, Case{2, false, 9},
                         Case{11, false, 0}, Case{5, false, 0}, Case{7, false, 0}}) {
        EXPECT_EQ(p.player.is_free(c.category), c.free) << c.category;
        EXPECT_EQ(p.player.scores[static_cast<std::size_t>(c.category)], c.score) << c.category;
    }
    EXPECT_EQ(p.player.unreadable, "six"); // the first, in sheet order
    EXPECT_EQ(p.player.free_count(), 9);
    EXPECT_FALSE(p.opponent.is_free(0));
    EXPECT_TRUE(p.opponent.unreadable.empty());
    // Outside the sheet nothing can be written.
    EXPECT_FALSE(p.player.is_free(-1));
    EXPECT_FALSE(p.player.is_free(13));
}

TEST_F(SheetPositionTest, AMarkThatReachesTheUpperBonusShowsInSumTickAndTotal) {
    start_game();
    // 60 in the upper section already: five fours give 20 more, past 63.
    for (const auto& [category, value] :
         {std::pair{0, "5"}, {1, "10"}, {2, "15"}, {4, "10"}, {5, "20"}}) {
        fill_mine(category, value);
    }
    gm().my_bonus_score = 60;
    gm().my_score = 60;
    roll_and_settle();
    set_dice(true, {4, 4, 4, 4, 4});
    gm().set_previews_for_player();
    mark(yatzy::rules::fours);
    const yatzy::SheetPosition p = read_sheets(gm());
    EXPECT_EQ(p.player.scores[yatzy::rules::fours], 20);
    EXPECT_EQ(p.player.upper_sum, 80);
    EXPECT_TRUE(p.player.upper_bonus);
    EXPECT_EQ(p.player.total, 60 + 20 + yatzy::rules::upper_bonus);
    EXPECT_FALSE(p.yatzy_bonus);
    EXPECT_EQ(p.player.free_count(), 7);
}

} // namespace
