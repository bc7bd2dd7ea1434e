// A UI button: click callbacks and an enabled flag. Its object's rectangle catches touches,
// also while it is disabled; a disabled button swallows a click and does nothing.
#pragma once

#include "platform/core/click_target.h"
#include "platform/core/component.h"

#include <functional>
#include <vector>

namespace platform {

class Button : public Component, public ClickTarget {
public:
    bool interactable = true;

    bool catches_touches() const override { return true; }

    void add_listener(std::function<void()> on_click);

    void clear_listeners() { listeners_.clear(); }

    // A click that reached this button: runs the callbacks when it is enabled.
    void click() override;

    // The pointer went down on this button and has not been released (for the pressed look).
    bool is_pressed() const { return pressed_; }

    void set_pressed(bool pressed) override { pressed_ = pressed; }

    // Keyboard focus, for the visible focus of keyboard play.
    bool has_focus() const { return focused_; }

    void set_focus(bool focused) { focused_ = focused; }

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
    bool focused_ = false;
};

} // namespace platform
