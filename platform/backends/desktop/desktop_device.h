// The desktop's device: the window's size, quitting, web addresses opened with xdg-open
// (started directly, never through a shell) and network reachability from the interfaces that
// are up. Owned by the desktop backend for its life.
#pragma once

#include "platform/core/device.h"

#include <chrono>
#include <string>

namespace platform {

class DebugLog;

class DesktopDevice final : public Device {
public:
    int screen_width() const override { return width_; }

    int screen_height() const override { return height_; }

    // The window's size in screen coordinates (what pointer positions are measured in).
    void set_window_size(int width, int height);

    void set_log(DebugLog* log) { log_ = log; }

    void open_url(const std::string& url) override;
    Reachability reachability() const override;

private:
    int width_ = 1080;
    int height_ = 1920;
    DebugLog* log_ = nullptr;
    mutable Reachability cached_ = Reachability::NotReachable;
    mutable std::chrono::steady_clock::time_point checked_{};
    mutable bool has_checked_ = false;
};

// Whether the machine has a network: any interface other than loopback that is up and running
// with an address.
bool any_network_interface_up();

} // namespace platform
