// Placing the rows of a scrolling list and following drags.
#include "scenes/scroll_list.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/scroll_bar.h"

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

namespace {
// A fling slows by this factor every second and stops below the floor (canvas units a second).
constexpr float fling_decay_per_second = 0.03f;
constexpr float fling_floor = 30.0f;
} // namespace

void ScrollList::move_by(float dy) {
    const float scale = object().lossy_scale().y;
    const float span = travel() * scale;
    if (span <= 0.0f) {
        return;
    }
    const float value = value_ + dy / span;
    if (bar != nullptr) {
        bar->set_value(value); // tells this list through its listener
    } else {
        scroll_to(value);
    }
}

void ScrollList::on_drag(platform::Vec2 delta) {
    fling_ = 0.0f;
    dragging_ = true;
    frame_drag_ += delta.y;
    move_by(delta.y);
}

void ScrollList::follow_speed() {
    // The speed of the last frames, weighted toward the latest; a pointer held still slows it.
    drag_speed_ = 0.5f * drag_speed_ + 0.5f * frame_drag_ / last_dt_;
    frame_drag_ = 0.0f;
}

void ScrollList::on_drag_end() {
    follow_speed(); // the release's own movement, in the frame it happens
    fling_ = std::abs(drag_speed_) >= fling_floor ? drag_speed_ : 0.0f;
    dragging_ = false;
    drag_speed_ = 0.0f;
}

void ScrollList::on_wheel(float steps) {
    fling_ = 0.0f;
    const float scale = object().lossy_scale().y;
    // A notch up shows earlier rows: the rows move down.
    move_by(-steps * wheel_step * scale);
}

void ScrollList::update(float dt) {
    if (!(dt > 0.0f)) {
        return;
    }
    last_dt_ = dt;
    if (dragging_) {
        follow_speed();
        return;
    }
    if (fling_ == 0.0f) {
        return;
    }
    const float before = value_;
    move_by(fling_ * dt);
    fling_ *= std::pow(fling_decay_per_second, dt);
    if (std::abs(fling_) < fling_floor || value_ == before) {
        fling_ = 0.0f; // slowed down, or came to an end of the list
    }
}

} // namespace yatzy
