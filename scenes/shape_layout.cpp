// The two-column landscape arrangement and the way back to portrait.
#include "scenes/shape_layout.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include <algorithm>

namespace yatzy {

namespace {
constexpr float margin = 60.0f; // canvas units kept free at the edges and between the columns
} // namespace

void ShapeLayout::add(platform::SceneObject& object, Column column, float lift) {
    entries_.push_back({&object, column, lift, object.local_position(), object.local_scale()});
}

void ShapeLayout::update(float /*dt*/) {
    const platform::Vec2 canvas = engine().camera().visible_size();
    if (canvas != arranged_for_) {
        arrange(canvas);
    }
}

void ShapeLayout::arrange(platform::Vec2 canvas) {
    arranged_for_ = canvas;
    landscape_ = canvas.x > canvas.y;
    const float half = canvas.x * 0.5f;
    auto scale_of = [&](const ColumnSize& c) {
        const float by_width = (half - margin * 1.5f) / std::max(c.size.x, 1.0f);
        const float by_height = (canvas.y - margin * 2.0f) / std::max(c.size.y, 1.0f);
        return std::max(std::min({c.max_scale, by_width, by_height}), 0.1f);
    };
    const float left_scale = scale_of(left);
    const float right_scale = scale_of(right);
    for (const Entry& e : entries_) {
        if (!landscape_) {
            e.object->set_local_position(e.position);
            e.object->set_local_scale(e.scale);
            continue;
        }
        const bool is_left = e.column == Column::Left;
        const float s = is_left ? left_scale : right_scale;
        const float centre = (is_left ? -0.5f : 0.5f) * half;
        e.object->set_local_position(
            {centre + e.position.x * s, (e.position.y + e.lift) * s, e.position.z});
        e.object->set_local_scale(e.scale * s);
    }
}

} // namespace yatzy
