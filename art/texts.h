// The game's words that the engine's own panels and the backends show: the store notice's heading,
// button and sentences, the browser page's last messages, the window's title. add_texts registers
// them with the engine's art library by the name of the object that shows them.
#pragma once

#include "platform/core/art_library.h"

namespace yatzy::art {

inline constexpr const char* window_title = "Yatzy";

void add_texts(platform::ArtLibrary& library);

} // namespace yatzy::art
