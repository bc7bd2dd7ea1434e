// Implemented by components that take clicks (buttons). The engine's pointer routing tells the
// first one on the pressed object that the pointer is held on it, and gives it the click that a
// press and a release on the same object make.
#pragma once

namespace platform {

class ClickTarget {
public:
    virtual ~ClickTarget() = default;

    // The pointer went down on it (true) and was released or dragged away (false).
    virtual void set_pressed(bool pressed) = 0;

    // A click reached it.
    virtual void click() = 0;
};

} // namespace platform
