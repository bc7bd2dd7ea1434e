// The named models that MeshRenderer refers to, built in code as vertex and index lists:
// "die" (a cube with rounded edges whose faces map onto the die-face texture grid), "cube",
// "quad" and "flare" (soft rays in every direction, drawn glowing). Models are unit sized
// (-0.5..0.5) and scaled by the renderer. Pure data, no GL.
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::gl {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices; // triangles, counter-clockwise seen from outside
};

// corner_radius as a part of the edge length (0..0.5).
MeshData die_mesh(float corner_radius = 0.14f);
MeshData cube_mesh();
MeshData quad_mesh();
MeshData flare_mesh();

// The model of a name; empty for an unknown name.
MeshData mesh_named(std::string_view name);

} // namespace platform::gl
