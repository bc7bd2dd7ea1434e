// Implemented by components that follow a pointer dragged across them (scroll bars and views).
// A drag starts when the pointer moves past a small threshold after going down; it cancels the
// click that the press would otherwise have made. The whole movement reaches the handler: the
// part before the threshold with the first call, the part before the release with the last.
#pragma once

#include "platform/core/math.h"

namespace platform {

class DragHandler {
public:
    virtual ~DragHandler() = default;
    // delta: the pointer's movement since the last call, in canvas units (y up).
    virtual void on_drag(Vec2 delta) = 0;

    // The pointer that dragged was released (after its last on_drag).
    virtual void on_drag_end() {}

    // A wheel turned over it: notches, positive away from the player (scroll toward the top).
    virtual void on_wheel(float /*steps*/) {}
};

} // namespace platform
