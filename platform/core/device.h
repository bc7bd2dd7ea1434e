// The device: screen size, frame rate, quitting, web addresses and network reachability.
// Each backend provides one; the headless one is scriptable.
#pragma once

#include <string>

namespace platform {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

class Device {
public:
    virtual ~Device() = default;

    virtual int screen_width() const = 0;  // pixels
    virtual int screen_height() const = 0; // pixels

    virtual void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }

    int target_frame_rate() const { return target_frame_rate_; }

    // Asks the app to close; the backend ends the loop after the current frame.
    virtual void quit() { quit_requested_ = true; }

    bool quit_requested() const { return quit_requested_; }

    // Opens a web address in the system's browser (never through a shell).
    virtual void open_url(const std::string& url) = 0;
    virtual Reachability reachability() const = 0;

private:
    int target_frame_rate_ = 60;
    bool quit_requested_ = false;
};

} // namespace platform
