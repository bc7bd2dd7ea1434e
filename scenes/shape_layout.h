// Arranges a scene for the window's shape: on a portrait canvas every part stays where the scene
// built it; on a landscape one the parts go into two columns side by side (the game's sheet on the
// left, its dice and controls on the right), each scaled up to use the height and the width. It
// follows a resize at once, during a match too. A component of the scene, owned by it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <vector>

namespace platform {
class SceneObject;
}

namespace yatzy {

class ShapeLayout : public platform::Component {
public:
    enum class Column { Left, Right };

    // The portrait size of each column's content, in canvas units, and the largest scale it may
    // take in landscape.
    struct ColumnSize {
        platform::Vec2 size{1080.0f, 1920.0f};
        float max_scale = 1.0f;
    };

    ColumnSize left;
    ColumnSize right;

    // Places the object in a column in landscape; `lift` moves it up (portrait units) there, so
    // the parts left in a column close up.
    void add(platform::SceneObject& object, Column column, float lift = 0.0f);

    void update(float dt) override;

    bool is_landscape() const { return landscape_; }

    // Applies the layout for a canvas of this size now (update calls it when the size changes).
    void arrange(platform::Vec2 canvas);

private:
    struct Entry {
        platform::SceneObject* object = nullptr;
        Column column = Column::Right;
        float lift = 0.0f;
        platform::Vec3 position{0.0f};
        platform::Vec3 scale{1.0f};
    };

    std::vector<Entry> entries_;
    platform::Vec2 arranged_for_{0.0f};
    bool landscape_ = false;
};

} // namespace yatzy
