// The game-services controller in the menu: the client activated once for the run, the three
// scores computed from the stored player data and posted in order when the leaderboard button is
// pressed while signed in, and a press while signed out that only starts the sign-in and logs.
#include "platform/core/debug_log.h"

#include "progress/app_fixture.h"
#include "services/gpgs_ids.h"
#include "services/play_games_services.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <limits>

namespace {

using platform::PostedScore;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Leaderboards : public test::AppTest {
protected:
    void menu() {
        gift_given_today();
        start_menu();
        advance(0.1);
        engine().log().take();
    }

    static std::vector<PostedScore> three(std::int64_t best, std::int64_t plays,
                                          std::int64_t yatzy) {
        return {{yatzy::GPGSIds::leaderboard_best_yatzy_player, best},
                {yatzy::GPGSIds::leaderboard_most_addicted_player, plays},
                {yatzy::GPGSIds::leaderboard_total_number_of_yatzy, yatzy}};
    }
};

TEST_F(Leaderboards, TheIdentifiersComeFromTheSettingsAndDiffer) {
    menu();
    const std::string& a = yatzy::GPGSIds::leaderboard_best_yatzy_player;
    const std::string& b = yatzy::GPGSIds::leaderboard_most_addicted_player;
    const std::string& c = yatzy::GPGSIds::leaderboard_total_number_of_yatzy;
    EXPECT_EQ(a.size(), 18u);
    EXPECT_EQ(b.size(), 18u);
    EXPECT_EQ(c.size(), 18u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
}

struct Stored {
    std::optional<std::int32_t> level, exp, plays, yatzy;
    std::int64_t best, posted_plays, posted_yatzy;
};

class Scores : public Leaderboards, public ::testing::WithParamInterface<Stored> {};

TEST_P(Scores, SignedInThePressPostsTheThreeScoresInOrderThenShowsTheBoards) {
    const Stored s = GetParam();
    for (const auto& [key, value] :
         {std::pair{"user_level", s.level}, std::pair{"exp", s.exp},
          std::pair{"number_of_play", s.plays}, std::pair{"total_yatzy", s.yatzy}}) {
        if (value) {
            store(key, *value);
        }
    }
    backend_.games().set_signed_in(true);
    menu();
    ASSERT_TRUE(click("PlayGamesServices.ShowLeaderboardsUI"));
    EXPECT_THAT(backend_.games().take_posted(), three(s.best, s.posted_plays, s.posted_yatzy));
    EXPECT_EQ(backend_.games().leaderboard_ui_shows(), 1); // without waiting for the reports
    EXPECT_EQ(backend_.games().sign_in_calls(), 0);
    frames(2); // the reports complete; their results are ignored
    EXPECT_THAT(engine().log().take(), IsEmpty());
}

constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Leaderboards, Scores,
    ::testing::Values(
        // A fresh install: level 1, no experience, no matches, no Yatzy marks.
        Stored{{}, {}, {}, {}, 1000000, 0, 0},
        // Level 3 with 250 experience.
        Stored{3, 250, 17, 4, 3000250, 17, 4},
        // A level past 2147 would wrap in 32 bits; the score stops at the top instead.
        Stored{2148, 0, 1, 0, max32, 1, 0}));

TEST(BestPlayerScore, ReadsAsTheLevelAndTheExperienceItPacks) {
    EXPECT_EQ(yatzy::best_player_score_text(3000420), "Level 3 \u00b7 420 experience");
    EXPECT_EQ(yatzy::best_player_score_text(1000000), "Level 1 \u00b7 0 experience");
    EXPECT_EQ(yatzy::best_player_score_text(max32), "Level 2147 \u00b7 483647 experience");
    // No level makes these: the number as it is.
    EXPECT_EQ(yatzy::best_player_score_text(999999), "999999");
    EXPECT_EQ(yatzy::best_player_score_text(-5), "-5");
}

TEST_F(Leaderboards, APressWhileSignedOutOnlySignsInAndTheNextOnePosts) {
    menu();
    ASSERT_TRUE(click("PlayGamesServices.ShowLeaderboardsUI"));
    EXPECT_THAT(engine().log().take(), ElementsAre("Cannot show Leaderboard, not logged in"));
    EXPECT_THAT(backend_.games().take_posted(), IsEmpty());
    EXPECT_EQ(backend_.games().leaderboard_ui_shows(), 0);
    frames(1);
    EXPECT_THAT(engine().log().take(), ElementsAre("Play Games init: True"));
    EXPECT_TRUE(backend_.games().is_signed_in());

    ASSERT_TRUE(click("PlayGamesServices.ShowLeaderboardsUI"));
    EXPECT_THAT(backend_.games().take_posted(), three(1000000, 0, 0));
    EXPECT_EQ(backend_.games().leaderboard_ui_shows(), 1);
    EXPECT_EQ(backend_.games().sign_in_calls(), 1);
}

TEST_F(Leaderboards, AFailedSignInIsOneLogLine) {
    backend_.games().set_next_sign_in(false);
    menu();
    yatzy::PlayGamesServices::instance->login();
    frames(1);
    EXPECT_THAT(engine().log().take(), ElementsAre("Play Games init: False"));
    EXPECT_FALSE(backend_.games().is_signed_in());
}

TEST_F(Leaderboards, TheClientIsActivatedOnceForTheRunWithItsDebugLog) {
    menu();
    yatzy::PlayGamesServices* first = yatzy::PlayGamesServices::instance;
    engine().load_scene_now("game");
    advance(0.1);
    engine().load_scene_now("menu");
    advance(0.1);
    EXPECT_EQ(yatzy::PlayGamesServices::instance, first);
    EXPECT_EQ(backend_.games().activate_calls(), 1);
    EXPECT_TRUE(backend_.games().debug_log_enabled());
    EXPECT_EQ(backend_.games().sign_in_calls(), 0); // no sign-in at start
}

} // namespace
