// The reminder controller of the menu: every creation clears what the app had on display and
// scheduled, registers the three channels and schedules nine reminders counted from that moment.
#include "platform/time/date_time.h"

#include "progress/app_fixture.h"
#include "scenes/settings.h"

#include <gmock/gmock.h>

namespace {

using platform::DateTime;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Reminders : public test::AppTest {
protected:
    // Gives the times in the order the backend holds the reminders, so the comparisons below check
    // order as well as values.
    std::vector<std::string> fire_times() {
        std::vector<std::string> out;
        for (const auto& s : backend_.notifications().scheduled()) {
            out.push_back(s.notification.fire_time.to_string());
        }
        return out;
    }
};

TEST_F(Reminders, AStartAtHalfPastSixSchedulesNineAtThatTimeOfTheirDays) {
    // The clock is set before the menu starts because the reminders are counted from the moment
    // the controller is created.
    backend_.clock().set(DateTime::from_parts(2026, 3, 1, 18, 30, 0, 0));
    gift_given_today();
    start_menu();
    // The offsets from 1 March are 1, 2, 3, 5, 7, 10, 14, 21 and 28 days, each keeping the 18:30
    // of the start.
    EXPECT_THAT(fire_times(), ElementsAre("2026-03-02T18:30:00.000", "2026-03-03T18:30:00.000",
                                          "2026-03-04T18:30:00.000", "2026-03-06T18:30:00.000",
                                          "2026-03-08T18:30:00.000", "2026-03-11T18:30:00.000",
                                          "2026-03-15T18:30:00.000", "2026-03-22T18:30:00.000",
                                          "2026-03-29T18:30:00.000"));
    const std::string title =
        yatzy::load_settings(yatzy::built_assets_dir() + "/settings.json").display_name;
    // Without this check, a missing display name would let empty titles pass the comparison below.
    ASSERT_FALSE(title.empty());
    for (const auto& s : backend_.notifications().scheduled()) {
        EXPECT_EQ(s.channel_id, "reminder.channel");
        EXPECT_EQ(s.notification.title, title);
        EXPECT_EQ(s.notification.text, "Tap and get your reward!");
        EXPECT_EQ(s.notification.small_icon, "small_icon");
        EXPECT_EQ(s.notification.large_icon, "large_icon");
    }
    EXPECT_EQ(stored("SessionCount"), 1);
    EXPECT_EQ(stored("longtime_notif"), 0);
}

TEST_F(Reminders, TheThreeChannelsAreRegisteredWithTheDefaultImportance) {
    start_menu();
    std::vector<std::string> ids;
    for (const auto& c : backend_.notifications().channels()) {
        ids.push_back(c.id + " / " + c.name + " / " + c.description);
        EXPECT_EQ(c.importance, platform::Importance::Default);
        // Pins the enum's number too, so reordering its values fails here even though the named
        // comparison above would still hold.
        EXPECT_EQ(static_cast<int>(c.importance), 3);
    }
    EXPECT_THAT(ids, ElementsAre("reminder.channel / Reminder / Reminder",
                                 "daily.channel / Daily Reward Reminder / Daily Reward Reminder",
                                 "hourly.channel / Hourly Reward Reminder / Hourly Reward "
                                 "Reminder"));
}

TEST_F(Reminders, TheNextStartReplacesTheSeriesAndClearsWhatWasShown) {
    backend_.clock().set(DateTime::from_parts(2026, 3, 1, 18, 30, 0, 0));
    gift_given_today();
    start_menu();
    // A day later the first reminder is on display; the player comes back an hour after that.
    backend_.clock().set(DateTime::from_parts(2026, 3, 2, 19, 30, 0, 0));
    // At 19:30 on 2 March only the reminder for 18:30 that day is due; the next one waits until 3
    // March, so exactly one is delivered and eight stay scheduled.
    ASSERT_EQ(backend_.notifications().deliver_due(backend_.clock().now()), 1);
    ASSERT_EQ(backend_.notifications().displayed().size(), 1u);
    // Loading the menu again stands for the player's return and runs the controller's start-up a
    // second time.
    engine().load_scene_now("menu");
    EXPECT_THAT(backend_.notifications().displayed(), IsEmpty());
    const auto times = fire_times();
    // Nine, not seventeen: the eight reminders left from the first start must be gone before the
    // new series is added.
    ASSERT_EQ(times.size(), 9u);
    // Counted from the return on 2 March at 19:30, one day gives 3 March and 28 days give 30
    // March, both at the new time of day.
    EXPECT_EQ(times.front(), "2026-03-03T19:30:00.000");
    EXPECT_EQ(times.back(), "2026-03-30T19:30:00.000");
    // Registering the same channels on a second start must not add duplicates.
    EXPECT_EQ(backend_.notifications().channels().size(), 3u);
    EXPECT_EQ(stored("SessionCount"), 2);
}

} // namespace
