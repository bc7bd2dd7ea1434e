// The local notification service of tests and the headless driver: keeps channels, scheduled
// notifications and those on display, and moves due ones to display when a test says so.
// Owned by the backend for its whole life. It reads no clock and shows nothing.
#pragma once

#include "platform/backends/simulated/simulated_notifications.h"

namespace platform {

// Moves due notifications to display only through deliver_due.
class ScriptedNotifications final : public SimulatedNotifications {};

} // namespace platform
