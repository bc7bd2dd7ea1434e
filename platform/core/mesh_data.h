// A model as vertex and index lists, unit sized (-0.5..0.5) and scaled by whoever draws it. The
// app's model sources build them (art_library.h); the renderer uploads them. Plain data, no GL.
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <vector>

namespace platform {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices; // triangles, counter-clockwise seen from outside
};

} // namespace platform
