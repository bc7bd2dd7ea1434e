// The soak: whole matches one after another on one engine, through the menu by its controls
// (the daily gift when it falls due, sometimes doubled for an advert; now and then a card theme
// bought and put in use, or a coin pack bought and its transaction delivered twice; a stake; a
// classic or rival match), thirteen turns of each side (now and then an extra roll for an advert),
// the end panel (the rating prompt answered), and back to the menu by the leave or the new-game
// button. After each match: both
// sheets full, `step` 13, each total the sum of its sheet plus its bonuses, the coins moved by
// exactly the stake, the payout and the grants, and on each scene's arrival nothing left over
// from the scene before; at the same quiet moment of every menu visit (from the second on) and
// every match's start, the same number of objects, components, routines and tweens as the first
// time.
// YATZY_SOAK_MATCHES sets the number of matches (20 unless set), YATZY_SOAK_SEED the seed.
#include "platform/core/debug_log.h"
#include "platform/core/random.h"
#include "platform/ui/scroll_bar.h"

#include "progress/app_fixture.h"
#include "progress/daily_reward.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>

namespace {

using Turn = yatzy::GameManager::Turn;
using platform::DateTime;

long long setting(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoll(text) : fallback;
}

// What the engine holds at a quiet moment: compared from one visit of a scene to the next.
struct Counts {
    std::size_t objects, components, routines, tweens;

    friend bool operator==(const Counts&, const Counts&) = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << c.objects << " objects, " << c.components << " components, " << c.routines
              << " routines, " << c.tweens << " tweens";
}

class Soak : public test::AppTest {
protected:
    std::int64_t stored_or(const std::string& key, std::int64_t fallback) {
        return stored(key).value_or(static_cast<std::int32_t>(fallback));
    }

    std::mt19937_64 rng_{static_cast<std::uint64_t>(setting("YATZY_SOAK_SEED", 2027))};

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // --- the coins the rules say the store holds, kept beside it
    std::int64_t coins_ = 0;
    long long grants_ = 0;

    void expect_coins(const char* after) {
        EXPECT_EQ(stored_or("coins", 1000), coins_) << "after " << after;
        coins_ = stored_or("coins", 1000); // one miss is reported once
    }

    // The daily gift's keys before a menu step, to tell afterwards whether the gift was given
    // and which one.
    struct GiftKeys {
        std::int64_t gift, day, year, month, hour, minute, millisecond;

        friend bool operator==(const GiftKeys&, const GiftKeys&) = default;
    };

    GiftKeys gift_keys() {
        return {stored_or("gift", 0),       stored_or("day", 0),  stored_or("year", 0),
                stored_or("month", 0),      stored_or("hour", 0), stored_or("minute", 0),
                stored_or("millisecond", 0)};
    }

    // A menu step, then the gift if it fell due meanwhile: its coins counted and its panel
    // closed. The day it was given is the stored due day less one day.
    template <class Step>
    void in_menu(const char* what, Step step) {
        const GiftKeys before = gift_keys();
        step();
        const GiftKeys after = gift_keys();
        if (after != before) {
            const DateTime due = DateTime::from_parts(after.year, after.month, after.day,
                                                      after.hour, after.minute, 0, 0);
            const int today = due.add_days(-1.0).day();
            const std::size_t given =
                today > before.day ? 0 : static_cast<std::size_t>(before.gift);
            ASSERT_LT(given, content().daily_gifts.size());
            const auto& gift = content().daily_gifts[given];
            coins_ += gift.type == 0 ? gift.value : 0;
            EXPECT_GE(after.gift, 0);
            EXPECT_LE(after.gift, 6);
            ++gifts_;
            advance(0.1);
            EXPECT_TRUE(shown("DailyReward.daily_bonus_object"));
            if (pick(0, 1) == 0) {
                // The double, for a rewarded advert: the entry before the row's next gift.
                ASSERT_TRUE(click("DailyReward.double_coins_video_watch"));
                frames(2);
                const auto& twice = content().daily_gifts[static_cast<std::size_t>(
                    std::max<std::int64_t>(stored_or("gift", 0) - 1, 0))];
                coins_ += twice.type == 0 ? twice.value : 0;
                ++doubles_;
            }
            EXPECT_TRUE(click("DailyReward.close_gift"));
        }
        expect_coins(what);
    }

    // Into the menu scene: its start tops up a balance below 200 by 500 a level, and the daily
    // gift may fall due in its first frame. Then nothing of the game scene may be left.
    template <class Load>
    void enter_menu(Load load) {
        const std::int64_t level = stored_or("user_level", 1);
        coins_ = stored_or("coins", 1000);
        in_menu("the menu's start", [&] {
            load();
            if (coins_ < 200) {
                coins_ += 500 * level;
            }
            advance(0.5);
        });
        ASSERT_EQ(engine().active_scene(), "menu");
        expect_nothing_left_over("menu");
        EXPECT_EQ(text("Menu.coins_text"), std::to_string(coins_));
    }

    // --- leftovers and counts
    void expect_nothing_left_over(const char* scene) {
        const platform::Engine::Census c = engine().census();
        EXPECT_EQ(c.leftover_objects, 0u) << scene;
        EXPECT_EQ(c.leftover_routines, 0u) << scene;
        EXPECT_EQ(c.leftover_tweens, 0u) << scene;
    }

    void expect_same_counts(const std::string& moment) {
        const platform::Engine::Census c = engine().census();
        const Counts now{c.objects, c.components, c.routines, c.tweens};
        const auto [first, inserted] = first_counts_.emplace(moment, now);
        EXPECT_EQ(now, first->second) << moment << ", as the first time";
    }

    std::map<std::string, Counts> first_counts_;
    int gifts_ = 0;
    int doubles_ = 0;
    int packs_ = 0;
    int extra_rolls_ = 0;
    int themes_bought_ = 0;

    // --- the menu
    // Buys the next card theme for sale when the coins cover it with a stake to spare, and puts it
    // in use; the list scrolled as a player drags it, to bring the tile into sight.
    void buy_a_theme() {
        const auto& themes = content().card_themes;
        std::size_t next = 1;
        while (next < themes.size() && stored_or("bought_card_" + std::to_string(next), 0) == 1) {
            ++next;
        }
        if (next >= themes.size() || coins_ < themes[next].price + 1000) {
            return;
        }
        ASSERT_TRUE(click("Menu.open_themes"));
        advance(0.6);
        object("Menu.scrollbar")
            .get_component<platform::ScrollBar>()
            ->set_value(static_cast<float>(next) / static_cast<float>(themes.size()));
        frames(1);
        const std::string tile = "ThemeController.cards[" + std::to_string(next) + "]";
        ASSERT_TRUE(click(tile + ".buy_card"));
        coins_ -= themes[next].price;
        EXPECT_EQ(stored("bought_card_" + std::to_string(next)), 1);
        ASSERT_TRUE(click(tile + ".set_in_use_card"));
        EXPECT_EQ(stored("CardTheme"), static_cast<std::int32_t>(next));
        ASSERT_TRUE(click("Menu.close_themes"));
        advance(0.6);
        ++themes_bought_;
    }

    // Buys a coin pack in the coin store; the service then delivers the same transaction once
    // more, as stores do, which must grant nothing.
    void buy_a_pack() {
        static constexpr std::array<int, 4> coins = {5000, 10000, 50000, 100000};
        const int pack = pick(1, 4);
        ASSERT_TRUE(click("Menu.open_gold_store"));
        advance(0.6);
        ASSERT_TRUE(click("Purchaser.buy_" + std::to_string(pack)));
        frames(2);
        coins_ += coins[static_cast<std::size_t>(pack - 1)];
        EXPECT_TRUE(backend_.purchases().pending().empty()) << "confirmed once saved";
        const std::vector<std::string>& finished = backend_.purchases().finished_transactions();
        ASSERT_FALSE(finished.empty());
        backend_.purchases().deliver("gems_" + std::to_string(pack), finished.back());
        frames(2);
        ASSERT_TRUE(click("Menu.close_gold_store"));
        advance(0.6);
        ++packs_;
    }

    // Steps the stake to a multiple of 100 the coins cover, by its buttons.
    void choose_stake() {
        const std::int64_t most = std::min<std::int64_t>(1000, coins_ / 100 * 100);
        const int want = most < 100 ? 100 : 100 * pick(1, static_cast<int>(most / 100));
        for (int guard = 0; guard < 20 && stored_or("bet", 100) != want; ++guard) {
            ASSERT_TRUE(
                click(stored_or("bet", 100) < want ? "Menu.move_up_bet" : "Menu.move_down_bet"));
        }
        EXPECT_EQ(stored_or("bet", 100), want);
        EXPECT_EQ(text("Menu.bet_text"), std::to_string(want));
    }

    // From the menu (or its game-type pop-up, after the new-game button) into a match.
    void start_match(bool rival, bool pop_up_open) {
        if (!pop_up_open || rival) {
            if (pop_up_open) {
                ASSERT_TRUE(click("Menu.close_choosing"));
                advance(0.6);
            }
            ASSERT_TRUE(click(rival ? "Menu.open_choosing_multi" : "Menu.open_choosing"));
        }
        advance(0.5);
        const std::int64_t stake = stored_or("bet", 100);
        ASSERT_TRUE(click("Menu.play"));
        ASSERT_TRUE(wait_for([this] { return engine().active_scene() == "game"; }, 10.0));
        coins_ -= stake;
        EXPECT_EQ(stored_or("coins", 900), coins_) << "the stake";
        frames(1);
        expect_nothing_left_over("game");
        EXPECT_EQ(gm().isMulti, rival);
        expect_same_counts(rival ? "rival match's start" : "classic match's start");
    }

    // --- the match
    void play_turn() {
        const int rolls = pick(1, 3);
        for (int r = 0; r < rolls; ++r) {
            ASSERT_TRUE(click("GameManager.roll_button"));
            ASSERT_TRUE(wait_for([this] { return !gm().is_rolling(); }, 3.0));
            if (r + 1 < rolls) {
                for (int die = 0; die < 5; ++die) {
                    if (pick(0, 2) == 0) {
                        click("GameManager.dice_list[" + std::to_string(die) + "]");
                    }
                }
            }
        }
        if (rolls == 3 && pick(0, 3) == 0 && shown("GameManager.extra_roll_button")) {
            // One more throw, for a rewarded advert.
            ASSERT_TRUE(click("GameManager.extra_roll_button"));
            frames(1);
            ASSERT_TRUE(click("GameManager.roll_button"));
            ASSERT_TRUE(wait_for(
                [this] { return enabled("GameManager.roll_button") || gm().count < 0; }, 3.0));
            advance(1.8);
            ++extra_rolls_;
        }
        advance(0.1);
        std::vector<int> free;
        for (int i = 0; i < 13; ++i) {
            if (text("GameManager.main_my_texts[" + std::to_string(i) + "]").empty()) {
                free.push_back(i);
            }
        }
        ASSERT_FALSE(free.empty());
        // Mostly the free category with the most points, now and then any free one.
        int category = free[static_cast<std::size_t>(pick(0, static_cast<int>(free.size()) - 1))];
        if (pick(0, 3) != 0) {
            int best = -1;
            for (const int i : free) {
                const int points =
                    std::stoi(text("GameManager.preview_texts[" + std::to_string(i) + "]"));
                if (points > best) {
                    best = points;
                    category = i;
                }
            }
        }
        ASSERT_TRUE(click(cell(category)));
        ASSERT_TRUE(click("GameManager.play_button"));
        ASSERT_TRUE(wait_for_player_turn() || shown("PopUps.winlost_panel"));
    }

    // A side's sheet: every label holds a number; the total is their sum, 35 more once the upper
    // section reached 63, and for the player 100 more with the Yatzy bonus.
    void expect_sheet(bool mine) {
        const auto& labels = mine ? gm().main_my_texts : gm().main_op_texts;
        int sum = 0;
        int upper = 0;
        for (std::size_t i = 0; i < 13; ++i) {
            ASSERT_FALSE(labels[i]->text.empty()) << (mine ? "mine " : "theirs ") << i;
            const int v = std::stoi(labels[i]->text);
            sum += v;
            upper += i < 6 ? v : 0;
        }
        EXPECT_EQ(mine ? gm().my_bonus_score : gm().op_bonus_score, upper);
        const int bonus = (upper >= 63 ? 35 : 0) + (mine && gm().player_yatzy ? 100 : 0);
        EXPECT_EQ(mine ? gm().my_score : gm().op_score, sum + bonus) << (mine ? "mine" : "theirs");
    }

    void finish_match() {
        for (int turn = 0; turn < 13; ++turn) {
            SCOPED_TRACE("turn " + std::to_string(turn + 1));
            ASSERT_EQ(gm().turn, Turn::Player);
            ASSERT_NO_FATAL_FAILURE(play_turn());
        }
        ASSERT_TRUE(wait_for([this] { return shown("PopUps.winlost_panel"); }, 30.0));
        advance(0.5);
        EXPECT_EQ(gm().step, 13);
        expect_sheet(true);
        expect_sheet(false);
        const int my = gm().my_score;
        const int op = gm().op_score;
        EXPECT_EQ(text("PopUps.my_score_text"), std::to_string(my));
        EXPECT_EQ(text("PopUps.op_score_text"), std::to_string(op));
        if (my >= op) {
            coins_ += stored_or("bet", 100) * 5 / 2;
        }
        expect_coins("the payout");
        const std::int64_t level = stored_or("user_level", 1);
        EXPECT_GE(level, 1);
        EXPECT_GE(stored_or("exp", 0), 0);
        EXPECT_LE(stored_or("exp", 0), level * level * 100);
        if (shown("Rate.rate_panel")) {
            const int answer = pick(0, 2);
            ASSERT_TRUE(click(answer == 0   ? "Rate.rate_yes"
                              : answer == 1 ? "Rate.rate_never"
                                            : "Rate.rate_later"));
            coins_ += answer == 0 ? 5000 : 0;
            grants_ += answer == 0 ? 1 : 0;
            advance(0.6);
            expect_coins("the rating prompt");
        }
    }
};

TEST_F(Soak, WholeMatchesThroughTheMenuLoseNothingAndLeaveNothingBehind) {
    const long long matches = setting("YATZY_SOAK_MATCHES", 20);
    engine().random().seed(static_cast<std::uint64_t>(setting("YATZY_SOAK_SEED", 2027)));
    backend_.device().set_network(true);
    backend_.clock().set(DateTime::from_parts(2027, 3, 1, 9, 0, 0, 0));
    enter_menu([this] { start_menu(); });
    bool pop_up_open = false;
    long long played = 0;
    long long wins = 0;
    for (long long m = 0; m < matches && !HasFailure(); ++m) {
        SCOPED_TRACE("match " + std::to_string(m + 1));
        ASSERT_EQ(engine().active_scene(), "menu");
        // The first visit makes the run's controllers that are kept across scenes; each later
        // visit's own copies of them (a second one that does not register) stay with its scene.
        // So the menu's counts are compared from the second visit on.
        if (!pop_up_open && m > 0) {
            advance(1.0);
            expect_same_counts("menu, a second after its start");
        }
        if (!pop_up_open && pick(0, 3) == 0) {
            in_menu("a theme bought", [this] { buy_a_theme(); });
        }
        if (!pop_up_open && (coins_ < 300 || pick(0, 14) == 0)) {
            in_menu("a coin pack bought", [this] { buy_a_pack(); });
        }
        if (pop_up_open && stored_or("bet", 100) > coins_) {
            ASSERT_TRUE(click("Menu.close_choosing")); // to lower the stake first
            advance(0.6);
            pop_up_open = false;
        }
        if (!pop_up_open) {
            in_menu("the stake chosen", [this] { choose_stake(); });
        }
        const std::int64_t plays = stored_or("number_of_play", 0);
        const std::int64_t tally = stored_or("positive_winner", 0);
        const bool rival = pick(0, 2) == 0;
        ASSERT_NO_FATAL_FAILURE(start_match(rival, pop_up_open));
        ASSERT_NO_FATAL_FAILURE(finish_match());
        const bool won = gm().my_score >= gm().op_score;
        wins += won ? 1 : 0;
        ++played;
        EXPECT_EQ(stored_or("number_of_play", 0), plays + 1);
        EXPECT_EQ(stored_or("positive_winner", 0), tally + (won ? 1 : -1));
        for (const std::string& line : engine().log().take()) {
            EXPECT_EQ(line.rfind("store:", 0), std::string::npos) << line;
        }
        // What the headless backend records for tests is drained too, so that the run's memory
        // is the app's own; but not the analytics events, which nobody takes in a simulation
        // either: their record must stay bounded by itself.
        EXPECT_LE(backend_.analytics().size(), platform::RecordingAnalytics::kept);
        backend_.audio().take();
        backend_.ads().take_shown();

        // A day later every fifth match, two days now and then: the gift falls due on the
        // return to the menu, or the row starts again.
        if (m % 5 == 4) {
            backend_.clock().advance(platform::TimeSpan::from_days(m % 35 == 34 ? 2 : 1));
        }
        pop_up_open = pick(0, 3) == 0;
        enter_menu([this, pop_up_open] {
            ASSERT_TRUE(click(pop_up_open ? "PopUps.new_game" : "PopUps.exit"));
        });
        EXPECT_EQ(shown("Menu.card_choose_panel"), pop_up_open);
    }
    std::cout << "[ soak ] " << played << " matches (" << wins << " won or tied), " << extra_rolls_
              << " extra rolls, " << gifts_ << " daily gifts (" << doubles_ << " doubled), "
              << themes_bought_ << " themes bought, " << packs_ << " coin packs bought, " << grants_
              << " rating rewards; coins " << coins_ << " as the rules say, nothing left over\n";
    RecordProperty("matches", static_cast<int>(played));
    EXPECT_EQ(played, matches);
}

} // namespace
