// The shared notification logic: channels, the schedule and the display.
#include "platform/backends/simulated/simulated_notifications.h"

#include <algorithm>
#include <utility>

namespace platform {

// Holds the channels, the schedule and the display, and calls on_changed after an operation has
// updated the lists, so an override sees the finished state. A notification is scheduled under a
// new id, then moved to the display by deliver_due or dropped by a cancel.
void SimulatedNotifications::cancel_all_displayed() {
    displayed_.clear();
    on_changed();
}

void SimulatedNotifications::cancel_all_scheduled() {
    scheduled_.clear();
    on_changed();
}

void SimulatedNotifications::register_channel(const NotificationChannel& channel) {
    auto same = std::find_if(channels_.begin(), channels_.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != channels_.end()) {
        *same = channel;
    } else {
        channels_.push_back(channel);
    }
    on_changed();
}

int SimulatedNotifications::schedule(const Notification& notification,
                                     const std::string& channel_id) {
    // The id counter is not reset by a cancel, so ids given out earlier do not come back.
    const int id = next_id_++;
    scheduled_.push_back({.id = id, .notification = notification, .channel_id = channel_id});
    on_changed();
    return id;
}

int SimulatedNotifications::deliver_due(DateTime now) {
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
    // What is left in the old list has been moved from, and it is discarded with waiting.
    scheduled_.swap(waiting);
    // A call that finds nothing due reports no change, so frequent polling does not trigger
    // on_changed.
    if (moved > 0) {
        on_changed();
    }
    return moved;
}

} // namespace platform
