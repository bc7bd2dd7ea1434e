// The local notification service with channels.
// Implementations: the scriptable one for tests (scripted_notifications.h) and the sandbox of the
// desktop and browser builds, which keeps what is scheduled and can list it.
#pragma once

#include "platform/time/date_time.h"

#include <string>
#include <vector>

namespace platform {

enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool show_badge = false;
    bool enable_lights = false;
    bool enable_vibration = false;
    bool can_bypass_dnd = false;
};

struct Notification {
    std::string title;
    std::string text;
    std::string small_icon;
    std::string large_icon;
    DateTime fire_time;
};

struct ScheduledNotification {
    int id = 0;
    Notification notification;
    std::string channel_id;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void cancel_all_displayed() = 0;
    virtual void cancel_all_scheduled() = 0;
    virtual void register_channel(const NotificationChannel& channel) = 0;
    // Returns the new notification's identifier.
    virtual int schedule(const Notification& notification, const std::string& channel_id) = 0;

    // Changes made between begin_changes and end_changes may be kept in one write at the end
    // (a service that keeps nothing on disk ignores them). Pairs may nest; the outermost end
    // writes.
    virtual void begin_changes() {}

    virtual void end_changes() {}

    // What the service holds, for tools and tests.
    virtual std::vector<NotificationChannel> channels() const = 0;
    virtual std::vector<ScheduledNotification> scheduled() const = 0;
    virtual std::vector<ScheduledNotification> displayed() const = 0;
};

// A set of changes to a notification service, kept in one write when it goes out of scope.
class NotificationChanges {
public:
    explicit NotificationChanges(NotificationService& service)
        : service_(service) {
        service_.begin_changes();
    }

    ~NotificationChanges() { service_.end_changes(); }

    NotificationChanges(const NotificationChanges&) = delete;
    NotificationChanges& operator=(const NotificationChanges&) = delete;

private:
    NotificationService& service_;
};

} // namespace platform
