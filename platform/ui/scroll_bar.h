// A UI scroll bar: a value from 0 to 1 and a handle that shows it. Dragging along the bar moves
// the value; setting it notifies the listener (a scroll view moves its content).
#pragma once

#include "platform/core/component.h"
#include "platform/core/drag_handler.h"

#include <functional>

namespace platform {

class ScrollBar : public Component, public DragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float handle_size = 0.2f; // part of the bar that the handle covers, 0..1
    Color track_color{0.0f, 0.0f, 0.0f, 0.25f};
    Color handle_color{1.0f, 1.0f, 1.0f, 0.9f};

    float value() const { return value_; }

    // Clamps to 0..1 (a value that is not a number reads as 0) and notifies on change.
    void set_value(float value);
    std::function<void(float)> on_value_changed;

    void on_drag(Vec2 delta) override;

private:
    float value_ = 0.0f;
};

} // namespace platform
