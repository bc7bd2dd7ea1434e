// The opponent on the game scene: its panel and the timing of its throws, the hold rule, the
// stop rules of both game types, the unfair dice while the player leads, and its log lines.
#include "platform/core/debug_log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

#include "match/game_fixture.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace {

using Turn = yatzy::GameManager::Turn;

class BotTest : public test::GameSceneTest {
protected:
    // The opponent's dice at full size with these faces, as after a throw.
    void put_op_dice(std::array<int, 5> faces) {
        for (yatzy::Dice* d : gm().op_dice_list) {
            d->object().set_local_scale(1.0f);
        }
        set_dice(false, faces);
    }

    std::vector<bool> held() {
        std::vector<bool> out;
        for (yatzy::Dice* d : bot().dice_list) {
            out.push_back(d->isLocked);
        }
        return out;
    }

    void fill_theirs_except(int open) {
        for (int c = 0; c < 13; ++c) {
            if (c != open) {
                fill_theirs(c);
            }
        }
    }

    // Log lines that start with `prefix`.
    std::vector<std::string> lines(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& l : engine().log().lines()) {
            if (l.rfind(prefix, 0) == 0) {
                out.push_back(l);
            }
        }
        return out;
    }
};

TEST_F(BotTest, TheOpponentIsTheSameDiceAsTheMatchsOpponentList) {
    start_game();
    ASSERT_EQ(bot().dice_list.size(), 5u);
    EXPECT_EQ(bot().dice_list, gm().op_dice_list);
    EXPECT_TRUE(bot().values.empty());
}

TEST_F(BotTest, HoldRuleKeepsOnlyTheHighestRepeatedFace) {
    start_game();
    put_op_dice({2, 2, 2, 5, 1});
    bot().locker();
    EXPECT_THAT(held(), ::testing::ElementsAre(true, true, true, false, false));

    int sixes_held = 0;
    const int runs = 200;
    for (int i = 0; i < runs; ++i) {
        for (yatzy::Dice* d : bot().dice_list) {
            d->isLocked = false;
        }
        put_op_dice({6, 6, 3, 3, 1});
        bot().locker();
        const auto h = held();
        EXPECT_FALSE(h[2] || h[3] || h[4]); // never the threes
        EXPECT_EQ(h[0], h[1]);
        sixes_held += h[0];
    }
    EXPECT_GT(sixes_held, runs * 35 / 100);
    EXPECT_LT(sixes_held, runs * 65 / 100);

    for (yatzy::Dice* d : bot().dice_list) {
        d->isLocked = false;
    }
    put_op_dice({1, 2, 4, 5, 6});
    bot().locker();
    EXPECT_THAT(held(), ::testing::Each(false));
}

TEST_F(BotTest, AWholeTurnKeepsItsTimesFromThePlayersMark) {
    start_game();
    fill_theirs_except(12); // only Chance is left: three throws every time
    roll_and_settle();
    EXPECT_TRUE(click(cell(0)));
    EXPECT_TRUE(click("GameManager.play_button"));
    ASSERT_TRUE(wait_for([this] { return gm().turn == Turn::Bot; }, 2.0));
    const std::uint64_t f0 = engine().frame_count();
    platform::SceneObject& panel = *bot().bot_panel;

    std::vector<std::uint64_t> throws; // frames at which a throw was made
    int last_count = bot().count;
    std::uint64_t written = 0;
    bool released = false;
    while (gm().turn == Turn::Bot && engine().frame_count() < f0 + 1200) {
        backend_.frame();
        const std::uint64_t f = engine().frame_count() - f0;
        if (f == 30) {
            EXPECT_NEAR(panel.local_position().y, 0.0f, 1e-4f);
        }
        if (bot().count != last_count && bot().count < 3) {
            throws.push_back(f);
            last_count = bot().count;
        }
        if (written == 0 && !gm().main_op_texts[12]->text.empty()) {
            written = f;
        }
        if (gm().op_dice_list[4]->tween_move.is_active() && !released) {
            released = true;
            EXPECT_THAT(held(), ::testing::Each(false));
        }
    }
    // The panel takes 1.5 s; each throw ends 1.75 s later and is judged one frame and 0.5 s
    // after that; another throw follows 1 s after the judgement.
    EXPECT_THAT(throws, ::testing::ElementsAre(90u, 286u, 482u));
    EXPECT_EQ(lines("enter count: ").size(), 1u);
    EXPECT_EQ(lines("exit count: "), std::vector<std::string>{"exit count: 0"});
    // Judged at 618; written 0.2 s + 1 s later, landing 1.4 s after that (or 1 s more when
    // the last judgement asked for another throw).
    EXPECT_TRUE(written == 774u || written == 834u) << written;
    EXPECT_EQ(gm().turn, Turn::Player);
    EXPECT_EQ(text("GameManager.main_op_texts[12]"), std::to_string(gm().op_score));
    advance(0.61);
    EXPECT_NEAR(panel.local_position().y, 10.0f, 1e-4f); // slid away again
}

// What the player sees of the opponent's dice in a frame: each die's place, size and turn, and
// its lock light.
std::vector<float> op_dice_picture(const yatzy::GameManager& gm) {
    std::vector<float> picture;
    for (const yatzy::Dice* d : gm.op_dice_list) {
        const platform::SceneObject& o = d->object();
        const platform::Quat r = o.local_rotation();
        const platform::Vec3 p = o.position();
        picture.insert(picture.end(), {r.x, r.y, r.z, r.w, p.x, p.y, p.z, o.local_scale().x});
        picture.push_back(d->lock_light->active_self() ? 1.0f : 0.0f);
        picture.push_back(d->sr->color.a);
    }
    return picture;
}

TEST_F(BotTest, EveryThrowLandsAndIsSeenAtRestBeforeTheOpponentActsAtEitherPace) {
    for (const int pace : {0, 1}) {
        SCOPED_TRACE(pace == 1 ? "fast pace" : "normal pace");
        engine().prefs().set_int("opponent_pace", pace);
        start_game();
        fill_theirs_except(12); // only Chance is left: three throws, each judged
        roll_and_settle();
        EXPECT_TRUE(click(cell(0)));
        EXPECT_TRUE(click("GameManager.play_button"));
        ASSERT_TRUE(wait_for([this] { return gm().turn == Turn::Bot; }, 2.0));

        // For each throw: from its landing (the dice still at last) to the next thing that
        // moves on them (a hold, another throw, the flight to the sheet).
        std::vector<double> rests;
        std::vector<float> last = op_dice_picture(gm());
        int throws_seen = 0;
        double landed = -1.0;
        bool tumbling = false;
        while (gm().turn == Turn::Bot && engine().time() < 60.0) {
            const int count_before = bot().count;
            backend_.frame();
            const bool threw = bot().count != count_before && bot().count < 3;
            const std::vector<float> now = op_dice_picture(gm());
            const bool changed = now != last;
            last = now;
            if (landed >= 0.0 && (changed || threw)) {
                rests.push_back(engine().time() - landed);
                landed = -1.0;
            }
            if (threw) {
                ++throws_seen;
                tumbling = true;
            } else if (tumbling && !changed) {
                tumbling = false;
                landed = engine().time() - 1.0 / 60.0; // the last frame that turned them
            }
        }
        EXPECT_EQ(throws_seen, 3);
        ASSERT_EQ(rests.size(), 3u);
        for (const double rest : rests) {
            EXPECT_GE(rest, 0.5 - 1e-6);
        }
        engine().load_scene_now("menu");
    }
}

TEST_F(BotTest, AMultiplayerTurnWaitsBeforeItsFirstThrow) {
    engine().prefs().set_int("isMulti", 1);
    start_game();
    gm().change_turn(); // to the opponent
    const std::uint64_t f0 = engine().frame_count();
    ASSERT_TRUE(wait_for([this] { return bot().count == 2; }, 5.0));
    const std::uint64_t f = engine().frame_count() - f0;
    EXPECT_GE(f, 90u + 30u);
    EXPECT_LE(f, 90u + 61u);
}

// One throw through the routine without the panel, then the dice are set before the
// judgement; returns the log lines of the stop decision.
class StopRule : public BotTest {
protected:
    void throw_with(std::array<int, 5> faces) {
        gm().step = 1;
        engine().log().take();
        bot().roll_bot_dice();
        ASSERT_TRUE(wait_for([this] { return bot().count == 2; }, 2.0)); // the first throw
        frames(10);
        put_op_dice(faces);
        frames(127); // judged 136 frames after the throw
    }

    bool stopped_after_one() {
        const auto l = engine().log().lines();
        return std::find(l.begin(), l.end(), "exit count: 2") != l.end();
    }
};

TEST_F(StopRule, FifteenOrMoreStopsAfterOneThrowInBothModes) {
    for (int multi : {0, 1}) {
        engine().prefs().set_int("isMulti", multi);
        start_game();
        throw_with({6, 6, 6, 5, 5}); // three of a kind 28
        EXPECT_TRUE(stopped_after_one()) << multi;
        EXPECT_EQ(lines("BOOM1: "), std::vector<std::string>{"BOOM1: 28"});
    }
}

TEST_F(StopRule, MultiplayerStopsAtFourteenAndGoesOnBelowFour) {
    engine().prefs().set_int("isMulti", 1);
    for (int seed = 1; seed <= 10; ++seed) {
        engine().random().seed(static_cast<std::uint64_t>(seed));
        start_game();
        throw_with({2, 2, 2, 5, 3}); // three of a kind 14
        EXPECT_TRUE(stopped_after_one()) << seed;
        EXPECT_EQ(lines("BOOM2: "), std::vector<std::string>{"BOOM2: 14"});
        start_game();
        throw_with({1, 2, 4, 6, 6}); // nothing counts: 0
        EXPECT_FALSE(stopped_after_one()) << seed;
        EXPECT_TRUE(lines("BOOM").empty());
    }
}

TEST_F(StopRule, SinglePlayerStopsBelowFifteenOnlyWhenTheCoinSaysSo) {
    int stops = 0;
    const int runs = 40;
    for (int seed = 1; seed <= runs; ++seed) {
        engine().random().seed(static_cast<std::uint64_t>(seed));
        start_game();
        throw_with({2, 2, 2, 5, 3}); // 14: at or over every threshold
        if (stopped_after_one()) {
            ++stops;
            EXPECT_EQ(lines("BOOM4: "), std::vector<std::string>{"BOOM4: 14"});
        }
        start_game();
        throw_with({1, 2, 4, 6, 6});
        EXPECT_FALSE(stopped_after_one()) << seed;
    }
    EXPECT_GT(stops, runs / 5);
    EXPECT_LT(stops, runs * 4 / 5);
}

TEST_F(BotTest, WithEveryDieHeldTheThrowIsEmptyAndJudgedHalfASecondLater) {
    start_game();
    gm().step = 1;
    put_op_dice({6, 6, 6, 5, 5});
    for (yatzy::Dice* d : bot().dice_list) {
        d->lock_unlock();
    }
    engine().log().take();
    backend_.audio().take();
    bot().roll_bot_dice();
    EXPECT_EQ(bot().count, 2);
    frames(29);
    EXPECT_TRUE(lines("BOOM").empty());
    frames(1);
    EXPECT_EQ(lines("BOOM1: "), std::vector<std::string>{"BOOM1: 28"});
    EXPECT_THAT(gm().dice_values, ::testing::ElementsAre(6, 6, 6, 5, 5, 0));
    EXPECT_THAT(held(), ::testing::Each(false)); // released before writing
}

TEST_F(BotTest, ALeadOverTwentyMakesEachThrowAllLowOrAllHigh) {
    start_game();
    int low = 0;
    int high = 0;
    for (int i = 0; i < 60; ++i) {
        gm().my_score = 21;
        gm().op_score = 0;
        bot().roll_all_dice();
        const auto& v = gm().dice_values;
        const bool all_low = std::all_of(v.begin(), v.begin() + 5, [](int x) { return x <= 3; });
        const bool all_high = std::all_of(v.begin(), v.begin() + 5, [](int x) { return x >= 3; });
        EXPECT_TRUE(all_low || all_high);
        low += all_low && !all_high;
        high += all_high && !all_low;
    }
    EXPECT_GT(low, 10);
    EXPECT_GT(high, 10);
    // A lead of exactly 20 throws fair dice: some throw mixes a 1 or 2 with a 5 or 6.
    bool mixed = false;
    for (int i = 0; i < 60 && !mixed; ++i) {
        gm().my_score = 20;
        bot().roll_all_dice();
        const auto& v = gm().dice_values;
        mixed = std::any_of(v.begin(), v.begin() + 5, [](int x) { return x <= 2; }) &&
                std::any_of(v.begin(), v.begin() + 5, [](int x) { return x >= 5; });
    }
    EXPECT_TRUE(mixed);
}

} // namespace
