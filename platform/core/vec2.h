// The engine's 2D vector: points and sizes on the design canvas and the screen. On its own so
// that headers which need only this one type do not parse the rest of the maths
// (platform/core/math.h).
#pragma once

#include <glm/vec2.hpp>

namespace platform {

using Vec2 = glm::vec2;

} // namespace platform
