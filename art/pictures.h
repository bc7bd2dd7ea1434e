// The game's pictures, drawn in code: the symbols that take the image's colour are white
// ("sound_on", "sound_off", "small_icon", "flare"); the others carry their own colours and show as
// drawn under a white image colour ("coin", "diamond", "tick", "lock", "star", "large_icon").
// "die_white" and "die_dark" are the die-face grids (die_faces.h). add_pictures registers each
// with the engine's art library at the size it is drawn (and baked) at. Pure functions, no GL.
#pragma once

#include "platform/core/art_library.h"
#include "platform/core/bitmap.h"

#include <string>
#include <string_view>
#include <vector>

namespace yatzy::art {

// The picture the game's window and page show as their icon.
inline constexpr const char* icon_picture = "large_icon";

// Every name that draw_picture knows.
const std::vector<std::string>& picture_names();
bool is_known_picture(std::string_view name);

// The picture, `size` pixels square (the die-face grids are 3 x 2 cells of size / 2); an empty
// bitmap for an unknown name.
platform::Bitmap draw_picture(std::string_view name, int size = 256);

// The game's icon (the picture icon_picture names), `size` pixels square; full_bleed: on felt to
// the edges with the dice inside the middle 80 %, for launchers that cut icons to their own shape.
platform::Bitmap draw_app_icon(int size, bool full_bleed);

// The size a picture is drawn at: the die-face grids 512 (cells of 256), the others 256.
int picture_size(std::string_view name);

// Registers every picture, drawn at its size when first asked for.
void add_pictures(platform::ArtLibrary& library);

} // namespace yatzy::art
