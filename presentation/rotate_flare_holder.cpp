// The flare's turning, independent of the frame rate.
#include "presentation/rotate_flare_holder.h"

#include "platform/core/scene_object.h"

namespace yatzy {

// Gathers frame time until a step is due, then turns by all of it, so no time is lost: 0.07 s
// gives 4.2, 2.1 and 0.84 degrees. Each turn uses the axes left by the previous one.
void RotateFlareHolder::update(float dt) {
    pending_ += dt;
    if (pending_ < step_seconds) {
        return;
    }
    const float t = pending_;
    pending_ = 0.0f;
    platform::SceneObject& o = object();
    platform::Quat q = o.local_rotation();
    q = q * platform::angle_axis(60.0f * t, {0.0f, -1.0f, 0.0f});
    q = q * platform::angle_axis(30.0f * t, {-1.0f, 0.0f, 0.0f});
    q = q * platform::angle_axis(12.0f * t, {0.0f, 0.0f, -1.0f});
    o.set_local_rotation(q);
}

} // namespace yatzy
