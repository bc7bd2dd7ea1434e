// What the shape tests look at: the window shapes a player meets, and the boxes of what a scene
// shows (its reachable buttons, its labels with text) against the window and against each other.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

#include <map>
#include <string>

namespace test {

using Rect = platform::Engine::Rect;

struct Shape {
    int width;
    int height;
};

inline std::string named(const Shape& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

inline bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Whether the rectangle lies inside the window (canvas units, a hair of rounding allowed).
inline bool inside_window(const platform::Engine& engine, const Rect& r) {
    const platform::Vec2 half = engine.canvas_size() * 0.5f;
    return r.min.x >= -half.x - 0.5f && r.max.x <= half.x + 0.5f && r.min.y >= -half.y - 0.5f &&
           r.max.y <= half.y + 0.5f;
}

inline std::string name_of(const platform::Engine& engine, const platform::SceneObject& o) {
    const std::string name = engine.registry().name_of(o);
    return name.empty() ? o.name() : name;
}

// The buttons a press can reach now, by registered name (or object name).
inline std::map<std::string, Rect> reachable_buttons(platform::Engine& engine) {
    std::map<std::string, Rect> found;
    engine.for_each_object([&](platform::SceneObject& o) {
        if (o.get_component<platform::Button>() != nullptr && engine.is_reachable(o)) {
            if (const auto r = engine.canvas_rect(o)) {
                found[name_of(engine, o)] = *r;
            }
        }
    });
    return found;
}

// Every shown label with text and a box of some size, by object name and parent's name.
inline std::map<std::string, Rect> shown_labels(platform::Engine& engine) {
    std::map<std::string, Rect> found;
    engine.for_each_object([&](platform::SceneObject& o) {
        const auto* label = o.get_component<platform::Label>();
        if (label == nullptr || label->text.empty() || !o.active_in_hierarchy()) {
            return;
        }
        if (const auto r = engine.canvas_rect(o); r && r->max.x - r->min.x > 1.0f) {
            const std::string parent = o.parent() != nullptr ? o.parent()->name() + "/" : "";
            found[parent + name_of(engine, o)] = *r;
        }
    });
    return found;
}

} // namespace test
