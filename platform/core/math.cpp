// Euler conversions and colour interpolation.
#include "platform/core/math.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace platform {

// Blends colours and converts between degrees and quaternions. The two Euler conversions must use
// the same Y, X, Z order, or angles would not survive a round trip. The blend does not clamp t, so
// values outside 0..1 extrapolate.
Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Quat from_euler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
           glm::angleAxis(r.z, Vec3(0, 0, 1));
}

namespace {

float wrap_degrees(float d) {
    float w = std::fmod(d, 360.0f);
    // fmod keeps the sign of d and stays within one turn, so a single correction is enough: 270
    // becomes -90, -190 becomes 170 and -180 becomes 180.
    if (w <= -180.0f) {
        w += 360.0f;
    } else if (w > 180.0f) {
        w -= 360.0f;
    }
    // Tiny negative zero-ish values read better as 0.
    if (std::fabs(w) < 1e-4f) {
        w = 0.0f;
    }
    return w;
}

} // namespace

Vec3 to_euler(const Quat& rotation) {
    float yaw = 0;
    float pitch = 0;
    float roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    return {wrap_degrees(glm::degrees(pitch)), wrap_degrees(glm::degrees(yaw)),
            wrap_degrees(glm::degrees(roll))};
}

Quat angle_axis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

} // namespace platform
