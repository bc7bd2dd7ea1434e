// The one camera: a perspective view along -z onto the design canvas, placed so that the plane
// z = 0 shows exactly the 1080 x 1920 canvas. UI lies on that plane; 3D objects near it.
#pragma once

#include "platform/math.h"

namespace platform {

class Camera {
public:
    static constexpr float canvas_width = 1080.0f;
    static constexpr float canvas_height = 1920.0f;

    explicit Camera(float vertical_fov_degrees = 30.0f);

    float field_of_view() const { return fov_; }

    // Distance from the camera to the canvas plane.
    float distance() const { return distance_; }

    Vec3 eye() const { return {0.0f, 0.0f, distance_}; }

    // Where a world point appears on the canvas plane (canvas units, origin at the centre, y up),
    // and how much a length at that point is magnified (1 on the plane itself).
    Vec2 world_to_canvas(Vec3 world) const;
    float magnification(Vec3 world) const;

    Mat4 view() const;
    Mat4 projection(float aspect) const; // aspect = width / height of the viewport

private:
    float fov_;
    float distance_;
};

} // namespace platform
