// Window size, xdg-open and getifaddrs.
#include "platform/backends/desktop/desktop_device.h"

#include "platform/core/debug_log.h"

#include <algorithm>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

void DesktopDevice::set_window_size(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void DesktopDevice::open_url(const std::string& url) {
    auto log = [this](const std::string& line) {
        if (log_ != nullptr) {
            log_->line(line);
        }
    };
    // Only web addresses; anything else (a file, a command) is refused.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        log("open_url: not a web address: " + url);
        return;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log("open_url: cannot start xdg-open for " + url);
        return;
    }
    // xdg-open hands the address to the browser and returns; it is reaped off the main thread
    // so the game never waits for it.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

bool any_network_interface_up() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool up = false;
    for (ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        if (i->ifa_addr == nullptr) {
            continue;
        }
        const int family = i->ifa_addr->sa_family;
        const unsigned flags = i->ifa_flags;
        if ((family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 &&
            (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0) {
            up = true;
            break;
        }
    }
    freeifaddrs(list);
    return up;
}

Reachability DesktopDevice::reachability() const {
    // Asked at most once a second; the answer cannot change faster than a person notices.
    const auto now = std::chrono::steady_clock::now();
    if (!has_checked_ || now - checked_ > std::chrono::seconds(1)) {
        cached_ = any_network_interface_up() ? Reachability::ViaLocalAreaNetwork
                                             : Reachability::NotReachable;
        checked_ = now;
        has_checked_ = true;
    }
    return cached_;
}

} // namespace platform
