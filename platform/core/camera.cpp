// Perspective projection onto the design canvas.
#include "platform/core/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

// Half the canvas height is seen under half the angle, so distance = 960 / tan(fov / 2): at 30
// degrees, about 3583 units.
Camera::Camera(float vertical_fov_degrees)
    : fov_(vertical_fov_degrees)
    , distance_(canvas_height * 0.5f / std::tan(glm::radians(vertical_fov_degrees) * 0.5f)) {}

float Camera::magnification(Vec3 world) const {
    // The depth is held at 1 or more, so a point at or behind the eye neither divides by zero nor
    // flips sign. Halfway to the eye the result is 2.
    const float depth = std::max(distance_ - world.z, 1.0f);
    return distance_ / depth;
}

Vec2 Camera::world_to_canvas(Vec3 world) const {
    return Vec2(world.x, world.y) * magnification(world);
}

Mat4 Camera::view() const {
    return glm::lookAt(eye(), Vec3(0.0f), Vec3(0.0f, 1.0f, 0.0f));
}

Mat4 Camera::projection() const {
    const float fov = 2.0f * std::atan(visible_.y * 0.5f / distance_);
    return glm::perspective(fov, visible_.x / visible_.y, 10.0f, distance_ * 4.0f);
}

Vec2 Camera::canvas_for(float pixel_width, float pixel_height) {
    // A window of zero size counts as one pixel, which keeps the division defined.
    const float w = std::max(pixel_width, 1.0f);
    const float h = std::max(pixel_height, 1.0f);
    return {canvas_height * w / h, canvas_height};
}

} // namespace platform
