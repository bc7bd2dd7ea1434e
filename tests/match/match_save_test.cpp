// The saved match's keys as the store holds them: a save read back is the match written, and a
// save whose values cannot describe a match is refused with one log line and removed, whichever
// value is wrong.
#include "platform/core/debug_log.h"
#include "platform/store/preference_store.h"

#include "base/stored_keys.h"
#include "match/match_save.h"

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
