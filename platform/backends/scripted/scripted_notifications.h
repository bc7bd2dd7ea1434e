// The local notification service of tests and the headless driver: keeps channels, scheduled
// notifications and those on display, and moves due ones to display when a test says so.
// Owned by the backend for its whole life. It reads no clock and shows nothing.
#pragma once

#include "platform/services/notifications.h"

#include <vector>

namespace platform {

class ScriptedNotifications final : public NotificationService {
public:
    void cancel_all_displayed() override { displayed_.clear(); }

    void cancel_all_scheduled() override { scheduled_.clear(); }

    // A channel with an identifier already registered replaces it in place.
    void register_channel(const NotificationChannel& channel) override;
    // Identifiers start at 1 and increase with every notification scheduled.
    int schedule(const Notification& notification, const std::string& channel_id) override;

    std::vector<NotificationChannel> channels() const override { return channels_; }

    std::vector<ScheduledNotification> scheduled() const override { return scheduled_; }

    std::vector<ScheduledNotification> displayed() const override { return displayed_; }

    // Moves every scheduled notification whose fire time is at or before `now` to the display,
    // in the order they were scheduled. Returns how many moved.
    int deliver_due(DateTime now);

private:
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<ScheduledNotification> displayed_;
    int next_id_ = 1;
};

} // namespace platform
