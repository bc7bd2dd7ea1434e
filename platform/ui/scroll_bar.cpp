// Scroll bar value and dragging.
#include "platform/ui/scroll_bar.h"

#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ScrollBar::set_value(float value) {
    // NaN would pass through clamp and never equal value_; infinities also become 0 here, not the
    // nearer end.
    if (!std::isfinite(value)) {
        value = 0.0f;
    }
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) {
        return;
    }
    // Stored before the callback, so a listener that sets the same value again returns early
    // instead of recursing.
    value_ = value;
    if (on_value_changed) {
        on_value_changed(value_);
    }
}

void ScrollBar::on_drag(Vec2 delta) {
    const Vec2 size = object().size() * Vec2(object().lossy_scale());
    // The handle travels only the part of the track it does not cover: at size 200 and handle_size
    // 0.25, a drag of 30 changes the value by 30 / 150 = 0.2.
    const float free = 1.0f - handle_size;
    switch (direction) {
    case Direction::LeftToRight:
        if (size.x > 0.0f && free > 0.0f) {
            set_value(value_ + delta.x / (size.x * free));
        }
        break;
    case Direction::BottomToTop:
        if (size.y > 0.0f && free > 0.0f) {
            set_value(value_ + delta.y / (size.y * free));
        }
        break;
    case Direction::TopToBottom:
        if (size.y > 0.0f && free > 0.0f) {
            set_value(value_ - delta.y / (size.y * free));
        }
        break;
    }
}

} // namespace platform
