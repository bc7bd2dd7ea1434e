// Laying out the records chart's columns by the number of matches shown.
#include "scenes/chart_columns.h"

#include "platform/core/scene_object.h"

#include <algorithm>

namespace yatzy {

namespace {

// Each column's bars and mark, in shares of its pitch: the player's bar left of the centre, the
// opponent's right of it, with a gap to the next column.
constexpr float my_share = 0.46f;
constexpr float their_share = 0.40f;
constexpr float offset_share = 0.23f;
constexpr float mark_share = 0.7f;
constexpr float largest_mark = 12.0f;

bool in_use(const ChartColumns::Column& c) {
    for (const platform::SceneObject* o : {c.mine, c.theirs, c.left_mark}) {
        if (o != nullptr && o->active_self()) {
            return true;
        }
    }
    return false;
}

void place(platform::SceneObject* o, float x, float width) {
    if (o == nullptr) {
        return;
    }
    o->set_local_position({x, o->local_position().y, o->local_position().z});
    o->set_size({width, o->size().y});
}

} // namespace

void ChartColumns::update(float /*dt*/) {
    // The controller fills the columns from the right: the first in use starts the matches shown.
    int shown = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (in_use(columns[i])) {
            shown = static_cast<int>(columns.size() - i);
            break;
        }
    }
    if (shown != arranged_) {
        arrange(shown);
    }
}

void ChartColumns::arrange(int shown) {
    arranged_ = shown;
    const int count = static_cast<int>(columns.size());
    const float pitch = plot_width / static_cast<float>(std::max({shown, fewest_slots, 1}));
    for (int i = 0; i < count; ++i) {
        // The newest column's centre half a pitch in from the right edge, the others before it.
        const float x = plot_left + plot_width - pitch * (static_cast<float>(count - i) - 0.5f);
        const Column& c = columns[static_cast<std::size_t>(i)];
        place(c.mine, x - pitch * offset_share, pitch * my_share);
        place(c.theirs, x + pitch * offset_share, pitch * their_share);
        if (c.left_mark != nullptr) {
            const float mark = std::min(pitch * mark_share, largest_mark);
            c.left_mark->set_local_position({x, c.left_mark->local_position().y, 0.0f});
            c.left_mark->set_size({mark, mark});
        }
    }
}

} // namespace yatzy
