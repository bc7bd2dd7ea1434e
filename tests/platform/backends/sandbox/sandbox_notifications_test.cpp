// The notification sandbox: what is registered and scheduled survives a restart and can be listed.
#include "platform/backends/sandbox/sandbox_notifications.h"
#include "platform/core/debug_log.h"
#include "platform/sandbox_test_folder.h"

#include "support/headless_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace platform;

// The argument shifts the day of the month, counted from the 5th: 1 gives the 6th and 3 gives the
// 8th, both at 18:30. A larger argument therefore means a later reminder.
Notification reminder(int day) {
    return {.title = "Yatzy",
            .text = "Tap and get your reward!",
            .small_icon = "small_icon",
            .large_icon = "large_icon",
            .fire_time = DateTime::from_parts(2026, 1, 5 + day, 18, 30)};
}

TEST(SandboxNotifications, ChannelsAndScheduleSurviveARestart) {
    test::TestFolder folder;
    {
        // The inner block ends this service before the next one is built on the same folder, so
        // what the second one knows must come from the file.
        SandboxNotifications n(folder.str());
        n.register_channel(
            {.id = "reminder.channel", .name = "Reminder", .description = "Reminder"});
        n.register_channel({.id = "daily.channel", .name = "Daily", .description = "Daily"});
        // Registering a known id again replaces the channel in its place: there are still two
        // channels, and the second has the new name.
        n.register_channel(
            {.id = "daily.channel", .name = "Daily Reward Reminder", .description = "D"});
        // Identifiers follow the order of the calls and not the fire times: the later reminder
        // gets 1, the earlier one 2.
        EXPECT_EQ(n.schedule(reminder(3), "reminder.channel"), 1);
        EXPECT_EQ(n.schedule(reminder(1), "reminder.channel"), 2);
    }
    SandboxNotifications n(folder.str());
    ASSERT_EQ(n.channels().size(), 2u);
    EXPECT_EQ(n.channels()[1].name, "Daily Reward Reminder");
    // The importance was not given at registration, so this checks that the default survives the
    // file too.
    EXPECT_EQ(n.channels()[0].importance, Importance::Default);
    ASSERT_EQ(n.scheduled().size(), 2u);
    // scheduled() keeps the order of the calls, so the reminder for the 8th comes before the one
    // for the 6th.
    EXPECT_EQ(n.scheduled()[0].notification.fire_time, reminder(3).fire_time);
    EXPECT_EQ(n.scheduled()[0].notification.large_icon, "large_icon");
    EXPECT_EQ(n.schedule(reminder(5), "reminder.channel"), 3); // identifiers go on

    // The time is the start of the 7th. The reminder for the 6th is due, those for the 8th and the
    // 10th are not, hence one delivery.
    EXPECT_EQ(n.deliver_due(DateTime::from_parts(2026, 1, 7)), 1);
    // Removes the two that still wait. The delivered one is on the displayed list and must stay
    // there.
    n.cancel_all_scheduled();
    SandboxNotifications after(folder.str());
    EXPECT_TRUE(after.scheduled().empty());
    EXPECT_EQ(after.displayed().size(), 1u);
    after.cancel_all_displayed();
    // A fresh service reads the folder again, which proves that the cancellation was written and
    // not just done in memory.
    EXPECT_TRUE(SandboxNotifications(folder.str()).displayed().empty());
}

TEST(SandboxNotifications, ASetOfChangesIsWrittenOnceWhenTheOutermostSetEnds) {
    test::TestFolder folder;
    SandboxNotifications n(folder.str());
    n.schedule(reminder(1), "reminder.channel");
    {
        // While this object lives, changes are kept in memory. Its end, at the closing brace, is
        // what writes them.
        const NotificationChanges outer(n);
        n.cancel_all_scheduled();
        {
            // The nested set ends first, and its end must not write, because the outer one is
            // still open.
            const NotificationChanges inner(n);
            n.schedule(reminder(2), "reminder.channel");
        }
        n.schedule(reminder(3), "reminder.channel");
        // Nothing of the set is on disk yet: the file still holds the one reminder before it.
        ASSERT_EQ(SandboxNotifications(folder.str()).scheduled().size(), 1u);
        // The size alone would not tell: had the inner set written at its end, the file would hold
        // one reminder as well, but with the identifier 2.
        EXPECT_EQ(SandboxNotifications(folder.str()).scheduled()[0].id, 1);
    }
    const std::vector<ScheduledNotification> kept = SandboxNotifications(folder.str()).scheduled();
    ASSERT_EQ(kept.size(), 2u);
    // Cancelling does not start the numbering again: 1 was used before the set, so the two made
    // within it are 2 and 3.
    EXPECT_EQ(kept[0].id, 2);
    EXPECT_EQ(kept[1].id, 3);
}

TEST(SandboxNotifications, ListingShowsTheScheduleInFireTimeOrder) {
    test::TestFolder folder;
    EXPECT_NE(describe_notifications(folder.str()).find("No notifications"), std::string::npos);
    {
        SandboxNotifications n(folder.str());
        n.register_channel({.id = "reminder.channel", .name = "Reminder", .description = "R"});
        // The later reminder is scheduled first on purpose, so a listing in the order of the calls
        // would fail the comparison at the end.
        n.schedule(reminder(2), "reminder.channel");
        n.schedule(reminder(1), "reminder.channel");
    }
    const std::string text = describe_notifications(folder.str());
    // The channel was registered without an importance; the default is listed as the number 3.
    EXPECT_NE(text.find("Channels (1):\n  reminder.channel  \"Reminder\"  importance 3\n"),
              std::string::npos)
        << text;
    const auto first = text.find("2026-01-06T18:30:00.000  reminder.channel  \"Yatzy\"  Tap and");
    const auto second = text.find("2026-01-07T18:30:00.000");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_LT(first, second);
}

using SandboxNotificationsOnEngine = test::HeadlessTest;

TEST_F(SandboxNotificationsOnEngine, UnreadableFileIsSetAsideWithOneLogLine) {
    test::TestFolder folder;
    // This parses as JSON, but the channel's id is a number where text is needed, so the fault
    // shows only when the content is read.
    folder.write("notifications.json",
                 R"({"next_id": 1, "channels": [{"id": 3}], "scheduled": []})");
    // The listing reports the bad data itself, and the service built next must still find the file
    // and report it as well.
    EXPECT_NE(describe_notifications(folder.str()).find("unexpected data"), std::string::npos);

    SandboxNotifications n(folder.str());
    EXPECT_TRUE(n.channels().empty());
    // The file was read in the constructor, before there was an engine to log to. The message has
    // to wait until the service is attached.
    n.attach(engine());
    const std::vector<std::string> lines = engine().log().take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("notifications.json"), std::string::npos) << lines[0];
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "notifications.json.unreadable"));
    // With the bad file moved away, the service starts empty and can write under the old name
    // again.
    n.schedule(reminder(1), "reminder.channel");
    EXPECT_EQ(SandboxNotifications(folder.str()).scheduled().size(), 1u);
}

} // namespace
