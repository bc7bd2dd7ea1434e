// Implemented by components that follow a pointer dragged across them (scroll bars and views).
// A drag starts when the pointer moves past a small threshold after going down; it cancels the
// click that the press would otherwise have made.
#pragma once

#include "platform/math.h"

namespace platform {

class DragHandler {
public:
    virtual ~DragHandler() = default;
    // delta: the pointer's movement since the last call, in canvas units (y up).
    virtual void on_drag(Vec2 delta) = 0;
};

} // namespace platform
