// The die's faces: which way each value faces on the model, and the face textures. The model is
// laid out so that the orientation the app gives for a value (Euler degrees, q = Ry * Rx * Rz)
// turns that value's face toward the viewer (+z); each face's direction is derived from that
// orientation rather than placed by hand. Pure functions, no GL.
#pragma once

#include "platform/backends/gl/bitmap.h"
#include "platform/core/math.h"
#include "platform/die_orientation.h"

namespace platform::gl {

// The orientations that show each value (one table for the game and the model).
using platform::die_orientation;

// A face of the model in its own (local) space: the outward normal and the directions that show
// as right and up on the screen when the die rests in die_orientation(value).
struct DieFace {
    int value;
    Vec3 normal;
    Vec3 right;
    Vec3 up;
};

DieFace die_face(int value);

// The face textures: six faces in a grid of 3 columns by 2 rows (value v in column (v-1) % 3,
// row (v-1) / 3), each cell `cell` pixels square. White faces with dark pips, or dark faces with
// light pips.
inline constexpr int die_face_columns = 3;
inline constexpr int die_face_rows = 2;

Bitmap die_face_atlas(bool dark, int cell = 256);

// The top-left texture coordinate of a value's cell (and its size) in that atlas.
Vec2 die_face_cell_origin(int value);
Vec2 die_face_cell_size();

// The pip centres of a value on its face, in 0..1 face coordinates (x right, y down).
int die_pip_count(int value);
Vec2 die_pip_position(int value, int index);

} // namespace platform::gl
