// The browser's device: the canvas's size in CSS pixels (what pointer positions are measured
// in), web addresses opened in a new tab, and network reachability from the browser's online
// state (navigator.onLine, which follows the online and offline events). Owned by the web backend
// for its life; browser build only.
#pragma once

#include "platform/core/device.h"

#include <string>

namespace platform {

class DebugLog;

class WebDevice final : public Device {
public:
    int screen_width() const override { return width_; }

    int screen_height() const override { return height_; }

    void set_canvas_size(int css_width, int css_height);

    void set_log(DebugLog* log) { log_ = log; }

    // Only http and https addresses; anything else is refused with a log line.
    void open_url(const std::string& url) override;
    Reachability reachability() const override;

private:
    int width_ = 1080;
    int height_ = 1920;
    DebugLog* log_ = nullptr;
};

} // namespace platform
