// The game's models: "die" (a cube with rounded edges whose faces map onto the die-face texture
// grid, casting a shadow on the table), "flare" (soft rays in every direction, drawn glowing),
// and the plain "cube" and "quad". add_models registers them with the engine's art library.
// Unit sized (-0.5..0.5). Pure data, no GL.
#pragma once

#include "platform/core/art_library.h"
#include "platform/core/mesh_data.h"

namespace yatzy::art {

// corner_radius as a part of the edge length (0..0.5).
platform::MeshData die_mesh(float corner_radius = 0.14f);
platform::MeshData flare_mesh();

void add_models(platform::ArtLibrary& library);

} // namespace yatzy::art
