// The daily gift on the menu, in virtual time: the first gift in the first frame of a fresh
// install, the countdown with the seconds dropped from the due time, eight visits in a row, a
// missed day and a month boundary, the double after a gift and on the last one, the diamond
// balance's default, the "Session" switch, and stored values the gift never writes.
#include "platform/core/debug_log.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"

#include "main/driver/driver.h"
#include "progress/app_fixture.h"
#include "progress/daily_reward.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using platform::DateTime;
using platform::TimeSpan;

class DailyGift : public test::AppTest {
protected:
    yatzy::DailyReward& reward() { return *yatzy::DailyReward::instance; }

    void set_clock(DateTime t) { backend_.clock().set(t); }

    DateTime now() { return backend_.clock().now(); }

    // The due time as the six stored keys give it, seconds being zero.
    DateTime stored_due() {
        return DateTime::from_parts(*stored("year"), *stored("month"), *stored("day"),
                                    *stored("hour"), *stored("minute"), 0, *stored("millisecond"));
    }

    void store_due(DateTime t) {
        store("year", static_cast<std::int32_t>(t.year()));
        store("month", t.month());
        store("day", t.day());
        store("hour", t.hour());
        store("minute", t.minute());
        store("millisecond", t.millisecond());
    }

    int hidden_markers() {
        int n = 0;
        for (int k = 0; k < 7; ++k) {
            n += !object("DailyReward.gift_panels[" + std::to_string(k) + "]").active_self();
        }
        return n;
    }

    static std::int32_t value_of(int gift) {
        return content().daily_gifts[static_cast<std::size_t>(gift)].value;
    }

    static bool is_coins(int gift) {
        return content().daily_gifts[static_cast<std::size_t>(gift)].type == 0;
    }

    // A visit to the menu and its first frame; returns which gift it paid, told by the balance
    // that grew (-1: none).
    int visit() {
        const std::int32_t coins = engine().prefs().get_int("coins", 1000);
        const std::int32_t diamonds = engine().prefs().get_int("diamonds", 3);
        start_menu();
        frames(1);
        const std::int32_t coin_gain = engine().prefs().get_int("coins", 1000) - coins;
        const std::int32_t diamond_gain = engine().prefs().get_int("diamonds", 3) - diamonds;
        for (int g = 0; g < 7; ++g) {
            if (is_coins(g) ? coin_gain == value_of(g) && diamond_gain == 0
                            : diamond_gain == value_of(g) && coin_gain == 0) {
                return g;
            }
        }
        return -1;
    }
};

TEST_F(DailyGift, TheShippedRowHasACoinGiftFirstAndADiamondGift) {
    ASSERT_EQ(content().daily_gifts.size(), 7u);
    EXPECT_EQ(content().daily_gifts[0].type, 0);
    EXPECT_FALSE(is_coins(2));
}

TEST_F(DailyGift, AFreshInstallGetsTheFirstGiftInTheFirstFrame) {
    start_menu();
    EXPECT_FALSE(shown("DailyReward.daily_bonus_object"));
    EXPECT_EQ(text("Menu.coins_text"), "1000");
    frames(1);
    const DateTime given = now();
    EXPECT_TRUE(shown("DailyReward.daily_bonus_object"));
    EXPECT_EQ(stored("coins"), 1000 + value_of(0));
    EXPECT_EQ(text("Menu.coins_text"), std::to_string(1000 + value_of(0)));
    EXPECT_EQ(stored("gift"), 1);
    EXPECT_EQ(hidden_markers(), 1);
    EXPECT_FALSE(shown("DailyReward.gift_panels[0]"));
    // The next gift a day later, without the seconds.
    EXPECT_EQ(stored_due(), given.add_days(1).add_seconds(-given.second()));
    // The row's labels and pictures.
    for (int k = 0; k < 7; ++k) {
        const std::string i = "[" + std::to_string(k) + "]";
        EXPECT_EQ(text("DailyReward.today_gift_text" + i), std::to_string(value_of(k)));
        const std::string picture = is_coins(k) ? "coin" : "diamond";
        EXPECT_EQ(object("DailyReward.today_gift_img" + i).get_component<platform::Image>()->sprite,
                  picture);
        EXPECT_EQ(
            object("DailyReward.today_gift_big_img" + i).get_component<platform::Image>()->sprite,
            picture);
    }
    // From the next frame on: 23 hours, 59 minutes and some seconds.
    frames(1);
    EXPECT_THAT(text("DailyReward.remaining_time_text"), ::testing::StartsWith("23:59:"));
    EXPECT_EQ(stored("gift"), 1);
    // The panel stays until collected; behind it the menu cannot be pressed.
    advance(5.0);
    EXPECT_TRUE(shown("DailyReward.daily_bonus_object"));
    EXPECT_FALSE(click("Menu.open_themes"));
    ASSERT_TRUE(click("DailyReward.close_gift"));
    EXPECT_FALSE(shown("DailyReward.daily_bonus_object"));
    EXPECT_TRUE(click("Menu.open_themes"));
}

TEST_F(DailyGift, TheSecondsOfTheMomentGivenAreDropped) {
    // Given at 10:15:42 on the 4th: the next is due at 10:15 on the 5th, 42 s early.
    set_clock(DateTime::from_parts(2026, 3, 4, 10, 15, 42, 250));
    start_menu();
    frames(1);
    const DateTime given = now();
    const DateTime due = DateTime::from_parts(2026, 3, 5, 10, 15, 0, given.millisecond());
    EXPECT_EQ(stored_due(), due);
    frames(1);
    EXPECT_EQ(text("DailyReward.remaining_time_text"), "23:59:17");
    ASSERT_TRUE(click("DailyReward.close_gift"));

    // The countdown's last second, then the gift once less than a second remains.
    set_clock(due - TimeSpan::from_milliseconds(1500 + 17));
    frames(1);
    EXPECT_EQ(text("DailyReward.remaining_time_text"), "0:0:1");
    EXPECT_FALSE(shown("DailyReward.daily_bonus_object"));
    EXPECT_EQ(stored("gift"), 1);
    set_clock(due - TimeSpan::from_milliseconds(900 + 17));
    frames(1);
    EXPECT_TRUE(shown("DailyReward.daily_bonus_object"));
    EXPECT_EQ(stored("gift"), 2);
    EXPECT_EQ(stored("coins"), 1000 + value_of(0) + value_of(1));
    EXPECT_EQ(hidden_markers(), 2);
}

TEST_F(DailyGift, EightDailyVisitsGiveTheRowThenTheLastGiftAgain) {
    std::vector<int> given;
    for (int day = 0; day < 8; ++day) {
        set_clock(DateTime::from_parts(2026, 1, 10 + day, 9, 30, 20, 0));
        given.push_back(visit());
        EXPECT_EQ(hidden_markers(), std::min(day + 1, 6)) << day;
        // Later the same day nothing more is given.
        set_clock(DateTime::from_parts(2026, 1, 10 + day, 21, 0, 0, 0));
        EXPECT_EQ(visit(), -1) << day;
    }
    EXPECT_THAT(given, ::testing::ElementsAre(0, 1, 2, 3, 4, 5, 6, 6));
    EXPECT_EQ(stored("gift"), 6);
}

TEST_F(DailyGift, AMissedDayStartsTheRowAgainButAMonthBoundaryDoesNot) {
    // Due on the 5th, back on the 6th.
    store_due(DateTime::from_parts(2026, 1, 5, 9, 0, 0, 0));
    store("gift", 3);
    set_clock(DateTime::from_parts(2026, 1, 6, 12, 0, 0, 0));
    EXPECT_EQ(visit(), 0);
    EXPECT_EQ(stored("gift"), 1);
    EXPECT_EQ(hidden_markers(), 1);

    // Due on the 31st, back on the 2nd of the next month: the day number is smaller, no reset.
    engine().prefs().clear();
    store_due(DateTime::from_parts(2026, 1, 31, 9, 0, 0, 0));
    store("gift", 3);
    set_clock(DateTime::from_parts(2026, 2, 2, 12, 0, 0, 0));
    EXPECT_EQ(visit(), 3);
    EXPECT_EQ(stored("gift"), 4);
}

TEST_F(DailyGift, TheSessionSwitchSendsTheRowBackToItsSecondGift) {
    struct Case {
        std::optional<std::int32_t> session;
        std::int32_t gift_after;
    };

    for (const Case c : {Case{std::nullopt, 4}, Case{1, 4}, Case{0, 1}, Case{7, 1}}) {
        SCOPED_TRACE(c.session.value_or(-99));
        engine().prefs().clear();
        if (c.session) {
            store("Session", *c.session);
        }
        // A day other than the stored one that is not a missed day: across a month.
        store_due(DateTime::from_parts(2026, 1, 31, 9, 0, 0, 0));
        store("gift", 3);
        set_clock(DateTime::from_parts(2026, 2, 2, 12, 0, 0, 0));
        EXPECT_EQ(visit(), 3);
        EXPECT_EQ(stored("gift"), c.gift_after);
    }
}

TEST_F(DailyGift, TheDoublePaysTheGiftJustGivenAndOnTheLastGiftTheOneBefore) {
    struct Case {
        std::int32_t gift_before;
        int given;
        int doubled;
    };

    for (const Case c : {Case{3, 3, 3}, Case{6, 6, 5}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.gift_before);
        engine().prefs().clear();
        store("gift", c.gift_before);
        store_due(now()); // due now, on today's date
        ASSERT_EQ(visit(), c.given);
        advance(0.1); // the advert controller's rewarded adverts load
        const std::int32_t coins = *stored("coins");
        const std::int32_t diamonds = engine().prefs().get_int("diamonds", 3);
        ASSERT_TRUE(click("DailyReward.double_coins_video_watch"));
        EXPECT_EQ(stored("double_coins"), 1);
        // The advert opens, pays its reward and closes; the reward pays the double.
        frames(2);
        EXPECT_EQ(stored("double_coins"), 0);
        if (is_coins(c.doubled)) {
            EXPECT_EQ(stored("coins"), coins + value_of(c.doubled));
            EXPECT_EQ(text("Menu.coins_text"), std::to_string(coins + value_of(c.doubled)));
        } else {
            EXPECT_EQ(stored("diamonds"), diamonds + value_of(c.doubled));
            EXPECT_EQ(stored("coins"), coins);
        }
    }
}

TEST_F(DailyGift, ADiamondGiftStartsFromThreeDiamondsAndLeavesTheCoins) {
    ASSERT_FALSE(is_coins(2));
    store("gift", 2);
    store_due(now());
    EXPECT_EQ(visit(), 2);
    EXPECT_EQ(stored("diamonds"), 3 + value_of(2));
    EXPECT_EQ(stored("coins"), std::nullopt);
    EXPECT_EQ(text("Menu.coins_text"), "1000");
}

TEST_F(DailyGift, AStoredGiftOutsideTheRowReadsAsTheFirst) {
    for (const std::int32_t bad : {7, 99, -1, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(bad);
        engine().prefs().clear();
        store("gift", bad);
        store_due(now());
        engine().log().take();
        EXPECT_EQ(visit(), 0);
        EXPECT_EQ(stored("gift"), 1);
        EXPECT_FALSE(engine().log().take().empty());
    }
}

TEST_F(DailyGift, StoredDueTimesAtTheExtremesNeitherCrashNorWrap) {
    struct Case {
        std::int32_t year, month, day, hour, minute, millisecond;
        bool due;
    };

    const std::int32_t lo = INT32_MIN;
    const std::int32_t hi = INT32_MAX;
    for (const Case c : {Case{hi, hi, hi, hi, hi, hi, false}, Case{lo, lo, lo, lo, lo, lo, true},
                         Case{2026, 13, 0, 25, -5, 5000, false}, Case{1, 1, 1, 0, 0, 0, true},
                         Case{hi, lo, hi, lo, hi, lo, false}}) {
        SCOPED_TRACE(std::to_string(c.year) + " " + std::to_string(c.month));
        engine().prefs().clear();
        store("year", c.year);
        store("month", c.month);
        store("day", c.day);
        store("hour", c.hour);
        store("minute", c.minute);
        store("millisecond", c.millisecond);
        start_menu();
        frames(2);
        EXPECT_EQ(shown("DailyReward.daily_bonus_object"), c.due);
        EXPECT_FALSE(text("DailyReward.remaining_time_text").empty());
        if (c.due) {
            EXPECT_EQ(stored_due(), reward().due_time()); // a day ahead, from now
        }
    }
}

TEST_F(DailyGift, ASecondControllerRemovesItself) {
    gift_given_today();
    start_menu();
    frames(1);
    yatzy::DailyReward* first = yatzy::DailyReward::instance;
    auto& copy = engine().create_object("copy").add_component<yatzy::DailyReward>();
    frames(1);
    EXPECT_EQ(yatzy::DailyReward::instance, first);
    EXPECT_EQ(engine().find_object("copy"), nullptr);
    (void)copy;
}

TEST(DailyGiftDriver, TheDriversClockBringsTheNextGift) {
    yatzy::Driver driver;
    auto ask = [&](const std::string& line) { return nlohmann::json::parse(driver.handle(line)); };
    const yatzy::Content content = yatzy::load_content(yatzy::built_assets_dir() + "/content.json");
    const std::int32_t first = content.daily_gifts[0].value;
    const std::int32_t second = content.daily_gifts[1].value;
    EXPECT_EQ(ask("clock set 2026-02-10T08:00:30.000")["ok"], true);
    EXPECT_EQ(ask("start")["scene"], "menu");
    ask("frames 1");
    EXPECT_EQ(ask("prefs get gift")["value"], 1);
    EXPECT_EQ(ask("prefs get coins")["value"], 1000 + first);
    EXPECT_EQ(ask("prefs get day")["value"], 11);
    EXPECT_EQ(ask("click DailyReward.close_gift")["hit"], "DailyReward.close_gift");
    EXPECT_EQ(ask("get DailyReward.daily_bonus_object")["active"], false);
    // Just past the next due time: a day after the first gift, less its 30 seconds.
    EXPECT_THAT(ask("clock advance 86370")["now"].get<std::string>(),
                ::testing::StartsWith("2026-02-11T08:00:00."));
    ask("frames 1");
    EXPECT_EQ(ask("get DailyReward.daily_bonus_object")["active"], true);
    EXPECT_EQ(ask("prefs get gift")["value"], 2);
    EXPECT_EQ(ask("prefs get coins")["value"], 1000 + first + second);
    EXPECT_EQ(ask("get Menu.coins_text")["text"], std::to_string(1000 + first + second));
}

} // namespace
