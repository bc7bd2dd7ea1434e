// The game's colours that the backends show before and around any scene: the felt of the table
// (behind a scene that leaves the canvas uncovered, and in the window at once while the rest is
// set up) and the dark green around the canvas. Pure, header only.
#pragma once

#include "platform/core/math.h"

namespace yatzy::art {

inline constexpr platform::Color table_colour{0.09f, 0.36f, 0.23f, 1.0f};
inline constexpr platform::Color surround_colour{0.045f, 0.06f, 0.055f, 1.0f};

} // namespace yatzy::art
