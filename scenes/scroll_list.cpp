// Placing the rows of a scrolling list and following drags.
#include "scenes/scroll_list.h"

#include "platform/scene_object.h"
#include "platform/scroll_bar.h"

#include <algorithm>
#include <cmath>

namespace yatzy {

void ScrollList::add_row(platform::SceneObject& row, float height, float gap) {
    length_ += gap;
    rows_.push_back(Row{&row, length_, height});
    length_ += height;
}

float ScrollList::travel() const {
    return std::max(length_ - window_height, 0.0f);
}

void ScrollList::scroll_to(float value) {
    value_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    const float offset = value_ * travel();
    if (content != nullptr) {
        content->set_local_position({0.0f, window_height * 0.5f + offset, 0.0f});
    }
    for (const Row& r : rows_) {
        platform::Vec3 at = r.object->local_position();
        at.y = -(r.top + r.height * 0.5f);
        r.object->set_local_position(at);
        const bool in_sight = r.top < offset + window_height && r.top + r.height > offset;
        if (r.object->active_self() != in_sight) {
            r.object->set_active(in_sight);
        }
    }
}

void ScrollList::on_drag(platform::Vec2 delta) {
    const float scale = object().lossy_scale().y;
    const float span = travel() * scale;
    if (span <= 0.0f) {
        return;
    }
    const float value = value_ + delta.y / span;
    if (bar != nullptr) {
        bar->set_value(value); // tells this list through its listener
    } else {
        scroll_to(value);
    }
}

} // namespace yatzy
