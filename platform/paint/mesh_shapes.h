// Model shapes built in code as vertex and index lists, for the app's model sources: a box with
// rounded edges (each face a grid mapped onto its own texture rectangle), a cube and a quad. Unit
// sized (-0.5..0.5). Pure data, no GL.
#pragma once

#include "platform/core/mesh_data.h"

#include <vector>

namespace platform::gl {

// A face of a box in the box's own space: the outward normal, the directions that run along the
// texture's x (right) and up (against its y), and the rectangle of the texture it shows.
struct BoxFace {
    Vec3 normal;
    Vec3 right;
    Vec3 up;
    Vec2 uv_origin{0.0f};
    Vec2 uv_size{1.0f};
};

// A box with the given faces (normally six) and edges rounded by corner_radius, as a part of the
// edge length (0..0.5).
MeshData rounded_box(const std::vector<BoxFace>& faces, float corner_radius);
MeshData cube_mesh();
MeshData quad_mesh();

} // namespace platform::gl
