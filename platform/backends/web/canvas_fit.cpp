// CSS pixels to device pixels.
#include "platform/backends/web/canvas_fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

int at_least_one(double v) {
    if (!(v >= 1.0)) { // also NaN
        return 1;
    }
    // The cap comes before rounding, so an infinite or huge size still fits an int.
    return static_cast<int>(std::lround(std::min(v, 1e6)));
}

} // namespace

CanvasFit fit_canvas(double css_width, double css_height, double device_pixel_ratio) {
    CanvasFit fit;
    fit.css_width = at_least_one(css_width);
    fit.css_height = at_least_one(css_height);
    double ratio =
        device_pixel_ratio > 0.0 && std::isfinite(device_pixel_ratio) ? device_pixel_ratio : 1.0;
    const double longer = std::max(fit.css_width, fit.css_height) * ratio;
    // Lowering the ratio rather than one side keeps the proportions: 3000 x 1500 at ratio 2 would
    // be 6000 long, so the ratio drops to about 1.365 and the buffer becomes 4096 x 2048.
    if (longer > max_canvas_pixels) {
        ratio *= max_canvas_pixels / longer;
    }
    fit.pixel_width = std::min(at_least_one(fit.css_width * ratio), max_canvas_pixels);
    fit.pixel_height = std::min(at_least_one(fit.css_height * ratio), max_canvas_pixels);
    return fit;
}

} // namespace platform
