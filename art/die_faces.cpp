// Face directions from the orientations, and the pip textures.
#include "art/die_faces.h"

#include "platform/paint/painter.h"

#include <algorithm>
#include <array>
#include <vector>

namespace yatzy::art {

using platform::Color;
using platform::from_euler;
using platform::Quat;
using namespace platform::gl;

namespace {

constexpr float lo = 0.27f;
constexpr float mid = 0.5f;
constexpr float hi = 0.73f;

// Pips per value, in face coordinates (x right, y down), the usual layouts.
const std::array<std::vector<Vec2>, 6> pips = {{
    {{mid, mid}},
    {{hi, lo}, {lo, hi}},
    {{hi, lo}, {mid, mid}, {lo, hi}},
    {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}},
    {{lo, lo}, {hi, lo}, {mid, mid}, {lo, hi}, {hi, hi}},
    {{lo, lo}, {hi, lo}, {lo, mid}, {hi, mid}, {lo, hi}, {hi, hi}},
}};

void draw_face(Painter& p, Vec2 origin, float size, int value, bool dark) {
    const Vec2 c = origin + Vec2(size * 0.5f);
    // The face colour runs a little darker toward the border, which lies on the rounded edges.
    const Color face = dark ? Color{0.19f, 0.19f, 0.22f, 1.0f} : Color{0.985f, 0.98f, 0.965f, 1.0f};
    const Color rim = dark ? Color{0.13f, 0.13f, 0.15f, 1.0f} : Color{0.86f, 0.855f, 0.84f, 1.0f};
    p.fill(shape::rounded_rect(c, Vec2(size * 0.5f), 0.0f),
           paint::radial(c, size * 0.72f, face, rim));
    // Pips look sunk into the face: dark at the top left, lighter toward the bottom right.
    const Color pip_a = dark ? Color{0.80f, 0.80f, 0.78f, 1.0f} : Color{0.05f, 0.05f, 0.08f, 1.0f};
    const Color pip_b = dark ? Color{1.0f, 1.0f, 0.98f, 1.0f} : Color{0.22f, 0.22f, 0.28f, 1.0f};
    const float radius = size * (value == 1 ? 0.12f : 0.088f);
    for (int i = 0; i < die_pip_count(value); ++i) {
        const Vec2 at = origin + die_pip_position(value, i) * size;
        p.fill(shape::circle(at + Vec2(0.0f, size * 0.008f), radius * 1.06f),
               Color{1.0f, 1.0f, 1.0f, dark ? 0.10f : 0.55f});
        p.fill(shape::circle(at, radius),
               paint::linear(at - Vec2(radius), pip_a, at + Vec2(radius), pip_b));
    }
}

} // namespace

DieFace die_face(int value) {
    // The die rests in R; the face seen from the camera is the local direction that R turns to
    // +z, i.e. inverse(R) * +z (and likewise for the screen's right and up).
    const Quat inverse = glm::inverse(from_euler(die_orientation(value)));
    auto snap = [](Vec3 v) { return glm::round(v); }; // exact axes, no rounding noise
    return {value, snap(inverse * Vec3(0, 0, 1)), snap(inverse * Vec3(1, 0, 0)),
            snap(inverse * Vec3(0, 1, 0))};
}

int die_pip_count(int value) {
    return value >= 1 && value <= 6 ? static_cast<int>(pips[value - 1].size()) : 0;
}

Vec2 die_pip_position(int value, int index) {
    return pips.at(static_cast<std::size_t>(value - 1)).at(static_cast<std::size_t>(index));
}

Vec2 die_face_cell_origin(int value) {
    const int i = std::clamp(value, 1, 6) - 1;
    return {static_cast<float>(i % die_face_columns) / die_face_columns,
            static_cast<float>(i / die_face_columns) / die_face_rows};
}

Vec2 die_face_cell_size() {
    return {1.0f / die_face_columns, 1.0f / die_face_rows};
}

Bitmap die_face_atlas(bool dark, int cell) {
    const float units = 100.0f;
    Painter p(cell * die_face_columns, cell * die_face_rows, units * die_face_columns);
    for (int v = 1; v <= 6; ++v) {
        const Vec2 origin =
            die_face_cell_origin(v) * Vec2(units * die_face_columns, units * die_face_rows);
        p.set_clip(origin, origin + Vec2(units));
        draw_face(p, origin, units, v, dark);
    }
    return p.bitmap();
}

} // namespace yatzy::art
