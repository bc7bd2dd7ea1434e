// The scriptable notification service: channels, the schedule and the display.
#include "platform/backends/scripted/scripted_notifications.h"

#include <algorithm>

namespace platform {

// Keeps channels, scheduled notifications and displayed ones in plain lists. A notification enters
// the schedule with a new id and moves to the display when deliver_due is called with a time that
// has reached its fire time.
void ScriptedNotifications::register_channel(const NotificationChannel& channel) {
    auto same = std::find_if(channels_.begin(), channels_.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != channels_.end()) {
        *same = channel;
    } else {
        channels_.push_back(channel);
    }
}

int ScriptedNotifications::schedule(const Notification& notification,
                                    const std::string& channel_id) {
    const int id = next_id_++;
    scheduled_.push_back({.id = id, .notification = notification, .channel_id = channel_id});
    return id;
}

// Splits the schedule in one pass that keeps its order. With fire times 10, 30 and 20 and now at
// 20, 10 and 20 go to the display, 30 stays and the result is 2.
int ScriptedNotifications::deliver_due(DateTime now) {
    int moved = 0;
    std::vector<ScheduledNotification> waiting;
    for (ScheduledNotification& n : scheduled_) {
        if (n.notification.fire_time <= now) {
            displayed_.push_back(std::move(n));
            ++moved;
        } else {
            waiting.push_back(std::move(n));
        }
    }
    scheduled_.swap(waiting);
    return moved;
}

} // namespace platform
