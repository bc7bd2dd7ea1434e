// Canvas size, new tabs and the online state.
#include "platform/backends/web/web_device.h"

#include "platform/backends/web/web_page.h"
#include "platform/core/debug_log.h"

#include <algorithm>

namespace platform {

// Keeps a canvas size of at least one CSS pixel each way, passes web addresses on to the page, and
// turns its online flag into a reachability value.
void WebDevice::set_canvas_size(int css_width, int css_height) {
    width_ = std::max(css_width, 1);
    height_ = std::max(css_height, 1);
}

void WebDevice::open_url(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        if (log_ != nullptr) {
            log_->line("open_url: not a web address: " + url);
        }
        return;
    }
    web_page::open_in_new_tab(url);
}

Reachability WebDevice::reachability() const {
    return web_page::online() ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

} // namespace platform
