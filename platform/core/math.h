// Vector, rotation and colour types of the engine, and the one Euler-angle convention.
// Euler angles are in degrees and compose as yaw about Y, then pitch about X, then roll about Z
// (q = Ry * Rx * Rz); world space is the design canvas: x right, y up, z toward the viewer.
#pragma once

#include "platform/core/vec2.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color rgb255(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }

    friend bool operator==(const Color&, const Color&) = default;
};

Color lerp(const Color& a, const Color& b, float t);

// Rotation from Euler angles in degrees, and back. to_euler gives each angle in (-180, 180].
Quat from_euler(Vec3 degrees);
Vec3 to_euler(const Quat& rotation);

// Rotation of `degrees` about `axis` (any length but zero).
Quat angle_axis(float degrees, Vec3 axis);

} // namespace platform
