// A scene helper: hides its object at the start of its first frame, after the components made
// before it on that object have started. Lets an effect that rests hidden (the fireworks) take
// its settings on the scene's first frame. Owned by its object; does nothing else.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace yatzy {

class HideAfterFirstFrame : public platform::Component {
public:
    void start() override { object().set_active(false); }
};

} // namespace yatzy
