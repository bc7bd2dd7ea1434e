// Arranges a scene for the window's shape. On a portrait canvas the parts stay where the scene
// built them, and where the canvas is narrower than the design's 1080 units (a screen taller
// than 16:9) the parts given to `fit_in_portrait` shrink to its width. On a landscape canvas the
// parts go into two columns side by side (the game's sheet on the left, its dice and controls on
// the right; the menu's title and stake on the left, its match buttons on the right), each scaled
// up to use the height and the width. Bars along the top and the bottom may stay there, their
// pieces moved over a column and their bands stretched across. It follows a resize at once,
// during a match too. A component of the scene, owned by it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Engine;
class SceneObject;
} // namespace platform

namespace yatzy {

class ShapeLayout : public platform::Component {
public:
    enum class Column { Left, Right };

    // How a part shrinks on a portrait canvas narrower than 1080 units, by the factor
    // canvas width / 1080: about its own place (its height on the canvas kept), about its
    // parent's origin, kept against the canvas's top or bottom edge, or only moved across (its
    // size kept: a slot whose die grows to the table's scale on its own).
    enum class Fit { InPlace, Centre, Top, Bottom, Spread };

    // The portrait size of each column's content, in canvas units, and the largest scale it may
    // take in landscape.
    struct ColumnSize {
        platform::Vec2 size{1080.0f, 1920.0f};
        float max_scale = 1.0f;
    };

    ColumnSize left;
    ColumnSize right;
    // Canvas units along the top and the bottom kept for bars across the width; the columns are
    // centred and scaled in the room between them.
    float top_band = 0.0f;
    float bottom_band = 0.0f;
    // The widest a column grows (canvas units) on a very wide canvas, the two kept together in
    // the middle; 0 lets each take half the canvas.
    float max_column_width = 0.0f;
    // Both columns take the smaller of their two scales, so their parts read at one size.
    bool one_scale = false;

    // Places the object in a column in landscape; `lift` moves it up (portrait units) there, so
    // the parts left in a column close up.
    void add(platform::SceneObject& object, Column column, float lift = 0.0f);
    // Gives a part added to a column this size (portrait units, before the column's scale) in
    // landscape: a plate behind the column's content.
    void resize_in_landscape(platform::SceneObject& object, platform::Vec2 size);
    // Makes a part added to a column as wide as the whole column in landscape (its height kept):
    // a cover over the column's controls that must not reach over the other column.
    void span_column_in_landscape(platform::SceneObject& object);
    // Gives the object its parent's width in landscape (a band inside a spanning cover). Add it
    // after its parent.
    void add_parent_wide(platform::SceneObject& object);
    // Keeps the object at its own height and moves it across, so that its point `anchor_x`
    // (portrait units) lands on the column's centre; a part wider than the column's room
    // (`width`) shrinks to fit. For the pieces of a bar that stays along an edge.
    void add_beside(platform::SceneObject& object, Column column, float anchor_x, float width);
    // Stretches the object (a band of a bar, a child of a root) across the whole canvas in
    // landscape, wherever its parent was moved. Add it after its parent.
    void add_across(platform::SceneObject& object);

    // Shrinks the object on a narrow portrait canvas (see Fit); it goes back to its built place
    // and size on any other canvas, before the landscape arrangement.
    void fit_in_portrait(platform::SceneObject& object, Fit fit);
    // The same for every child of the object (the card and its shadow of a pop-up, whose root
    // the pop-up's own motion scales).
    void fit_children_in_portrait(platform::SceneObject& object, Fit fit);

    // Runs after every arrangement with the portrait factor (1 on a canvas 1080 or more wide and
    // in landscape): the scene's own parts that follow the table's layout scale.
    std::function<void(bool landscape, float portrait_factor)> on_arranged;

    void update(float dt) override;

    // The portrait factor of the last arrangement (canvas width / 1080, at most 1; 1 in landscape).
    float portrait_factor() const { return portrait_factor_; }

    bool is_landscape() const { return landscape_; }

    // Applies the layout for a canvas of this size now (update calls it when the size changes).
    void arrange(platform::Vec2 canvas);

private:
    enum class Kind { InColumn, Beside, Across, ParentWide };

    struct Entry {
        platform::SceneObject* object = nullptr;
        Kind kind = Kind::InColumn;
        Column column = Column::Right;
        float lift = 0.0f;     // InColumn
        float anchor_x = 0.0f; // Beside
        float width = 0.0f;    // Beside
        platform::Vec3 position{0.0f};
        platform::Vec3 scale{1.0f};
        platform::Vec2 size{0.0f};
        std::optional<platform::Vec2> landscape_size;
        bool spans_column = false;
    };

    static Entry entry_for(platform::SceneObject& object, Kind kind);
    void place(const Entry& e) const;
    float column_width(platform::Vec2 canvas) const;

    struct FitEntry {
        platform::SceneObject* object = nullptr;
        Fit fit = Fit::InPlace;
        platform::Vec3 position{0.0f};
        platform::Vec3 scale{1.0f};
    };

    void fit(const FitEntry& e, float factor) const;

    std::vector<Entry> entries_;
    std::vector<FitEntry> fits_;
    platform::Vec2 arranged_for_{0.0f};
    bool landscape_ = false;
    float portrait_factor_ = 1.0f;
    float left_scale_ = 1.0f;
    float right_scale_ = 1.0f;
};

// Gives every pop-up card of the scene built so far (a root with its "shadow" and "card") to the
// layout, so that its card and shadow shrink on a narrow portrait canvas.
void fit_cards_in_portrait(platform::Engine& engine, ShapeLayout& shape);

} // namespace yatzy
