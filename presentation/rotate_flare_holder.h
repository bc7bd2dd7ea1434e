// A decorative flare that turns without end: every frame it rotates its object about the
// object's own axes at 60, 30 and 12 degrees per second. A component of the scene's flare; it
// has no fields and makes no sound.
#pragma once

#include "platform/component.h"

namespace yatzy {

class RotateFlareHolder : public platform::Component {
public:
    void update(float dt) override;
};

} // namespace yatzy
