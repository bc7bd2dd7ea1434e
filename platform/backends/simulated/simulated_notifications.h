// The local notification logic that the on-screen sandbox and the scripted service share: the
// channels, the scheduled notifications and those on display, and the move of due ones to the
// display when the backend (or a test) says so. It reads no clock and shows nothing; a family
// that keeps the lists somewhere hears of every change.
#pragma once

#include "platform/services/notifications.h"

#include <string>
#include <vector>

namespace platform {

class SimulatedNotifications : public NotificationService {
public:
    void cancel_all_displayed() override;
    void cancel_all_scheduled() override;
    // A channel with an identifier already registered replaces it in place.
    void register_channel(const NotificationChannel& channel) override;
    // Identifiers start at 1 (or where the kept lists left off) and increase with every one.
    int schedule(const Notification& notification, const std::string& channel_id) override;

    std::vector<NotificationChannel> channels() const override { return channels_; }

    std::vector<ScheduledNotification> scheduled() const override { return scheduled_; }

    std::vector<ScheduledNotification> displayed() const override { return displayed_; }

    // Moves every scheduled notification whose fire time is at or before `now` to the display,
    // in the order they were scheduled. Returns how many moved.
    int deliver_due(DateTime now);

protected:
    // The lists changed.
    virtual void on_changed() {}

    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<ScheduledNotification> displayed_;
    int next_id_ = 1;
};

} // namespace platform
