// The local notification service of the desktop and browser builds: keeps the channels, the
// scheduled notifications and those on display in <data folder>/notifications.json, so they
// survive a restart and can be listed (describe_notifications). Owned by the backend for the run.
// Nothing pops up on the screen: a notification whose time has come moves to the display list
// only when the backend calls deliver_due().
#pragma once

#include "platform/backends/sandbox/sandbox_service.h"
#include "platform/backends/simulated/simulated_notifications.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class SandboxJsonFile;

class SandboxNotifications final : public SimulatedNotifications, public SandboxService {
public:
    // An empty `data_dir` keeps everything in memory only. A kept file that cannot be read is
    // moved aside with one log line, and the service starts empty. Identifiers of notifications
    // keep increasing across restarts.
    explicit SandboxNotifications(const std::string& data_dir);
    ~SandboxNotifications() override;

    // Inside a set of changes the file is written once, when the outermost set ends.
    void begin_changes() override { ++changes_open_; }

    void end_changes() override;

private:
    // Every change is written to the file (once a set of changes has ended).
    void on_changed() override { save(); }

    void save();

    std::unique_ptr<SandboxJsonFile> file_;
    std::string last_save_error_;
    int changes_open_ = 0;
    bool unsaved_ = false;
};

// What the notification service keeps in `data_dir`, as text for a person: the channels, then the
// scheduled notifications in fire-time order with their time, channel, title and text. Reads only;
// a missing or unreadable file is said so in the text.
std::string describe_notifications(const std::string& data_dir);

} // namespace platform
