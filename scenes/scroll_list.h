// A vertical list that scrolls inside a fixed window: its rows move with a scroll bar's value
// (0 shows the top, 1 the end) and with a drag anywhere on the window or a row. Rows wholly
// outside the window are hidden; the scene covers the window's edges so that rows half inside
// look cut. A component on the window's object, owned by its scene; it draws nothing itself.
#pragma once

#include "platform/component.h"
#include "platform/drag_handler.h"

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

private:
    std::vector<Row> rows_;
    float length_ = 0.0f;
    float value_ = 0.0f;
};

} // namespace yatzy
