// Which way a die turns to show each value toward the viewer (+z): Euler degrees in the engine's
// convention (q = Ry * Rx * Rz). The game's dice rest in these orientations and the renderer's die
// model lays its faces out from them, so both read this one table. Pure, header only.
#pragma once

#include "platform/core/math.h"

namespace platform {

// The orientation that shows `value` (1..6) toward the viewer; (0, 0, 0) for any other value.
inline Vec3 die_orientation(int value) {
    switch (value) {
    case 1:
        return {0.0f, 90.0f, 0.0f};
    case 2:
        return {0.0f, 0.0f, 0.0f};
    case 3:
        return {90.0f, 0.0f, 0.0f};
    case 4:
        return {-90.0f, 0.0f, 0.0f};
    case 5:
        return {180.0f, 0.0f, 0.0f};
    case 6:
        return {0.0f, -90.0f, 0.0f};
    default:
        return {0.0f, 0.0f, 0.0f};
    }
}

} // namespace platform
