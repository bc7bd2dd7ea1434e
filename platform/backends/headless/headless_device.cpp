// Headless screen size.
#include "platform/backends/headless/headless_device.h"

#include <algorithm>

namespace platform {

void HeadlessDevice::set_screen(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

} // namespace platform
