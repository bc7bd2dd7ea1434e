// The saved match's keys as the store holds them: a save read back is the match written, and a
// save whose values cannot describe a match is refused with one log line and removed, whichever
// value is wrong.
#include "platform/core/debug_log.h"
#include "platform/store/preference_store.h"

#include "base/stored_keys.h"
#include "match/match_save.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using yatzy::MatchSave;
namespace keys = yatzy::keys;

// A rival match after the player's fifth mark, the opponent to answer: Fours to Sixes give the
// upper bonus, Yatzy was written and its bonus earned, and the looks were drawn.
MatchSave mid_match() {
    MatchSave s = MatchSave::fresh(400, true);
    s.my[3] = 16;
    s.my[4] = 25;
    s.my[5] = 24;
    s.my[11] = 50;
    s.my[12] = 22;
    s.op[8] = 25;
    s.op[1] = 6;
    s.op[10] = 0;
    s.op[6] = 17;
    s.my_bonus_score = 65;
    s.op_bonus_score = 6;
    s.my_tick = true;
    s.player_yatzy = true;
    s.my_score = 16 + 25 + 24 + 50 + 22 + 35 + 100;
    s.op_score = 25 + 6 + 17;
    s.step = 5;
    s.turn = 1;
    s.opened = true;
    s.look = {.my_color = 12, .my_face = 1, .op_color = 3, .op_face = 1};
    return s;
}

class MatchSaveStore : public ::testing::Test {
protected:
    platform::PreferenceStore prefs{std::make_unique<platform::MemoryMedium>()};
    platform::DebugLog log;
};

TEST_F(MatchSaveStore, ASaveReadsBackAsWrittenUntilItIsRemoved) {
    EXPECT_FALSE(yatzy::match_save::load(prefs, log).has_value());
    const MatchSave s = mid_match();
    ASSERT_EQ(s.problem(), "");
    yatzy::match_save::store(prefs, s);
    const std::optional<MatchSave> back = yatzy::match_save::load(prefs, log);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->my, s.my);
    EXPECT_EQ(back->op, s.op);
    EXPECT_EQ(back->my_score, s.my_score);
    EXPECT_EQ(back->op_score, s.op_score);
    EXPECT_TRUE(back->my_tick && back->player_yatzy && back->multi && back->opened);
    EXPECT_FALSE(back->bot_tick);
    EXPECT_EQ(back->step, 5);
    EXPECT_EQ(back->turn, 1);
    EXPECT_EQ(back->bet, 400);
    EXPECT_EQ(back->look.my_color, 12);
    EXPECT_EQ(back->look.op_color, 3);
    EXPECT_TRUE(log.take().empty());

    yatzy::match_save::remove(prefs);
    EXPECT_FALSE(yatzy::match_save::load(prefs, log).has_value());
    EXPECT_TRUE(log.take().empty()); // nothing saved is nothing wrong
}

struct Corruption {
    std::string key;
    std::int32_t value;
    const char* why; // a word of the log line
};

TEST_F(MatchSaveStore, AValueThatCannotDescribeTheMatchRemovesTheSave) {
    const Corruption cases[] = {
        {std::string(keys::match_saved), 2, "match_saved"},
        {std::string(keys::match_step), 14, "step"},
        {std::string(keys::match_step), -1, "step"},
        {std::string(keys::match_step), 4, "step"},
        {std::string(keys::match_turn), 2, "turn"},
        {std::string(keys::match_turn), 0, "marks"},
        {keys::match_my(1), 3, "category 1"},
        {keys::match_my(8), 24, "category 8"},
        {keys::match_op(6), 31, "category 6"},
        {keys::match_op(12), INT32_MIN, "category 12"},
        {keys::match_op(1), 4, "upper sum"},
        {std::string(keys::match_my_bonus_score), 64, "upper sum"},
        {std::string(keys::match_bot_tick), 1, "tick"},
        {std::string(keys::match_my_score), 271, "total"},
        {std::string(keys::match_op_score), INT32_MAX, "total"},
        {std::string(keys::match_player_yatzy), 7, "yes/no"},
        {std::string(keys::match_multi), -1, "yes/no"},
        {std::string(keys::match_bet), 150, "stake"},
        {std::string(keys::match_bet), 0, "stake"},
        {std::string(keys::match_op_color), -2, "looks"},
        {std::string(keys::match_my_face), 2, "looks"},
        // Marked unopened while the sheets hold marks: the game scene would open it afresh, empty.
        {std::string(keys::match_opened), 0, "not yet opened"},
    };
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.key + " = " + std::to_string(c.value));
        yatzy::match_save::store(prefs, mid_match());
        prefs.set_int(c.key, c.value);
        EXPECT_FALSE(yatzy::match_save::load(prefs, log).has_value());
        const auto lines = log.take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
        EXPECT_EQ(prefs.get_int(keys::match_saved, -1), 0);
        EXPECT_FALSE(yatzy::match_save::load(prefs, log).has_value());
        EXPECT_TRUE(log.take().empty()); // told once
    }
}

// The player's third turn under way: two rolls made, two dice held.
MatchSave players_turn() {
    MatchSave s = mid_match();
    s.op[12] = 20;
    s.op_score += 20;
    s.turn = 0;
    s.under_way.rolls_left = 0;
    s.under_way.faces = {3, 6, 6, 1, 4};
    s.under_way.held = {false, true, true, false, false};
    return s;
}

TEST_F(MatchSaveStore, TheTurnUnderWayReadsBackAsWritten) {
    const MatchSave player = players_turn();
    ASSERT_EQ(player.problem() + player.turn_problem(), "");
    yatzy::match_save::store(prefs, player);
    std::optional<MatchSave> back = yatzy::match_save::load(prefs, log);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->under_way.rolls_left, 0);
    EXPECT_EQ(back->under_way.faces, player.under_way.faces);
    EXPECT_EQ(back->under_way.held, player.under_way.held);

    // The opponent's: the random source's state, every bit of both words.
    MatchSave op = mid_match();
    op.under_way.random = {0x8000000000000001ull, 0xfedcba9876543210ull};
    yatzy::match_save::store(prefs, op);
    back = yatzy::match_save::load(prefs, log);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->under_way.random.s0, op.under_way.random.s0);
    EXPECT_EQ(back->under_way.random.s1, op.under_way.random.s1);
    EXPECT_EQ(back->under_way.rolls_left, 2); // the player's keys say nothing on its turn
    EXPECT_TRUE(log.take().empty());
}

TEST_F(MatchSaveStore, ATurnTheValuesCannotDescribeStartsAgainAndTheMatchIsKept) {
    MatchSave not_rolled = players_turn();
    not_rolled.under_way = {};

    const struct {
        MatchSave save;
        std::string key;
        std::int32_t value;
        const char* why;
    } cases[] = {
        {players_turn(), std::string(keys::match_rolls_left), 3, "rolls left 3"},
        {players_turn(), std::string(keys::match_rolls_left), INT32_MIN, "rolls left"},
        {players_turn(), keys::match_die(2), 0, "die 2 shows 0"},
        {players_turn(), keys::match_die(4), 7, "die 4 shows 7"},
        {players_turn(), keys::match_held(1), 2, "neither 0 nor 1"},
        {not_rolled, keys::match_held(0), 1, "held before the turn's first roll"},
        {not_rolled, keys::match_die(3), 5, "before the turn's first roll"},
        {not_rolled, std::string(keys::match_rolls_left), 1, "die 0 shows 0"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " = " + std::to_string(c.value));
        yatzy::match_save::store(prefs, c.save);
        prefs.set_int(c.key, c.value);
        const std::optional<MatchSave> back = yatzy::match_save::load(prefs, log);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->my, c.save.my); // nothing beyond the turn is lost
        EXPECT_EQ(back->under_way.rolls_left, 2);
        EXPECT_EQ(back->under_way.faces, (std::array<int, 5>{}));
        EXPECT_EQ(back->under_way.held, (std::array<bool, 5>{}));
        const auto lines = log.take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("starts again"), std::string::npos) << lines[0];
        ASSERT_TRUE(yatzy::match_save::load(prefs, log).has_value());
        EXPECT_TRUE(log.take().empty()); // told once: the store holds the turn's start now
    }
}

TEST_F(MatchSaveStore, ASaveFromBeforeTurnsWereKeptResumesAtTheTurnsStart) {
    yatzy::match_save::store(prefs, players_turn());
    std::map<std::string, std::int32_t, std::less<>> all = prefs.all();
    all.erase(std::string(keys::match_rolls_left));
    platform::PreferenceStore older{std::make_unique<platform::MemoryMedium>(all)};
    const std::optional<MatchSave> back = yatzy::match_save::load(older, log);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->under_way.rolls_left, 2);
    const auto lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("match_rolls_left is missing"), std::string::npos) << lines[0];
}

TEST_F(MatchSaveStore, AMissingKeyRemovesTheSave) {
    // As the browser's storage gives it when an entry holds a text that is not a number.
    yatzy::match_save::store(prefs, mid_match());
    std::map<std::string, std::int32_t, std::less<>> all = prefs.all();
    all.erase(keys::match_my(4));
    platform::PreferenceStore reopened{std::make_unique<platform::MemoryMedium>(all)};
    EXPECT_FALSE(yatzy::match_save::load(reopened, log).has_value());
    const auto lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("match_my_4 is missing"), std::string::npos) << lines[0];
}

TEST_F(MatchSaveStore, KeysOfNoSaveAreNoMatch) {
    // Left behind by a removed save, or written by hand: without "match_saved" there is no save.
    prefs.set_int(keys::match_step, 9);
    prefs.set_int(keys::match_my(0), 77);
    EXPECT_FALSE(yatzy::match_save::load(prefs, log).has_value());
    EXPECT_TRUE(log.take().empty());
}

} // namespace
