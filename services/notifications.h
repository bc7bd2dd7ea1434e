// The reminder controller: each time its scene creates it, clears every notification of the app,
// registers the app's three channels and schedules nine reminders counted from that moment (1 to
// 28 days ahead). The menu scene holds one, so it runs when the app starts and at every return to
// the menu. The first one created registers as `instance` and stays registered while it lives;
// each lives with its scene. It never reads what it scheduled.
#pragma once

#include "platform/core/component.h"

#include <string>

namespace platform {
class FieldTable;
}

namespace yatzy {

class Notifications : public platform::Component {
public:
    static Notifications* instance;
    // Its fields by name and kind (services/notifications_fields.cpp): what tools read and the
    // objects registered.
    static const platform::FieldTable& fields();

    // The reminders' title: the app's display name, which the scene sets from the settings.
    std::string display_name;

    // Creation: registration and the start-up sequence.
    void awake() override;
    void on_destroy() override;

    void CreateNotificationChannel(const std::string& channel_id, const std::string& channel_name);
    void longtime_notif();
    void ScheduleWithChannel(const std::string& head_text, const std::string& message, int day,
                             const std::string& channel_name);
};

} // namespace yatzy
