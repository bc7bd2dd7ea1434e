// The reminder controller: the start-up sequence, the channels and the series of nine reminders.
#include "services/notifications.h"

#include "platform/core/engine.h"
#include "platform/services/notifications.h"
#include "platform/store/preference_store.h"
#include "platform/time/clock.h"

#include "base/stored_keys.h"
#include "base/stored_math.h"

#include <array>

namespace yatzy {

// Rebuilds the whole reminder schedule each time a controller awakes, instead of adjusting what is
// already there. Old notifications are cancelled, channels registered, the session counted and the
// new series scheduled, in that order and within one batch of changes. Only the first live
// controller is registered, but every one runs the sequence.
Notifications* Notifications::instance = nullptr;

namespace {
// Used both to register the channel and to schedule on it, so the two cannot drift apart.
constexpr const char* reminder_channel = "reminder.channel";
constexpr const char* reminder_text = "Tap and get your reward!";
constexpr std::array<int, 9> reminder_days = {1, 2, 3, 5, 7, 10, 14, 21, 28};
} // namespace

void Notifications::awake() {
    if (instance == nullptr) {
        instance = this;
    }
    platform::Engine& e = engine();
    platform::NotificationService& service = e.notifications();
    // The start-up sequence is one change to the kept reminders: one write, not one a call.
    const platform::NotificationChanges changes(service);
    service.cancel_all_displayed();
    // Must precede longtime_notif(), or it would wipe the new series; without it, each visit would
    // add nine more reminders.
    service.cancel_all_scheduled();
    CreateNotificationChannel(reminder_channel, "Reminder");
    CreateNotificationChannel("daily.channel", "Daily Reward Reminder");
    CreateNotificationChannel("hourly.channel", "Hourly Reward Reminder");
    platform::PreferenceStore& prefs = e.prefs();
    prefs.set_int(keys::session_count, stored_math::add(prefs.get_int(keys::session_count, 0), 1));
    longtime_notif();
}

void Notifications::on_destroy() {
    // A controller that never registered leaves the pointer alone.
    if (instance == this) {
        instance = nullptr;
    }
}

void Notifications::CreateNotificationChannel(const std::string& channel_id,
                                              const std::string& channel_name) {
    platform::NotificationChannel channel;
    channel.id = channel_id;
    channel.name = channel_name;
    channel.description = channel_name;
    channel.importance = platform::Importance::Default;
    engine().notifications().register_channel(channel);
}

void Notifications::longtime_notif() {
    engine().prefs().set_int(keys::longtime_notif, 0);
    for (const int day : reminder_days) {
        ScheduleWithChannel(display_name, reminder_text, day, reminder_channel);
    }
}

// channel_name receives the channel's id, "reminder.channel", not the displayed name "Reminder".
void Notifications::ScheduleWithChannel(const std::string& head_text, const std::string& message,
                                        int day, const std::string& channel_name) {
    platform::Notification n;
    n.title = head_text;
    n.text = message;
    n.small_icon = "small_icon";
    n.large_icon = "large_icon";
    // Each reminder is offset from the current time, not from the previous one: day 3 fires three
    // days from now.
    n.fire_time = engine().clock().now().add_days(static_cast<double>(day));
    engine().notifications().schedule(n, channel_name);
}

} // namespace yatzy
