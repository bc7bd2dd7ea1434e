// The one camera: a perspective view along -z onto the design canvas. The canvas follows the
// window's shape and is always 1920 units high: a 9:16 window shows the 1080 x 1920 design area,
// a wider one more width, a taller one less (a 9:19.5 phone about 886 units; the scenes fit their
// portrait parts into that width). The engine sets the visible size each frame. The camera shows
// 1920 units of height from a fixed distance, so objects off the plane keep their perspective.
// UI lies on the plane z = 0; 3D objects near it.
#pragma once

#include "platform/core/math.h"

namespace platform {

class Camera {
public:
    static constexpr float canvas_width = 1080.0f;
    static constexpr float canvas_height = 1920.0f;

    explicit Camera(float vertical_fov_degrees = 30.0f);

    float field_of_view() const { return fov_; }

    // The canvas now shown, in canvas units (always 1920 high).
    Vec2 visible_size() const { return visible_; }

    void set_visible_size(Vec2 size) { visible_ = size; }

    // Distance from the camera to the canvas plane.
    float distance() const { return distance_; }

    Vec3 eye() const { return {0.0f, 0.0f, distance_}; }

    // Where a world point appears on the canvas plane (canvas units, origin at the centre, y up),
    // and how much a length at that point is magnified (1 on the plane itself).
    Vec2 world_to_canvas(Vec3 world) const;
    float magnification(Vec3 world) const;

    Mat4 view() const;
    // The projection that shows the visible canvas in the viewport (its aspect, its height).
    Mat4 projection() const;

    // The canvas that a window of this size in pixels shows: 1920 high and as wide as the
    // window's shape makes it (1080 at 9:16, less on a taller window, more on a wider one).
    static Vec2 canvas_for(float pixel_width, float pixel_height);

private:
    float fov_;
    float distance_;
    Vec2 visible_{canvas_width, canvas_height};
};

} // namespace platform
