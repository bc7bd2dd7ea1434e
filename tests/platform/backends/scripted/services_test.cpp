// The scriptable game services, the notification service and the recording analytics service.
#include "platform/backends/scripted/recording_analytics.h"
#include "platform/backends/scripted/scripted_game_services.h"
#include "platform/backends/scripted/scripted_notifications.h"
#include "platform/core/event_queue.h"
#include "platform/time/date_time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Exercises three services that run without an engine, each by making calls and then reading back
// what was recorded. The game services put their callbacks on an EventQueue, so nothing completes
// until the test drains it. The notification service has no clock of its own here: time passes
// when deliver_due() is given a moment. The analytics service keeps its events in memory up to a
// limit. take() and take_posted() hand over what was recorded and empty it, so a second call finds
// nothing.
TEST(ScriptedGameServices, SignInCompletesAtTheNextFrameWithTheScriptedResult) {
    EventQueue queue;
    ScriptedGameServices games(queue);
    std::vector<bool> results;
    // Results are appended, so a callback that ran twice would show up as an extra entry.
    auto record = [&](bool ok) { results.push_back(ok); };

    games.set_next_sign_in(false);
    games.sign_in(record);
    queue.drain();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(games.is_signed_in());

    games.sign_in(record); // the scripted result was for one sign-in only
    // The signed-in state changes together with the callback in drain(), not when sign_in() is
    // called.
    EXPECT_FALSE(games.is_signed_in());
    queue.drain();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(games.is_signed_in());
    // The failed attempt counts as well.
    EXPECT_EQ(games.sign_in_calls(), 2);
}

TEST(ScriptedGameServices, ReportedScoresAreRecordedInOrderAndSucceed) {
    EventQueue queue;
    ScriptedGameServices games(queue);
    games.activate(true);
    int successes = 0;
    // There is no sign-in before this, and the report still succeeds, unlike in the sandbox
    // service.
    games.report_score(3000250, "best", [&](bool ok) { successes += ok ? 1 : 0; });
    // A report without a callback is allowed and is still recorded, and a score of 0 is a score
    // like any other.
    games.report_score(0, "addicted", nullptr);
    games.show_leaderboards_ui();
    // Callbacks wait for the queue, so no success can be counted before drain().
    EXPECT_EQ(successes, 0);
    queue.drain();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(games.take_posted(), (std::vector<PostedScore>{{"best", 3000250}, {"addicted", 0}}));
    EXPECT_TRUE(games.take_posted().empty());
    EXPECT_EQ(games.leaderboard_ui_shows(), 1);
    EXPECT_EQ(games.activate_calls(), 1);
    // The argument of activate() is what switches the debug log on.
    EXPECT_TRUE(games.debug_log_enabled());
}

TEST(ScriptedNotifications, ChannelsAreReplacedByIdAndScheduleGetsIncreasingIds) {
    ScriptedNotifications service;
    service.register_channel({.id = "reminder.channel", .name = "Old", .description = "Old"});
    service.register_channel({.id = "daily.channel", .name = "Daily", .description = "Daily"});
    // The same id replaces the earlier entry in its place: there are still two channels, and the
    // first one now has the new name.
    service.register_channel(
        {.id = "reminder.channel", .name = "Reminder", .description = "Reminder"});
    const auto channels = service.channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].id, "reminder.channel");
    EXPECT_EQ(channels[0].name, "Reminder");

    Notification n;
    n.title = "Yatzy";
    // The same notification scheduled twice is two entries with two ids; nothing is merged.
    const int a = service.schedule(n, "reminder.channel");
    const int b = service.schedule(n, "reminder.channel");
    EXPECT_LT(a, b);
    // Cancelling empties the list but does not restart the numbering, so an old id cannot come to
    // mean a newer notification.
    service.cancel_all_scheduled();
    EXPECT_GT(service.schedule(n, "reminder.channel"), b); // ids are never reused
}

TEST(ScriptedNotifications, DueNotificationsMoveToDisplayAndCancellingClearsEach) {
    ScriptedNotifications service;
    const DateTime start = DateTime::from_parts(2026, 1, 5, 18, 30);
    // Scheduled out of order on purpose of the check: the last day comes first, so delivery has to
    // go by fire time and not by position. The text carries the day to tell them apart.
    for (int day : {3, 1, 2}) {
        Notification n;
        n.text = std::to_string(day);
        n.fire_time = start.add_days(day);
        service.schedule(n, "reminder.channel");
    }
    // Two days on, days 1 and 2 are due and day 3 is not. A fire time equal to the given moment
    // counts as due, and the return value is the number moved.
    EXPECT_EQ(service.deliver_due(start.add_days(2)), 2);
    ASSERT_EQ(service.displayed().size(), 2u);
    EXPECT_EQ(service.displayed()[0].notification.text, "1");
    ASSERT_EQ(service.scheduled().size(), 1u);
    EXPECT_EQ(service.scheduled()[0].notification.text, "3");

    // Each cancel call clears its own list only: the notification for day 3 is still scheduled
    // after this.
    service.cancel_all_displayed();
    EXPECT_TRUE(service.displayed().empty());
    EXPECT_EQ(service.scheduled().size(), 1u);
    service.cancel_all_scheduled();
    EXPECT_TRUE(service.scheduled().empty());
}

TEST(RecordingAnalytics, ConvenienceFormsRecordOneEventEach) {
    RecordingAnalytics analytics;
    analytics.initialize();
    analytics.design("GameType:Singleplayer");
    analytics.design("RollButton:7True", 1.0f);
    analytics.progression(ProgressionStatus::Complete, "UserLevel_1", "Coins900", "Level_Progress",
                          0);
    // Empty names are left out and not kept as empty strings, so this event has one name; without
    // a score argument it has no score either.
    analytics.progression(ProgressionStatus::Start, "UserLevel_1", "", "");
    analytics.resource(ResourceFlow::Sink, "Gold", 100.0f, "Betting", "NewGame");
    analytics.ad(AdAction::RewardReceived, AdType::RewardedVideo, "appodeal", "appodeal");

    const auto events = analytics.take();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, AnalyticsEvent::Kind::Design);
    // A design event sent without a value has none, which differs from a value of 0.
    EXPECT_FALSE(events[0].value.has_value());
    EXPECT_EQ(events[1].value, 1.0f);
    EXPECT_EQ(events[2].kind, AnalyticsEvent::Kind::Progression);
    EXPECT_EQ(events[2].names,
              (std::vector<std::string>{"UserLevel_1", "Coins900", "Level_Progress"}));
    EXPECT_EQ(events[2].score, 0); // a score of 0 is present, not absent
    EXPECT_EQ(events[3].names, (std::vector<std::string>{"UserLevel_1"}));
    EXPECT_FALSE(events[3].score.has_value());
    EXPECT_EQ(events[4].flow, ResourceFlow::Sink);
    EXPECT_EQ(events[4].item_id, "NewGame");
    EXPECT_EQ(events[5].ad_type, AdType::RewardedVideo);
    EXPECT_TRUE(analytics.take().empty());
    EXPECT_EQ(analytics.initialize_calls(), 1);
}

TEST(RecordingAnalytics, ARunNobodyAsksKeepsOnlyTheNewestEvents) {
    RecordingAnalytics analytics;
    // With 1000 more events than the limit, numbers 0 to 999 are dropped, so the oldest one left
    // is 1000 and the newest is sent - 1.
    const std::size_t sent = RecordingAnalytics::kept + 1000;
    for (std::size_t i = 0; i < sent; ++i) {
        analytics.design("RollButton:" + std::to_string(i));
    }
    EXPECT_EQ(analytics.size(), RecordingAnalytics::kept);
    EXPECT_EQ(analytics.dropped(), 1000u);
    const auto events = analytics.take();
    ASSERT_EQ(events.size(), RecordingAnalytics::kept);
    EXPECT_EQ(events.front().name, "RollButton:1000");
    EXPECT_EQ(events.back().name, "RollButton:" + std::to_string(sent - 1));
}

TEST(RecordingAnalytics, EnumerationNamesAreLowerCase) {
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
    // addresses.
    EXPECT_STREQ(to_string(ProgressionStatus::Start), "start");
    EXPECT_STREQ(to_string(ProgressionStatus::Complete), "complete");
    EXPECT_STREQ(to_string(ProgressionStatus::Fail), "fail");
    EXPECT_STREQ(to_string(ResourceFlow::Source), "source");
    EXPECT_STREQ(to_string(ResourceFlow::Sink), "sink");
    // The names are std::string here, so EXPECT_EQ in the loop compares text. Names of two words
    // get an underscore, as in "failed_show".
    const std::vector<std::pair<AdAction, std::string>> actions{
        {AdAction::Clicked, "clicked"},        {AdAction::Show, "show"},
        {AdAction::FailedShow, "failed_show"}, {AdAction::RewardReceived, "reward_received"},
        {AdAction::Request, "request"},        {AdAction::Loaded, "loaded"}};
    for (const auto& [action, name] : actions) {
        EXPECT_EQ(to_string(action), name);
    }
    const std::vector<std::pair<AdType, std::string>> types{
        {AdType::Video, "video"},          {AdType::RewardedVideo, "rewarded_video"},
        {AdType::Playable, "playable"},    {AdType::Interstitial, "interstitial"},
        {AdType::OfferWall, "offer_wall"}, {AdType::Banner, "banner"}};
    for (const auto& [type, name] : types) {
        EXPECT_EQ(to_string(type), name);
    }
}

} // namespace
