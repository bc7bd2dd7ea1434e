// A UI image: a coloured rectangle (rounded if asked) or a picture by name, filling its object's
// rectangle, optionally cut by a fill amount. It catches touches only when its flag says so.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <string>

namespace platform {

class Image : public Component {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial };

    Color color{};
    std::string sprite; // a picture by name; empty: a plain shape
    FillMethod fill_method = FillMethod::None;
    float fill_amount = 1.0f;    // 0..1, used when fill_method is not None
    bool raycast_target = false; // catches touches
    float corner_radius = 0.0f;  // in local units; 0 is a sharp rectangle
    float outline_width = 0.0f;
    Color outline_color{0.0f, 0.0f, 0.0f, 0.0f};

    bool catches_touches() const override { return raycast_target; }
};

} // namespace platform
