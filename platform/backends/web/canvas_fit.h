// The size of the page's canvas: its CSS size (what pointer positions are measured in) and the
// size of its drawing buffer in device pixels, so the game is sharp on high-density screens.
// A plain function, built in every build so it is tested natively.
#pragma once

namespace platform {

struct CanvasFit {
    int css_width = 1;
    int css_height = 1;
    int pixel_width = 1;
    int pixel_height = 1;

    bool operator==(const CanvasFit&) const = default;
};

// The drawing buffer never exceeds this many pixels on its longer side (a huge window on a
// high-density screen would otherwise cost more than it shows).
inline constexpr int max_canvas_pixels = 4096;

// From the canvas's CSS size and the page's devicePixelRatio (a ratio that is not a positive
// number counts as 1). Every size is at least 1.
CanvasFit fit_canvas(double css_width, double css_height, double device_pixel_ratio);

} // namespace platform
