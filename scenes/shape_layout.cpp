// The two-column landscape arrangement and the way back to portrait.
#include "scenes/shape_layout.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include "scenes/ui_kit.h"

#include <algorithm>
#include <cmath>

namespace yatzy {

namespace {
constexpr float margin = 60.0f; // canvas units kept free at the edges and between the columns
constexpr float design_width = platform::Camera::canvas_width;
constexpr float half_height = platform::Camera::canvas_height * 0.5f;
} // namespace

// Snapshots the object's local position, scale and size as they are at this moment. These become
// its built place, from which every later arrangement is computed, so a part must be registered
// once it is fully built and before an arrangement has moved it.
ShapeLayout::Entry ShapeLayout::entry_for(platform::SceneObject& object, Kind kind) {
    Entry e;
    e.object = &object;
    e.kind = kind;
    e.position = object.local_position();
    e.scale = object.local_scale();
    e.size = object.size();
    return e;
}

void ShapeLayout::add(platform::SceneObject& object, Column column, float lift) {
    Entry e = entry_for(object, Kind::InColumn);
    e.column = column;
    e.lift = lift;
    entries_.push_back(e);
}

// Only entries already in the list are matched, so the object must have been given to add first;
// an unknown object is silently ignored.
void ShapeLayout::resize_in_landscape(platform::SceneObject& object, platform::Vec2 size) {
    for (Entry& e : entries_) {
        if (e.object == &object) {
            e.landscape_size = size;
        }
    }
}

void ShapeLayout::span_column_in_landscape(platform::SceneObject& object) {
    for (Entry& e : entries_) {
        if (e.object == &object) {
            e.spans_column = true;
        }
    }
}

void ShapeLayout::add_parent_wide(platform::SceneObject& object) {
    entries_.push_back(entry_for(object, Kind::ParentWide));
}

void ShapeLayout::add_beside(platform::SceneObject& object, Column column, float anchor_x,
                             float width) {
    Entry e = entry_for(object, Kind::Beside);
    e.column = column;
    e.anchor_x = anchor_x;
    e.width = width;
    entries_.push_back(e);
}

void ShapeLayout::add_across(platform::SceneObject& object) {
    entries_.push_back(entry_for(object, Kind::Across));
}

void ShapeLayout::fit_in_portrait(platform::SceneObject& object, Fit fit) {
    fits_.push_back({&object, fit, object.local_position(), object.local_scale()});
}

// Takes the children present at the time of the call; one attached later is not fitted.
void ShapeLayout::fit_children_in_portrait(platform::SceneObject& object, Fit fit) {
    for (std::size_t i = 0; i < object.child_count(); ++i) {
        fit_in_portrait(object.child(i), fit);
    }
}

// Works from the stored built place, not the current one, so repeated calls do not accumulate and
// a factor of 1 restores it. Every fit scales x; they differ in y. With Top at factor 0.5, a part
// built 100 units below the design canvas's top edge ends 50 below it.
void ShapeLayout::fit(const FitEntry& e, float factor) const {
    platform::Vec3 at = e.position;
    at.x *= factor;
    switch (e.fit) {
    case Fit::Centre:
        at.y *= factor;
        break;
    case Fit::Top:
        at.y = half_height - (half_height - at.y) * factor;
        break;
    case Fit::Bottom:
        at.y = -half_height + (at.y + half_height) * factor;
        break;
    case Fit::InPlace:
    case Fit::Spread:
        break;
    }
    e.object->set_local_position(at);
    e.object->set_local_scale(e.fit == Fit::Spread ? e.scale : e.scale * factor);
}

void ShapeLayout::update(float /*dt*/) {
    const platform::Vec2 canvas = engine().camera().visible_size();
    // Arranging only on a change of size leaves parts moved by other code alone between resizes. A
    // part registered after an arrangement waits for the next change or a direct call to arrange.
    if (canvas != arranged_for_) {
        arrange(canvas);
    }
}

// A square canvas counts as portrait. The canvas size and both column scales must be stored before
// the entries are walked, because place reads them.
void ShapeLayout::arrange(platform::Vec2 canvas) {
    arranged_for_ = canvas;
    landscape_ = canvas.x > canvas.y;
    const float half = column_width(canvas);
    const float room = canvas.y - top_band - bottom_band;
    auto scale_of = [&](const ColumnSize& c) {
        // The 1.5 margins are one at the outer edge and half of the gap between the columns. On a
        // 2400 by 1080 canvas without bands or a width cap, a 1080 by 1920 column gets 1110 / 1080
        // = 1.03 by width and 960 / 1920 = 0.5 by height, so 0.5 is used.
        const float by_width = (half - margin * 1.5f) / std::max(c.size.x, 1.0f);
        const float by_height = (room - margin * 2.0f) / std::max(c.size.y, 1.0f);
        // The floor keeps the scale positive when the bands and margins use up the canvas.
        return std::max(std::min({c.max_scale, by_width, by_height}), 0.1f);
    };
    left_scale_ = scale_of(left);
    right_scale_ = scale_of(right);
    if (one_scale) {
        left_scale_ = right_scale_ = std::min(left_scale_, right_scale_);
    }
    portrait_factor_ = landscape_ ? 1.0f : std::min(1.0f, canvas.x / design_width);
    // In landscape the parts go back to their built places before the columns take them; in
    // portrait the built places come back first and the narrow canvas's fit follows.
    if (landscape_) {
        // Parts known only to the fit list, such as pop-up cards, are not touched by place and
        // would otherwise keep their portrait shrink.
        for (const FitEntry& e : fits_) {
            fit(e, 1.0f);
        }
    }
    for (const Entry& e : entries_) {
        if (landscape_) {
            place(e);
            continue;
        }
        e.object->set_local_position(e.position);
        e.object->set_local_scale(e.scale);
        // Size is put back only for the entries whose size landscape changes; the others keep
        // whatever size they have now.
        if (e.landscape_size.has_value() || e.spans_column || e.kind == Kind::Across ||
            e.kind == Kind::ParentWide) {
            e.object->set_size(e.size);
        }
    }
    if (!landscape_) {
        for (const FitEntry& e : fits_) {
            fit(e, portrait_factor_);
        }
    }
    if (on_arranged) {
        on_arranged(landscape_, portrait_factor_);
    }
}

float ShapeLayout::column_width(platform::Vec2 canvas) const {
    const float half = canvas.x * 0.5f;
    return max_column_width > 0.0f ? std::min(half, max_column_width) : half;
}

// Columns meet at x = 0. With a canvas 3000 wide and a cap of 1200, the centres are -600 and 600,
// and 300 units stay empty on each side.
void ShapeLayout::place(const Entry& e) const {
    const platform::Vec2 canvas = arranged_for_;
    const float half = column_width(canvas);
    const bool is_left = e.column == Column::Left;
    const float centre = (is_left ? -0.5f : 0.5f) * half;
    switch (e.kind) {
    case Kind::InColumn: {
        const float s = is_left ? left_scale_ : right_scale_;
        // Bands of unequal height shift the middle of the room: 200 on top and 100 below give -50.
        const float room_centre = (bottom_band - top_band) * 0.5f;
        e.object->set_local_position(
            {centre + e.position.x * s, room_centre + (e.position.y + e.lift) * s, e.position.z});
        e.object->set_local_scale(e.scale * s);
        if (e.landscape_size.has_value()) {
            e.object->set_size(*e.landscape_size);
        }
        if (e.spans_column) {
            // Divided by the part's own scale so that the width on the canvas equals the column:
            // 1200 at scale 0.5 needs a size of 2400. This replaces a landscape size set just
            // above.
            e.object->set_size({half / std::max(std::abs(e.scale.x * s), 1e-3f), e.size.y});
        }
        break;
    }
    case Kind::Beside: {
        // Capped at 1, so bar pieces shrink but never grow, independently of the column scales.
        const float s = std::min(1.0f, (half - margin * 1.5f) / std::max(e.width, 1.0f));
        e.object->set_local_position(
            {centre + (e.position.x - e.anchor_x) * s, e.position.y, e.position.z});
        e.object->set_local_scale(e.scale * s);
        break;
    }
    case Kind::Across: {
        // Centred on the canvas and a margin past both edges, in the parent's units.
        const platform::SceneObject* parent = e.object->parent();
        const float parent_x = parent != nullptr ? parent->local_position().x : 0.0f;
        const float parent_scale =
            parent != nullptr ? std::max(std::abs(parent->local_scale().x), 1e-3f) : 1.0f;
        // Cancels the parent's offset: under a parent at x = -600 with scale 0.5, local x becomes
        // 1200, which lands on 0. The parent must already have been placed in this pass.
        e.object->set_local_position({-parent_x / parent_scale, e.position.y, e.position.z});
        e.object->set_size({(canvas.x + margin * 2.0f) / parent_scale, e.size.y});
        break;
    }
    case Kind::ParentWide:
        if (const platform::SceneObject* parent = e.object->parent()) {
            // Reads the parent's current size, so a spanning parent has to come earlier in the
            // entries.
            e.object->set_size({parent->size().x, e.size.y});
        }
        break;
    }
}

// Call it after the pop-ups are built, since it searches the engine's objects once. Both child
// names are required, which leaves out other roots.
void fit_cards_in_portrait(platform::Engine& engine, ShapeLayout& shape) {
    // A pop-up card is a root holding its shadow and its card (ui::card).
    std::vector<platform::SceneObject*> cards;
    engine.for_each_object([&cards](platform::SceneObject& o) {
        if (o.parent() == nullptr && ui::child_named(o, "card") != nullptr &&
            ui::child_named(o, "shadow") != nullptr) {
            cards.push_back(&o);
        }
    });
    for (platform::SceneObject* card : cards) {
        shape.fit_children_in_portrait(*card, ShapeLayout::Fit::Centre);
    }
}

} // namespace yatzy
