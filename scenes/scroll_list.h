// A vertical list that scrolls inside a fixed window: its rows move with a scroll bar's value
// (0 shows the top, 1 the end), with a drag anywhere on the window or a row (a quick one flings
// it on after the release, slowing down) and with the mouse wheel over it. Rows wholly
// outside the window are hidden; the scene covers the window's edges so that rows half inside
// look cut. A component on the window's object, owned by its scene; it draws nothing itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/drag_handler.h"

#include <vector>

namespace platform {
class ScrollBar;
class SceneObject;
} // namespace platform

namespace yatzy {

class ScrollList : public platform::Component, public platform::DragHandler {
public:
    struct Row {
        platform::SceneObject* object = nullptr;
        float top = 0.0f; // from the top of the list, in local units
        float height = 0.0f;
    };

    // The list's moving part, a child of the window; rows are placed in it.
    platform::SceneObject* content = nullptr;
    platform::ScrollBar* bar = nullptr; // may be absent
    float window_height = 0.0f;

    // Adds a row below the rows so far (after `gap` of space), centred across the list.
    void add_row(platform::SceneObject& row, float height, float gap = 0.0f);

    // Adds empty space at the end of the list.
    void add_space(float height) { length_ += height; }

    float length() const { return length_; }

    // How far the list can move: its length beyond the window.
    float travel() const;
    // Shows the list scrolled to `value` (0..1) and hides the rows out of sight.
    void scroll_to(float value);

    float value() const { return value_; }

    const std::vector<Row>& rows() const { return rows_; }

    // A drag moves the list with the pointer, through the scroll bar when there is one.
    void on_drag(platform::Vec2 delta) override;
    // A drag released while still moving carries on at its speed, slowing to a stop.
    void on_drag_end() override;
    // Each notch moves the list by `wheel_step`.
    void on_wheel(float steps) override;
    // Moves a fling on.
    void update(float dt) override;

    // The speed of the fling under way, in canvas units a second (0: none).
    float fling_speed() const { return fling_; }

    static constexpr float wheel_step = 160.0f; // local units a notch

private:
    // Moves the list by `dy` canvas units (up is positive, as a drag's delta).
    void move_by(float dy);

    // Folds this frame's dragged distance into the drag's speed.
    void follow_speed();

    bool dragging_ = false;
    float frame_drag_ = 0.0f;   // canvas units dragged since the last frame
    float last_dt_ = 1.0f / 60; // the last frame's length
    float drag_speed_ = 0.0f;
    float fling_ = 0.0f;
    std::vector<Row> rows_;
    float length_ = 0.0f;
    float value_ = 0.0f;
};

} // namespace yatzy
