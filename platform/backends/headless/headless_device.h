// The device of the headless backend: a screen of a chosen size, a network switch, and a record
// of the web addresses opened. Nothing is shown and nothing leaves the process.
#pragma once

#include "platform/core/device.h"

#include <string>
#include <vector>

namespace platform {

class HeadlessDevice final : public Device {
public:
    int screen_width() const override { return width_; }

    int screen_height() const override { return height_; }

    void set_screen(int width, int height);

    void open_url(const std::string& url) override { opened_.push_back(url); }

    const std::vector<std::string>& opened_urls() const { return opened_; }

    Reachability reachability() const override { return reachability_; }

    void set_network(bool on) {
        reachability_ = on ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
    }

private:
    int width_ = 1080;
    int height_ = 1920;
    Reachability reachability_ = Reachability::ViaLocalAreaNetwork;
    std::vector<std::string> opened_;
};

} // namespace platform
