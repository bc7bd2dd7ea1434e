// The player's records: a scripted series of matches (wins, losses, a tie, two left through the
// pause panel by its new-game and leave buttons) seen on the records screen, the ring of the last
// 50 matches, and stored values that point out of range.
#include "platform/core/debug_log.h"
#include "platform/ui/image.h"

#include "base/stored_keys.h"
#include "progress/app_fixture.h"
#include "progress/match_records.h"

#include <string>

namespace {

namespace records = yatzy::match_records;
namespace keys = yatzy::keys;

class Records : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        gift_given_today();
        store("coins", 5000);
    }

    // A match played to its end with these totals, then back to the menu by the end panel's
    // leave button (which must not count it again).
    void finish(int my, int op) {
        start_game();
        end_match(my, op);
        advance(0.5);
        ASSERT_TRUE(click("PopUps.exit"));
        frames(2);
    }

    // A match left through the pause panel (by `button`) with these totals so far.
    void leave(const std::string& button, int my, int op) {
        start_game();
        advance(0.5);
        gm().my_score = my;
        gm().op_score = op;
        ASSERT_TRUE(click("PopUps.open_pause"));
        advance(0.5);
        ASSERT_TRUE(click(button));
        frames(2);
    }

    float fill(const std::string& name) {
        const platform::SceneObject& o = object(name);
        return o.active_self() ? o.get_component<platform::Image>()->fill_amount : 0.0f;
    }

    static std::string column(const char* list, int i) {
        return std::string("Stats.") + list + "[" + std::to_string(i) + "]";
    }
};

TEST_F(Records, AScriptedSeriesShowsOnTheRecordsScreen) {
    store("total_yatzy", 3);
    finish(250, 200);                             // won
    finish(180, 220);                             // lost
    finish(200, 200);                             // a tie counts as won
    finish(300, 150);                             // won: two wins in a row
    leave("PopUps.pause_panel.new_game", 40, 10); // left while ahead: lost, the run is over
    leave("PopUps.pause_panel.exit", 20, 30);     // left again
    EXPECT_EQ(engine().active_scene(), "menu");

    ASSERT_TRUE(click("Stats.open"));
    frames(1);
    EXPECT_TRUE(shown("Stats.stats_panel"));
    EXPECT_EQ(text("Stats.played_text"), "6");
    EXPECT_EQ(text("Stats.won_text"), "3");
    EXPECT_EQ(text("Stats.lost_text"), "3");
    EXPECT_EQ(text("Stats.rate_text"), "50%");
    EXPECT_EQ(text("Stats.best_text"), "300");
    EXPECT_EQ(text("Stats.mean_text"), "233"); // 930 / 4 = 232.5, the left matches not counted
    EXPECT_EQ(text("Stats.yatzy_text"), "3");
    EXPECT_EQ(text("Stats.run_text"), "2");

    // The chart: the newest match at the right end, the top line at the largest total, 300.
    EXPECT_EQ(text("Stats.chart_top_text"), "300");
    EXPECT_FALSE(shown("Stats.chart_empty"));
    EXPECT_FLOAT_EQ(fill(column("my_bars", 44)), 250.0f / 300.0f);
    EXPECT_FLOAT_EQ(fill(column("op_bars", 44)), 200.0f / 300.0f);
    EXPECT_FLOAT_EQ(fill(column("my_bars", 47)), 1.0f);
    EXPECT_FLOAT_EQ(fill(column("op_bars", 47)), 0.5f);
    for (const int left : {48, 49}) { // the left matches: a mark, no bars
        EXPECT_FALSE(shown(column("my_bars", left)));
        EXPECT_FALSE(shown(column("op_bars", left)));
        EXPECT_TRUE(shown(column("left_marks", left)));
    }
    EXPECT_FALSE(shown(column("left_marks", 47)));
    EXPECT_FALSE(shown(column("my_bars", 43)));

    // The distribution: 180, 200, 250 and 300 in four bands of their own.
    const std::vector<std::string> counts = {"0", "0", "1", "1", "1", "1", "0"};
    for (int b = 0; b < records::bands; ++b) {
        EXPECT_EQ(text(column("band_texts", b)), counts[static_cast<std::size_t>(b)]) << b;
        EXPECT_FLOAT_EQ(fill(column("band_bars", b)), counts[static_cast<std::size_t>(b)] == "1");
    }
    ASSERT_TRUE(click("Stats.close"));
    EXPECT_FALSE(shown("Stats.stats_panel"));
}

TEST_F(Records, AFreshPlayerSeesZerosAndAnEmptyChart) {
    start_menu();
    advance(0.5);
    ASSERT_TRUE(click("Stats.open"));
    EXPECT_EQ(text("Stats.played_text"), "0");
    EXPECT_EQ(text("Stats.rate_text"), "0%");
    EXPECT_EQ(text("Stats.mean_text"), "0");
    EXPECT_EQ(text("Stats.chart_top_text"), "100");
    EXPECT_TRUE(shown("Stats.chart_empty"));
    EXPECT_FALSE(shown(column("my_bars", 49)));
}

// The chart spreads the matches it shows: a tenth of its width each until more than ten are
// kept, so a first match is a pair of bars that can be seen; fifty fit it side by side.
TEST_F(Records, AFewMatchesTakeATenthOfTheChartEachAndFiftyFitItSideBySide) {
    struct Case {
        int kept;
        float least_width; // of the player's bar, canvas units
    };

    for (const Case c : {Case{1, 34.0f}, Case{4, 34.0f}, Case{50, 6.0f}}) {
        for (int i = 0; i < c.kept; ++i) {
            store(keys::record_match(i), records::pack({.my = 150 + i, .op = 140}));
        }
        store(std::string(keys::records_kept), c.kept);
        store(std::string(keys::records_next), c.kept % records::slots);
        start_menu();
        advance(0.2);
        ASSERT_TRUE(click("Stats.open"));
        frames(1);
        const auto chart = engine().canvas_rect(*engine().find_object("chart"));
        ASSERT_TRUE(chart.has_value());
        float right_of_last = chart->min.x;
        for (int i = records::slots - c.kept; i < records::slots; ++i) {
            const auto mine = engine().canvas_rect(object(column("my_bars", i)));
            const auto theirs = engine().canvas_rect(object(column("op_bars", i)));
            ASSERT_TRUE(mine && theirs) << c.kept << " kept, column " << i;
            EXPECT_GE(mine->max.x - mine->min.x, c.least_width) << c.kept << " kept, column " << i;
            EXPECT_GT(mine->min.x, right_of_last) << c.kept << " kept, column " << i;
            EXPECT_GT(theirs->min.x, mine->max.x) << c.kept << " kept, column " << i;
            right_of_last = theirs->max.x;
        }
        EXPECT_LT(right_of_last, chart->max.x) << c.kept << " kept";
        ASSERT_TRUE(click("Stats.close"));
    }
}

TEST_F(Records, TheEndOfAMatchWritesItsRecordInTheFrameOfThePayout) {
    start_game();
    end_match(210, 190);
    // The end routine ran in the last frame, whose commit took the payout and the record.
    EXPECT_FALSE(engine().prefs().has_pending());
    EXPECT_EQ(stored("records_played"), 1);
    EXPECT_EQ(stored("records_won"), 1);
    EXPECT_EQ(stored(keys::record_match(0)), records::pack({.my = 210, .op = 190}));
    EXPECT_EQ(stored("coins"), 5250);
}

TEST(MatchRecords, TheRingKeepsTheLastFiftyAndTheSumsKeepEveryMatch) {
    platform::PreferenceStore prefs(std::make_unique<platform::MemoryMedium>());
    platform::DebugLog log;
    for (int i = 0; i < 53; ++i) {
        records::record(prefs, log, {.my = 100 + i, .op = 120, .left = i == 52});
    }
    const records::Records r = records::read(prefs, log);
    EXPECT_EQ(r.played, 53);
    EXPECT_EQ(r.won, 32); // 120 .. 151
    EXPECT_EQ(r.finished, 52);
    EXPECT_EQ(r.best, 151);
    EXPECT_EQ(r.best_run, 32);
    ASSERT_EQ(r.last.size(), 50u);
    EXPECT_EQ(r.last.front().my, 103);
    EXPECT_EQ(r.last.back().my, 152);
    EXPECT_TRUE(r.last.back().left);
    EXPECT_EQ(r.band_counts[1] + r.band_counts[2], 52);
    EXPECT_TRUE(log.lines().empty());
}

TEST(MatchRecords, StoredValuesOutOfRangeAreReadSafely) {
    platform::PreferenceStore prefs(std::make_unique<platform::MemoryMedium>());
    platform::DebugLog log;
    prefs.set_int(keys::records_next, 99);
    prefs.set_int(keys::records_kept, -4);
    prefs.set_int(keys::records_played, 10);
    prefs.set_int(keys::records_won, 40); // more wins than matches
    prefs.set_int(keys::records_finished, 2);
    prefs.set_int(keys::records_total_sum, 2147483647);
    records::Records r = records::read(prefs, log);
    EXPECT_EQ(r.lost, 0);
    EXPECT_EQ(r.win_rate, 100);
    EXPECT_EQ(r.mean, 1073741824);
    EXPECT_TRUE(r.last.empty());
    EXPECT_EQ(log.lines().size(), 2u);
    // A match recorded now goes to slot 0.
    records::record(prefs, log, {.my = 99, .op = 5000});
    EXPECT_EQ(prefs.get_int(keys::records_next, 0), 1);
    r = records::read(prefs, log);
    ASSERT_EQ(r.last.size(), 1u);
    EXPECT_EQ(r.last[0].op, records::slot_total_max);
    // Any value decodes to totals within the slot's range.
    for (const std::int32_t v : {-1, INT32_MIN, INT32_MAX}) {
        const records::Match m = records::unpack(v);
        EXPECT_LE(m.my, records::slot_total_max);
        EXPECT_LE(m.op, records::slot_total_max);
    }
}

} // namespace
