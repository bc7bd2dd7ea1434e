// Perspective projection onto the design canvas.
#include "platform/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

// Derives the camera's distance from the field of view so that 1920 units fill the view's height
// at z = 0; the default 30 degrees gives 960 / tan(15°), about 3583. Projection and magnification
// both build on that distance.
Camera::Camera(float vertical_fov_degrees)
    : fov_(vertical_fov_degrees)
    , distance_(canvas_height * 0.5f / std::tan(glm::radians(vertical_fov_degrees) * 0.5f)) {}

float Camera::magnification(Vec3 world) const {
    // Points level with or behind the eye count as one unit away, so the division holds.
    const float depth = std::max(distance_ - world.z, 1.0f);
    return distance_ / depth;
}

Vec2 Camera::world_to_canvas(Vec3 world) const {
    return Vec2(world.x, world.y) * magnification(world);
}

Mat4 Camera::view() const {
    return glm::lookAt(eye(), Vec3(0.0f), Vec3(0.0f, 1.0f, 0.0f));
}

Mat4 Camera::projection(float aspect) const {
    return glm::perspective(glm::radians(fov_), aspect, 10.0f, distance_ * 4.0f);
}

} // namespace platform
