// The advert controller on the real scenes: a reward earned in a match is the extra roll only, a
// reward earned in the menu doubles the day's gift while "double_coins" says so (a fresh install
// included), the two rewarded slots are shown and refilled in their order, failed loads are
// retried three times in a row per kind, and the one controller of the run keeps its adverts.
#include "platform/core/debug_log.h"
#include "platform/services/analytics.h"

#include "progress/app_fixture.h"
#include "services/ad_mob_manager.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace {

using platform::AnalyticsEvent;
using platform::ShownAd;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class Adverts : public test::AppTest {
protected:
    yatzy::AdMobManager& ads() { return *yatzy::AdMobManager::instance; }

    // The menu of a player who has had today's gift, with its adverts loaded.
    void menu_with_adverts() {
        gift_given_today();
        start_menu();
        advance(0.1);
    }

    int log_count(const std::vector<std::string>& lines, const std::string& prefix) {
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const auto& l) { return l.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(Adverts, InitialisationLoadsBothRewardedSlotsThenTheInterstitial) {
    menu_with_adverts();
    EXPECT_EQ(backend_.ads().initialize_calls(), 1);
    EXPECT_EQ(backend_.ads().rewarded_loads(), 2);
    EXPECT_EQ(backend_.ads().interstitial_loads(), 1);
    EXPECT_TRUE(ads().rewardedAd->is_loaded());
    EXPECT_TRUE(ads().rewardedAd_2->is_loaded());
    EXPECT_TRUE(ads().interstitial->is_loaded());
    EXPECT_THAT(engine().log().take(), ElementsAre("HandleRewardedAdLoaded event received",
                                                   "HandleRewardedAdLoaded event received",
                                                   "HandleAdLoaded event received"));
}

TEST_F(Adverts, ARewardInTheMatchIsTheExtraRollOnly) {
    menu_with_adverts();
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.5);
    ASSERT_TRUE(click("Menu.play"));
    frames(2);
    ASSERT_EQ(engine().active_scene(), "game");
    for (int roll = 0; roll < 3; ++roll) {
        roll_and_settle();
    }
    ASSERT_EQ(gm().count, -1);
    const auto coins = stored("coins");
    events();
    backend_.audio().take();
    engine().log().take();

    ASSERT_TRUE(click("GameManager.extra_roll_button"));
    EXPECT_THAT(backend_.ads().take_shown(), ElementsAre(ShownAd{"rewarded", "rewardedAd"}));
    frames(1); // opening, the reward, closed
    EXPECT_EQ(gm().count, 0);
    const auto sent = events();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, AnalyticsEvent::Kind::Ad);
    EXPECT_EQ(sent[0].action, platform::AdAction::RewardReceived);
    EXPECT_EQ(sent[0].ad_type, platform::AdType::RewardedVideo);
    EXPECT_EQ(sent[0].network, "appodeal");
    EXPECT_EQ(sent[0].placement, "appodeal");
    EXPECT_THAT(backend_.audio().take(), Not(Contains("coin")));
    EXPECT_EQ(stored("coins"), coins);
    EXPECT_EQ(stored("double_coins"), std::nullopt);
    EXPECT_THAT(engine().log().take(),
                ElementsAre("HandleRewardedAdOpening event received",
                            "HandleRewardedAdRewarded event received for 1 coins",
                            "HandleRewardedAdClosed event received"));
    // The extra roll is a real fourth throw.
    roll_and_settle();
    EXPECT_EQ(gm().count, -1);
}

TEST_F(Adverts, TheEndOfAMatchShowsTheLoadedInterstitialAfterSevenTenths) {
    menu_with_adverts();
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.5);
    ASSERT_TRUE(click("Menu.play"));
    frames(2);
    const int loads = backend_.ads().interstitial_loads();
    end_match(200, 150); // the end panel starts opening 0.12 s before this returns
    advance(0.5);
    EXPECT_TRUE(backend_.ads().take_shown().empty());
    advance(0.15);
    EXPECT_THAT(backend_.ads().take_shown(), ElementsAre(ShownAd{"interstitial", "interstitial"}));
    frames(1); // closed: the next one is requested
    EXPECT_EQ(backend_.ads().interstitial_loads(), loads + 1);
}

TEST_F(Adverts, AFreshInstallsFirstRewardInTheMenuDoublesTheGiftAndTheNextDoesNot) {
    start_menu(); // a fresh install: the first gift is paid as the menu starts
    advance(0.1);
    const int gift = content().daily_gifts[0].value;
    ASSERT_EQ(stored("coins"), 1000 + gift);
    ASSERT_EQ(stored("double_coins"), std::nullopt);
    ASSERT_TRUE(click("DailyReward.close_gift"));
    advance(0.6);
    events();
    backend_.audio().take();

    // Through the menu's own advert button: "double_coins" was never stored, so it reads 1.
    ASSERT_TRUE(click("Menu.show_ad"));
    frames(2);
    EXPECT_EQ(stored("coins"), 1000 + 2 * gift);
    EXPECT_EQ(stored("double_coins"), 0);
    EXPECT_EQ(text("Menu.coins_text"), std::to_string(1000 + 2 * gift));
    EXPECT_THAT(backend_.audio().take(), Contains("coin"));
    const auto resources = of_kind(events(), AnalyticsEvent::Kind::Resource);
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].flow, platform::ResourceFlow::Source);
    EXPECT_EQ(resources[0].currency, "Gold");
    EXPECT_FLOAT_EQ(resources[0].amount, 500.0f);
    EXPECT_EQ(resources[0].item_type, "RewardedVideo");
    EXPECT_EQ(resources[0].item_id, "Double");

    // The second reward: the sound, the label and the same resource event, but no coins.
    advance(0.1);
    ASSERT_TRUE(click("Menu.show_ad"));
    frames(2);
    EXPECT_EQ(stored("coins"), 1000 + 2 * gift);
    EXPECT_THAT(backend_.audio().take(), Contains("coin"));
    const auto again = of_kind(events(), AnalyticsEvent::Kind::Resource);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].item_id, "Double");
}

TEST_F(Adverts, TheGiftPanelsDoubleButtonArmsTheDoubleAgain) {
    start_menu();
    advance(0.1);
    const int gift = content().daily_gifts[0].value;
    store("double_coins", 0); // used up by an earlier reward
    ASSERT_TRUE(click("DailyReward.double_coins_video_watch"));
    EXPECT_EQ(stored("double_coins"), 1);
    frames(2);
    EXPECT_EQ(stored("coins"), 1000 + 2 * gift);
    EXPECT_EQ(stored("double_coins"), 0);
}

TEST_F(Adverts, BothSlotsLoadedShowTheFirstAndOpeningKeepsTheSecond) {
    menu_with_adverts();
    const auto second = ads().rewardedAd_2;
    const auto first = ads().rewardedAd;
    backend_.ads().set_load_frames(30);

    ads().ShowRewardedAd();
    EXPECT_THAT(backend_.ads().take_shown(), ElementsAre(ShownAd{"rewarded", "rewardedAd"}));
    frames(1); // opening: the first slot is refilled, the second kept
    EXPECT_NE(ads().rewardedAd, first);
    EXPECT_EQ(ads().rewardedAd_2, second);
    EXPECT_TRUE(second->is_loaded());

    // The first slot is still loading: the second one is shown.
    ads().ShowRewardedAd();
    EXPECT_THAT(backend_.ads().take_shown(), ElementsAre(ShownAd{"rewarded", "rewardedAd_2"}));
    frames(3);

    // Nothing loaded: nothing shown, both slots load anew (a loading advert counts as not loaded).
    const int loads = backend_.ads().rewarded_loads();
    ads().ShowRewardedAd();
    EXPECT_TRUE(backend_.ads().take_shown().empty());
    EXPECT_EQ(backend_.ads().rewarded_loads(), loads + 2);
}

TEST_F(Adverts, TheFourthInterstitialFailureInARowIsOnlyLoggedAndASuccessAllowsThreeAgain) {
    backend_.ads().set_fill(false);
    menu_with_adverts();
    EXPECT_EQ(backend_.ads().interstitial_loads(), 4); // the first load and three retries
    EXPECT_EQ(ads().inter_try_count, 3);
    EXPECT_EQ(log_count(engine().log().take(),
                        "HandleFailedToReceiveAd event received with message: No fill"),
              4);
    advance(0.5);
    EXPECT_EQ(backend_.ads().interstitial_loads(), 4);

    // Asking to show with nothing loaded loads again; this time it fills.
    backend_.ads().set_fill(true);
    ads().ShowInterstitial();
    EXPECT_TRUE(backend_.ads().take_shown().empty());
    frames(2);
    EXPECT_EQ(ads().inter_try_count, 0);
    ASSERT_TRUE(ads().interstitial->is_loaded());

    // Shown, closed, and the next one fails four times: three retries again.
    backend_.ads().fail_next_loads(4, "Timeout");
    ads().ShowInterstitial();
    EXPECT_THAT(backend_.ads().take_shown(), ElementsAre(ShownAd{"interstitial", "interstitial"}));
    engine().log().take();
    advance(0.2);
    EXPECT_EQ(backend_.ads().interstitial_loads(), 5 + 4);
    EXPECT_EQ(ads().inter_try_count, 3);
    const auto lines = engine().log().take();
    EXPECT_EQ(lines.front(), "HandleAdClosed event received");
    EXPECT_EQ(log_count(lines, "HandleFailedToReceiveAd event received with message: Timeout"), 4);
}

TEST_F(Adverts, TheTwoRewardedSlotsShareOneRetryCounter) {
    backend_.ads().set_fill(false);
    menu_with_adverts();
    // Each failure of either slot counts; the first three ask for both slots again.
    EXPECT_EQ(ads().rewarded_try_count, 3);
    EXPECT_EQ(backend_.ads().rewarded_loads(), 2 + 3 * 2);
    const int failures = log_count(
        engine().log().take(), "HandleRewardedAdFailedToLoad event received with message: No fill");
    EXPECT_EQ(failures, 8);
    advance(0.5);
    EXPECT_EQ(backend_.ads().rewarded_loads(), 8);

    backend_.ads().set_fill(true);
    ads().ShowRewardedAd(); // nothing loaded: a new load of both slots
    frames(2);
    EXPECT_EQ(ads().rewarded_try_count, 0);
    EXPECT_TRUE(ads().rewardedAd->is_loaded());
    EXPECT_TRUE(ads().rewardedAd_2->is_loaded());
}

TEST_F(Adverts, AFailedShowIsOnlyLogged) {
    menu_with_adverts();
    engine().log().take();
    const int loads = backend_.ads().rewarded_loads();
    auto stray = engine().ads().create_rewarded(ads().rewarded_unit_id);
    ads().HandleRewardedAdFailedToShow(*stray, "not ready");
    EXPECT_THAT(engine().log().take(),
                ElementsAre("HandleRewardedAdFailedToShow event received with message: not ready"));
    EXPECT_EQ(backend_.ads().rewarded_loads(), loads);
}

TEST_F(Adverts, OneControllerServesTheWholeRunAndKeepsItsAdverts) {
    menu_with_adverts();
    yatzy::AdMobManager* first = yatzy::AdMobManager::instance;
    const auto loaded = first->rewardedAd;
    engine().load_scene_now("game");
    advance(0.1);
    engine().load_scene_now("menu");
    advance(0.1);
    EXPECT_EQ(yatzy::AdMobManager::instance, first);
    EXPECT_EQ(first->rewardedAd, loaded);
    EXPECT_TRUE(loaded->is_loaded());
    EXPECT_EQ(backend_.ads().initialize_calls(), 1);
}

} // namespace

namespace {

TEST(RewardAmount, IsPrintedInItsShortestDecimalForm) {
    const std::pair<double, const char*> cases[] = {
        {1.0, "1"},     {0.5, "0.5"},           {10.0, "10"},   {0.1, "0.1"},
        {2.25, "2.25"}, {1234567.0, "1234567"}, {12.5, "12.5"}, {0.0001, "0.0001"}};
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(yatzy::reward_amount_text(amount), text) << amount;
    }
}

} // namespace
