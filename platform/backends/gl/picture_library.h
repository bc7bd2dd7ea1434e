// The pictures that images refer to by name, drawn in code at start. Symbols meant to take the
// image's colour are white ("sound_on", "sound_off", "small_icon", "flare"); the others carry
// their own colours and show as drawn under a white image colour ("coin", "diamond", "tick",
// "lock", "star", "large_icon"). "die_white" and "die_dark" are the die-face grids (see
// die_faces.h). Pure functions, no GL; the renderer turns them into textures once.
#pragma once

#include "platform/backends/gl/bitmap.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::gl {

// Every name that draw_picture knows.
const std::vector<std::string>& picture_names();
bool is_known_picture(std::string_view name);

// The picture, `size` pixels square (the die-face grids are 3 x 2 cells of size / 2); an empty
// bitmap for an unknown name.
Bitmap draw_picture(std::string_view name, int size = 256);

} // namespace platform::gl
