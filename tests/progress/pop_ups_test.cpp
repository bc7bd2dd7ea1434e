// The end of a match (ties, payouts, losses, the level loop, the tally, the rating chance and
// the interstitial), the pause panel, the two ways out of a match and the quit hook, on the game
// scene. Stored values at the 32-bit bounds never wrap.
#include "platform/core/debug_log.h"
#include "platform/core/random.h"
#include "platform/world/audio_source.h"

#include "presentation/sounds.h"
#include "progress/app_fixture.h"

#include <gmock/gmock.h>

namespace {

using platform::AnalyticsEvent;
using State = yatzy::GameManager::State;
using ::testing::ElementsAre;

// Events, sounds and log lines are handed over once per read. The tests therefore read and drop
// them after start_game, so that what they check later comes from the end of the match alone.
class EndOfMatch : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        store("number_of_play", 0); // start_game makes it 1: the first match, no rating prompt
    }

    // Counts the "level_up" sounds played since the last take(). Taking empties the list, so a
    // second call would not see the same sounds again.
    int level_up_sounds() {
        int n = 0;
        for (const auto& s : backend_.audio().take()) {
            n += s == "level_up";
        }
        return n;
    }
};

// A tie takes the winner's branch for the panel, the payout and the "positive_winner" count, yet
// the exit report compares the two scores strictly: 180 is not above 180, hence WinLostFalse.
TEST_F(EndOfMatch, ATieCountsAsAWinButLeavesAsNotLeading) {
    start_game();
    events();
    end_match(180, 180);
    EXPECT_TRUE(shown("PopUps.winlost_panel"));
    EXPECT_EQ(gm().state, State::GameOver);
    EXPECT_TRUE(shown("PopUps.you_win_text"));
    EXPECT_FALSE(shown("PopUps.you_lost_text"));
    EXPECT_TRUE(shown("PopUps.fireworks"));
    EXPECT_EQ(text("PopUps.my_score_text"), "180");
    EXPECT_EQ(text("PopUps.op_score_text"), "180");
    EXPECT_EQ(stored("positive_winner"), 1);
    // "bet" and "coins" absent: 100 at stake, paid onto 900.
    EXPECT_EQ(stored("coins"), 1150);
    EXPECT_EQ(text("PopUps.reward_coin_text"), "+250");
    EXPECT_EQ(text("PopUps.reward_exp_text"), "+180");
    // Kept in a variable because events() empties the queue, and two kinds of event are picked out
    // of the same batch.
    const auto sent = events();
    const auto progress = of_kind(sent, AnalyticsEvent::Kind::Progression);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].status, platform::ProgressionStatus::Complete);
    // The event carries the level held before the experience is added: 180 passes level 1, which
    // needs 100, but the name still says UserLevel_1.
    EXPECT_THAT(progress[0].names, ElementsAre("UserLevel_1", "Coins1", "Level_Progress"));
    EXPECT_EQ(progress[0].score, 0);
    const auto resources = of_kind(sent, AnalyticsEvent::Kind::Resource);
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].flow, platform::ResourceFlow::Source);
    EXPECT_EQ(resources[0].amount, 100.0f);
    EXPECT_EQ(resources[0].item_type, "Betting");
    EXPECT_EQ(resources[0].item_id, "NewGame");

    advance(0.5);
    ASSERT_TRUE(click("PopUps.exit"));
    // By now the level-up is stored, so this report says level 2 where the progression event said
    // level 1.
    EXPECT_THAT(designs(events()), ElementsAre("Exit:InGame:UserLevel_2",
                                               "Exit:InGame:WinLostFalse", "Exit:InGame:Step_0"));
}

// One row of the payout table: the stored stake and coins before the match, then the expected gain
// and the coins stored after it.
struct Payout {
    std::int32_t bet;
    std::int32_t coins;
    std::int32_t gain;
    std::int32_t balance;
};

class Payouts : public EndOfMatch, public ::testing::WithParamInterface<Payout> {};

// The gain and the new balance are each held to the 32-bit range on their own, so a gain that fits
// can still meet the bound when it is added to the coins.
TEST_P(Payouts, AWinPaysTwoAndAHalfStakesTruncatedAndNeverWraps) {
    const Payout p = GetParam();
    store("bet", p.bet);
    store("coins", p.coins);
    start_game();
    events();
    end_match(200, 150);
    EXPECT_EQ(stored("coins"), p.balance);
    EXPECT_EQ(text("PopUps.reward_coin_text"), "+" + std::to_string(p.gain));
    const auto resources = of_kind(events(), AnalyticsEvent::Kind::Resource);
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].amount, static_cast<float>(p.bet)); // the stake, not the gain
}

// Half coins are cut toward zero: 101 gives 252.5, paid as 252, and -101 gives -252. With a stake
// of 1000 the gain of 2500 fits, but the balance stops at INT32_MAX. With a stake of INT32_MAX the
// gain itself stops there.
INSTANTIATE_TEST_SUITE_P(Stakes, Payouts,
                         ::testing::Values(Payout{300, 1000, 750, 1750}, Payout{100, 0, 250, 250},
                                           Payout{101, 0, 252, 252}, Payout{-101, 0, -252, -252},
                                           Payout{1000, INT32_MAX - 100, 2500, INT32_MAX},
                                           Payout{INT32_MAX, 5, INT32_MAX, INT32_MAX},
                                           Payout{INT32_MIN, -5, INT32_MIN, INT32_MIN}));

TEST_F(EndOfMatch, ALossPaysNothingButStillGivesExperience) {
    store("coins", 700);
    store("exp", 10);
    // A negative start shows that a loss carries a losing run one further down, from -3 to -4.
    store("positive_winner", -3);
    start_game();
    events();
    end_match(120, 200);
    EXPECT_TRUE(shown("PopUps.you_lost_text"));
    EXPECT_FALSE(shown("PopUps.you_win_text"));
    EXPECT_FALSE(shown("PopUps.fireworks"));
    EXPECT_EQ(text("PopUps.reward_coin_text"), "0");
    EXPECT_EQ(stored("coins"), 700);
    EXPECT_EQ(stored("exp"), 30); // 10 + 120 = 130 passes level 1: 30 left
    EXPECT_EQ(stored("user_level"), 2);
    EXPECT_EQ(stored("positive_winner"), -4);
    const auto sent = events();
    const auto progress = of_kind(sent, AnalyticsEvent::Kind::Progression);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].status, platform::ProgressionStatus::Fail);
    EXPECT_THAT(progress[0].names, ElementsAre("UserLevel_1", "Coins700", "Level_Progress"));
    // The score is the player's total minus the opponent's: 120 - 200 = -80. The tie above gives 0
    // by the same rule.
    EXPECT_EQ(progress[0].score, -80);
    EXPECT_TRUE(of_kind(sent, AnalyticsEvent::Kind::Resource).empty());
    EXPECT_EQ(yatzy::Rate::instance->rate_panel->active_self(), false);
}

// One row of the level table: the stored level and experience, the match total that is added, then
// the expected level, the experience left over and the number of level-up sounds.
struct Levels {
    std::int32_t level;
    std::int32_t exp;
    int total;
    std::int32_t new_level;
    std::int32_t new_exp;
    int sounds;
};

class LevelLoop : public EndOfMatch, public ::testing::WithParamInterface<Levels> {};

// Level n needs 100 * n * n. While the experience is greater than the need, the need is taken off,
// the level rises by one and one sound plays. Equality does not pass.
TEST_P(LevelLoop, PassesEveryLevelWhoseNeedTheExperienceExceeds) {
    const Levels p = GetParam();
    store("user_level", p.level);
    store("exp", p.exp);
    start_game();
    // Drops the sounds of the start, so that only those of the end are counted.
    backend_.audio().take();
    end_match(p.total, p.total + 1); // lost: the experience grows all the same
    EXPECT_EQ(stored("user_level"), p.new_level);
    EXPECT_EQ(stored("exp"), p.new_exp);
    EXPECT_EQ(level_up_sounds(), p.sounds);
    EXPECT_EQ(text("PopUps.reward_exp_text"), "+" + std::to_string(p.total));
}

// From level 1 with 600, 100 is taken off, then 400, leaving 100 at level 3. At level 2, 400 stays
// and 401 passes with 1 left. Level 4634 needs 2147395600, the last need that fits in 32 bits.
// From -2 with 1000, the needs 400, 100, 0 and 100 leave 400 at level 2, which is not enough to
// pass again.
INSTANTIATE_TEST_SUITE_P(
    Stored, LevelLoop,
    ::testing::Values(
        Levels{1, 80, 250, 2, 230, 1}, Levels{1, 0, 600, 3, 100, 2}, Levels{1, 0, 100, 1, 100, 0},
        Levels{2, 399, 1, 2, 400, 0}, Levels{2, 399, 2, 3, 1, 1},
        // Sums stop at the bound, and the loop ends whatever the stored level.
        Levels{INT32_MAX, INT32_MAX, 50, INT32_MAX, INT32_MAX, 0},
        Levels{4634, 2147395600, 100, 4635, 100, 1}, // Level 0 needs nothing: the first pass moves
                                                     // it to 1, and the loop goes on from there.
        Levels{0, 50, 100, 2, 50, 2}, Levels{0, 0, 0, 0, 0, 0}, Levels{-2, 0, 1000, 2, 400, 4},
        Levels{INT32_MIN, INT32_MAX, 1, INT32_MIN, INT32_MAX, 0}));

TEST_F(EndOfMatch, TheRatingPromptFollowsSomeWinsOnlyFromTheSecondMatchUntilAnswered) {
    struct Case {
        std::int32_t plays_before;
        std::int32_t rate;
        bool won;
    };

    // Plays 30 matches with seeds 1 to 30 and returns how many opened the prompt. Fixed seeds make
    // the count the same on each run.
    auto prompts = [&](Case c) {
        int opened = 0;
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            // Written again for each match, because start_game adds one to it.
            store("number_of_play", c.plays_before);
            // Zero stands for no answer, and the key is then left unwritten. Nothing here removes
            // an answer once stored, so the case that has one must come last.
            if (c.rate != 0) {
                store("rate", c.rate);
            }
            engine().random().seed(seed);
            start_game();
            end_match(c.won ? 100 : 50, c.won ? 50 : 100);
            opened += shown("Rate.rate_panel");
        }
        return opened;
    };
    EXPECT_EQ(prompts({0, 0, true}), 0); // the first match ever: "number_of_play" is 1
    // About 24 of the 30 are expected. The bounds are wide, but they still tell a chance from a
    // prompt that opens each time.
    const int chances = prompts({1, 0, true});
    EXPECT_GT(chances, 15); // 79 in 100
    EXPECT_LT(chances, 30);
    EXPECT_EQ(prompts({5, 0, false}), 0);
    EXPECT_EQ(prompts({5, 2, true}), 0); // any answer stored stops it
}

TEST_F(EndOfMatch, TheInterstitialIsAskedForSevenTenthsOfASecondAfterTheEnd) {
    start_game();
    engine().log().take();
    // The match is ended by hand below, with no time passing in between, so this is the exact
    // moment the delay is counted from.
    const double ended = engine().time();
    for (int i = 0; i < 13; ++i) {
        fill_mine(i);
        fill_theirs(i);
    }
    // With all 13 categories filled on both sheets, passing the turn on from the opponent finds
    // nothing left to play and ends the match.
    gm().turn = yatzy::GameManager::Turn::Bot;
    gm().change_turn();
    // The two checks, at 0.68 and 0.72 seconds, enclose the delay of 0.7. The log line stands in
    // for the advert, as no controller runs here.
    run_until(ended + 0.68);
    EXPECT_TRUE(engine().log().take().empty());
    run_until(ended + 0.72);
    EXPECT_THAT(engine().log().take(),
                ElementsAre("PopUps.show_inter: no advert controller is running; no "
                            "interstitial is shown"));
}

TEST_F(EndOfMatch, ClosingTheEndPanelReturnsToPlayingAndTheFullSheetStaysUnrolled) {
    start_game();
    end_match(10, 20);
    advance(0.5);
    ASSERT_TRUE(click("PopUps.close_winlost_panel"));
    const auto values = gm().dice_values;
    // The dimming layer stops catching at once: the press reaches the roll button, which stays
    // disabled.
    EXPECT_TRUE(click("GameManager.roll_button"));
    // The state stays GameOver until the closing animation is over, which falls between 0.3 and
    // 0.45 seconds after the click.
    advance(0.3);
    EXPECT_EQ(gm().state, State::GameOver);
    // The pause button does nothing while the panel is still there, shrinking.
    ASSERT_TRUE(click("PopUps.open_pause"));
    EXPECT_FALSE(shown("PopUps.pause_panel"));
    advance(0.15);
    EXPECT_FALSE(shown("PopUps.winlost_panel"));
    EXPECT_FLOAT_EQ(scale("PopUps.winlost_panel"), 0.0f);
    EXPECT_EQ(gm().state, State::Playing);
    advance(0.1);
    EXPECT_FALSE(shown("PopUps.panel"));
    // A finished match is never rolled again: its roll button stays disabled and a roll is
    // refused on the full sheet.
    EXPECT_FALSE(enabled("GameManager.roll_button"));
    // Called directly, since the disabled button would hide whether the method itself refuses. The
    // wait then gives a roll time to change the dice.
    gm().roll_all_dice();
    advance(2.0);
    EXPECT_EQ(gm().dice_values, values);
    EXPECT_FALSE(enabled("GameManager.roll_button"));
}

TEST_F(EndOfMatch, ThePauseButtonAfterTheEndPanelIsClosedPauses) {
    start_game();
    end_match(10, 20);
    advance(0.5);
    ASSERT_TRUE(click("PopUps.close_winlost_panel"));
    advance(0.5);
    ASSERT_TRUE(click("PopUps.open_pause"));
    EXPECT_EQ(gm().state, State::Pause);
    advance(0.5);
    EXPECT_TRUE(shown("PopUps.pause_panel"));
    EXPECT_FALSE(shown("PopUps.winlost_panel"));
    // The stake was settled at the end: the pause panel no longer says leaving forfeits it.
    EXPECT_FALSE(shown("PopUps.forfeit_note"));
    ASSERT_TRUE(click("PopUps.close_pause"));
    advance(0.5);
    EXPECT_EQ(gm().state, State::Playing);
    EXPECT_FALSE(enabled("GameManager.roll_button"));
}

// Unlike EndOfMatch, this fixture leaves "number_of_play" as it finds it, so a test that depends
// on that count stores its own.
class InGame : public test::AppTest {};

TEST_F(InGame, PauseIsAtOnceAndResumeOnlyAfterTheCloseAnimation) {
    start_game();
    ASSERT_TRUE(click("PopUps.open_pause"));
    EXPECT_EQ(gm().state, State::Pause);
    EXPECT_TRUE(shown("PopUps.pause_panel"));
    EXPECT_TRUE(shown("PopUps.forfeit_note")); // the match is under way
    advance(0.5);
    EXPECT_FLOAT_EQ(scale("PopUps.pause_panel"), 1.0f);
    // click() returns false when something else takes the press, and last_click_name() then tells
    // what took it.
    EXPECT_FALSE(click("GameManager.roll_button")); // the layer covers the table
    EXPECT_EQ(engine().last_click_name(), "PopUps.panel");
    ASSERT_TRUE(click("PopUps.close_pause"));
    // Resuming falls between 0.38 and 0.43 seconds after the click. Until then the match must stay
    // paused, although the panel is already closing.
    advance(0.38);
    EXPECT_EQ(gm().state, State::Pause);
    advance(0.05);
    EXPECT_EQ(gm().state, State::Playing);
    EXPECT_FALSE(shown("PopUps.pause_panel"));
    EXPECT_TRUE(click("GameManager.roll_button"));
}

TEST_F(InGame, ThePauseButtonDoesNothingWhileTheEndPanelIsShown) {
    start_game();
    end_match(1, 2);
    // Calls the method instead of clicking, so the refusal is shown to come from open_pause itself
    // and not from a layer covering the button.
    yatzy::PopUps::instance->open_pause();
    EXPECT_FALSE(shown("PopUps.pause_panel"));
    EXPECT_EQ(gm().state, State::GameOver);
}

TEST_F(InGame, LeavingMidMatchForfeitsTheStakeAndReportsWhereItStood) {
    gift_given_today(); // no gift is due when the menu comes back
    store("coins", 400);
    store("user_level", 3);
    start_game();
    // The step and scores are set directly to give the report known values: 120 against 95 is
    // leading, hence WinLostTrue.
    gm().step = 7;
    gm().my_score = 120;
    gm().op_score = 95;
    events();
    ASSERT_TRUE(click("PopUps.open_pause"));
    advance(0.5);
    ASSERT_TRUE(click("PopUps.pause_panel.exit"));
    EXPECT_THAT(designs(events()), ElementsAre("Exit:InGame:UserLevel_3", "Exit:InGame:WinLostTrue",
                                               "Exit:InGame:Step_7"));
    frames(1);
    EXPECT_EQ(engine().active_scene(), "menu");
    // Nothing is paid back on leaving, and the 120 points earn no experience: "exp" has never been
    // written.
    EXPECT_EQ(stored("coins"), 400);
    EXPECT_EQ(stored("exp"), std::nullopt);
}

TEST_F(InGame, ANewGameGoesStraightToTheGameTypePopUp) {
    start_game();
    gm().my_score = 50;
    gm().op_score = 60;
    events();
    ASSERT_TRUE(click("PopUps.open_pause"));
    advance(0.5);
    // The menu loads at the end of the click's frame and takes the request at once.
    ASSERT_TRUE(click("PopUps.pause_panel.new_game"));
    EXPECT_EQ(engine().active_scene(), "menu");
    EXPECT_THAT(designs(events()),
                ElementsAre("NewGame:InGame:UserLevel_1", "NewGame:InGame:WinLostFalse",
                            "GameTypeChoosing:Singleplayer"));
    // Zero shows that the menu has used up the request, so a later visit to the menu does not open
    // the pop-up again.
    EXPECT_EQ(stored("new_game_starter"), 0);
    EXPECT_EQ(stored("isMulti"), 0);
    EXPECT_TRUE(shown("Menu.card_choose_panel"));
}

TEST_F(InGame, QuittingDuringAMatchReportsItsStep) {
    start_game();
    gm().step = 4;
    events();
    engine().quit();
    EXPECT_THAT(designs(events()), ElementsAre("Exit:ApplicationQuit:Step_4"));
}

TEST_F(InGame, TheMatchCountersStopAtTheBound) {
    store("number_of_play", INT32_MAX);
    store("total_yatzy", INT32_MAX);
    start_game();
    EXPECT_EQ(stored("number_of_play"), INT32_MAX);
    // The roll comes first because settling sets the faces; the five fours are then put over them.
    roll_and_settle();
    set_dice(true, {4, 4, 4, 4, 4});
    mark(11);
    EXPECT_EQ(stored("total_yatzy"), INT32_MAX);
}

// The first instance must survive, since other code reaches the controllers through the static
// pointer. The later one takes its whole scene object with it, which is gone after one frame.
TEST_F(InGame, ASecondControllerRemovesItself) {
    start_game();
    yatzy::PopUps* first = yatzy::PopUps::instance;
    yatzy::Rate* rate = yatzy::Rate::instance;
    engine().create_object("extra").add_component<yatzy::PopUps>();
    engine().create_object("extra_rate").add_component<yatzy::Rate>();
    frames(1);
    EXPECT_EQ(yatzy::PopUps::instance, first);
    EXPECT_EQ(yatzy::Rate::instance, rate);
    EXPECT_EQ(engine().find_object("extra"), nullptr);
}

} // namespace
