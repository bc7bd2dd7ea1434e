// A UI text label: text, colour, size and alignment within its object's rectangle.
// Labels do not catch touches unless their flag says so.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <string>

namespace platform {

class Label : public Component {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    Color color{};
    float font_size = 48.0f; // canvas units, the height of a line
    Align align = Align::Center;
    bool bold = false;
    bool raycast_target = false;

    bool catches_touches() const override { return raycast_target; }
};

} // namespace platform
