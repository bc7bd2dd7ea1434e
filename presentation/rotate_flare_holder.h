// A decorative flare that turns without end about the object's own axes at 60, 30 and 12 degrees
// per second. It turns in steps of 1/15 s (the time since the last step at once): a slow glow
// looks the same, and between steps the frame has nothing new to draw. A component of the
// scene's flare; it makes no sound.
#pragma once

#include "platform/core/component.h"

namespace yatzy {

class RotateFlareHolder : public platform::Component {
public:
    static constexpr float step_seconds = 1.0f / 15.0f;

    void update(float dt) override;

private:
    float pending_ = 0.0f; // seconds not yet turned
};

} // namespace yatzy
