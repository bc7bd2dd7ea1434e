// The driver's service commands on the running app: what the advert, purchase, game-services,
// notification and analytics services saw, as a tool reads them, and the controllers' state.
#include "platform/backends/scripted/recording_analytics.h"

#include "main/driver/driver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using nlohmann::json;

// For commands that must succeed: a refusal is reported with its line and the test goes on. A
// command expected to fail has to go through handle() directly, as the unknown product does below.
json ask(yatzy::Driver& d, const std::string& line) {
    json answer = json::parse(d.handle(line));
    EXPECT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
    return answer;
}

// The menu of a fresh install, its first gift collected and the adverts loaded.
void start(yatzy::Driver& d) {
    // The order matters: the gift is clicked after the menu has run for 0.3 s. The last two asks
    // discard what was recorded so far, since the tests compare whole lists of events and log
    // lines.
    ask(d, "start");
    ask(d, "advance 0.3");
    ask(d, "click DailyReward.close_gift");
    ask(d, "advance 0.6");
    ask(d, "events");
    ask(d, "log");
}

TEST(ServiceCommands, EventsBeyondTheRecordAreCountedAsDropped) {
    yatzy::Driver d;
    start(d);
    // Five more than the record holds, sent straight to the analytics service. The oldest five,
    // Test:0 to Test:4, give way, so the list starts at Test:5.
    for (std::size_t i = 0; i < platform::RecordingAnalytics::kept + 5; ++i) {
        d.backend().analytics().design("Test:" + std::to_string(i));
    }
    const json answer = ask(d, "events");
    EXPECT_EQ(answer["events"].size(), platform::RecordingAnalytics::kept);
    EXPECT_EQ(answer["events"][0]["name"], "Test:5");
    EXPECT_EQ(answer["dropped"], 5);
    // A second read has no "dropped" key at all, rather than a zero.
    EXPECT_FALSE(ask(d, "events").contains("dropped")) << "counted from the last ask";
}

TEST(ServiceCommands, AdvertsShownTheirRewardAndTheRetryCountersAreReported) {
    yatzy::Driver d;
    start(d);
    // The outcome is chosen before the click, since it decides how the advert about to be shown
    // will end.
    ask(d, "ads noearn");
    ask(d, "click Menu.show_ad");
    EXPECT_EQ(ask(d, "ads shown")["shown"],
              json::parse(R"([{"kind":"rewarded","slot":"rewardedAd"}])"));
    ask(d, "frames 2");
    EXPECT_EQ(ask(d, "events")["events"], json::array()); // closed without the reward

    ask(d, "ads earn"); // the first slot has loaded again meanwhile
    ask(d, "click Menu.show_ad");
    // One entry again, not two: the earlier read took the first advert off the list.
    EXPECT_EQ(ask(d, "ads shown")["shown"],
              json::parse(R"([{"kind":"rewarded","slot":"rewardedAd"}])"));
    ask(d, "frames 2");
    // With the reward earned, the advert's own event comes first and the 500 Gold after it.
    const json events = ask(d, "events")["events"];
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], json::parse(R"({"kind":"ad","action":"reward_received",
        "ad_type":"rewarded_video","network":"appodeal","placement":"appodeal"})"));
    EXPECT_EQ(events[1], json::parse(R"({"kind":"resource","flow":"source","currency":"Gold",
        "amount":500.0,"item_type":"RewardedVideo","item_id":"Double"})"));

    ask(d, "ads nofill");
    ask(d, "click Menu.show_ad"); // the slots were refilled, so one is shown and both reload
    ask(d, "advance 0.5");
    json fields = ask(d, "state AdMobManager")["fields"];
    // With no fill the rewarded count has climbed to 3, level with try_to_load_rewarded, while the
    // interstitial is still loaded and its count is 0.
    EXPECT_EQ(fields["rewarded_try_count"], 3);
    EXPECT_EQ(fields["try_to_load_rewarded"], 3);
    EXPECT_EQ(fields["inter_try_count"], 0);
    EXPECT_EQ(fields["rewardedAd"], "not_loaded");
    EXPECT_EQ(fields["interstitial"], "loaded");
    EXPECT_EQ(fields["rewarded_unit_id"], "yatzy-studio-4471/7391046285");
    // Filling is switched back on before the click, because that click is what starts the new
    // loads. Their success also returns the count to 0.
    ask(d, "ads fill");
    ask(d, "click Menu.show_ad"); // nothing loaded: both slots load again, and fill
    ask(d, "frames 2");
    fields = ask(d, "state AdMobManager")["fields"];
    EXPECT_EQ(fields["rewardedAd"], "loaded");
    EXPECT_EQ(fields["rewardedAd_2"], "loaded");
    EXPECT_EQ(fields["rewarded_try_count"], 0);
}

TEST(ServiceCommands, APurchaseDeliveredTwiceIsGrantedOnceAndAFailureIsLogged) {
    yatzy::Driver d;
    start(d);
    EXPECT_EQ(ask(d, "state Purchaser")["fields"]["initialized"], true);
    EXPECT_EQ(ask(d, "iap prices")["prices"]["gems_2"], "$1.99");
    EXPECT_EQ(ask(d, "get Purchaser.gems2_text")["text"], "$1.99");
    // Read as a baseline, so the checks below measure the purchase alone, whatever the fresh
    // install and its gift left.
    const int coins = ask(d, "prefs get coins")["value"].get<int>();
    EXPECT_EQ(ask(d, "iap deliver gems_2 t-9")["transaction"], "t-9");
    ask(d, "frames 2");
    // The same product under the same transaction id: the balance must rise by 10000 in total, not
    // 20000.
    ask(d, "iap deliver gems_2 t-9");
    ask(d, "frames 2");
    EXPECT_EQ(ask(d, "prefs get coins")["value"], coins + 10000);

    ask(d, "iap fail gems_1 PaymentDeclined");
    ask(d, "click Menu.open_gold_store");
    ask(d, "advance 0.5");
    // Empties the log, so that the read after the failed purchase holds just its two lines.
    ask(d, "log");
    EXPECT_EQ(ask(d, "click Purchaser.buy_1")["hit"], "Purchaser.buy_1");
    ask(d, "frames 2");
    EXPECT_EQ(ask(d, "log")["lines"],
              json::parse(R"(["Purchase failed: gems_1","PaymentDeclined"])"));
    EXPECT_EQ(ask(d, "prefs get coins")["value"], coins + 10000);
}

TEST(ServiceCommands, PendingPurchasesAreListedUntilConfirmedAndUnknownProductsRefused) {
    yatzy::Driver d;
    start(d);
    // Sent through handle() because ask() would report the refusal as a failure.
    const json unknown = json::parse(d.handle("iap deliver gems_9"));
    EXPECT_FALSE(unknown["ok"].get<bool>());
    EXPECT_NE(unknown["error"].get<std::string>().find("gems_9"), std::string::npos);
    EXPECT_EQ(ask(d, "iap pending")["pending"], json::array());

    ask(d, "iap deliver gems_1 t-1");
    // Read before a frame has run, while the delivery is still waiting to be granted.
    EXPECT_EQ(ask(d, "iap pending")["pending"],
              json::parse(R"([{"product":"gems_1","transaction":"t-1"}])"));
    ask(d, "frames 3"); // granted, committed, then confirmed
    EXPECT_EQ(ask(d, "iap pending")["pending"], json::array());
}

TEST(ServiceCommands, TheLeaderboardsAreSignedInOnTheFirstPressAndPostedOnTheSecond) {
    yatzy::Driver d;
    start(d);
    ask(d, "prefs set user_level 3");
    ask(d, "prefs set exp 250");
    // The failing sign-in comes first, to show that a press without a login logs its two lines.
    ask(d, "games signin fail");
    ask(d, "click PlayGamesServices.ShowLeaderboardsUI");
    ask(d, "frames 1");
    EXPECT_EQ(
        ask(d, "log")["lines"],
        json::parse(R"(["Cannot show Leaderboard, not logged in","Play Games init: False"])"));
    ask(d, "games signin ok");
    ask(d, "click PlayGamesServices.ShowLeaderboardsUI");
    ask(d, "frames 1");
    // The press that signs in posts nothing; the next one does, and its scores are there without
    // another frame.
    EXPECT_EQ(ask(d, "leaderboards")["posted"], json::array());
    ask(d, "click PlayGamesServices.ShowLeaderboardsUI");
    const json posted = ask(d, "leaderboards")["posted"];
    // Stops the test on a wrong size, as indexing a const json array past its end is undefined.
    ASSERT_EQ(posted.size(), 3u);
    // Level 3 and 250 exp arrive as one number, 3000250, with the level in the millions.
    EXPECT_EQ(posted[0]["score"], 3000250);
    EXPECT_EQ(posted[1]["score"], 0);
    EXPECT_EQ(posted[2]["score"], 0);
}

TEST(ServiceCommands, NotificationsListTheThreeChannelsAndTheNineReminders) {
    yatzy::Driver d;
    // The clock is set before the app starts, because the fire times count from it: the first
    // reminder falls one day after 1 March at 18:30, the ninth 28 days after, on 29 March. The
    // shared start() is not used, since the reminders are there as soon as the app has started.
    ask(d, "clock set 2026-03-01T18:30:00.000");
    ask(d, "start");
    const json n = ask(d, "notifications");
    ASSERT_EQ(n["channels"].size(), 3u);
    EXPECT_EQ(n["channels"][1]["id"], "daily.channel");
    ASSERT_EQ(n["scheduled"].size(), 9u);
    EXPECT_EQ(n["scheduled"][0], json::parse(R"({"title":"Yatzy","text":"Tap and get your reward!",
        "channel":"reminder.channel","fire_time":"2026-03-02T18:30:00.000"})"));
    EXPECT_EQ(n["scheduled"][8]["fire_time"], "2026-03-29T18:30:00.000");
}

} // namespace
