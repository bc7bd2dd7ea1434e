// The scene builders' object makers.
#include "scenes/ui_kit.h"

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

namespace yatzy::ui {

// The position is relative to the parent, with z at 0. The object is returned so that callers can
// add further components or children to it, as button does.
platform::SceneObject& plate(platform::SceneObject& parent, const std::string& name,
                             platform::Vec2 at, platform::Vec2 size, platform::Color color,
                             float radius) {
    platform::SceneObject& o = parent.create_child(name);
    o.set_local_position({at.x, at.y, 0.0f});
    o.set_size(size);
    auto& image = o.add_component<platform::Image>();
    image.color = color;
    image.corner_radius = radius;
    return o;
}

// Returns the label rather than its object, so a caller can change the text later without looking
// the component up.
platform::Label& text(platform::SceneObject& parent, const std::string& name, platform::Vec2 at,
                      platform::Vec2 size, const std::string& content, TextStyle style) {
    platform::SceneObject& o = parent.create_child(name);
    o.set_local_position({at.x, at.y, 0.0f});
    o.set_size(size);
    auto& label = o.add_component<platform::Label>();
    label.text = content;
    label.font_size = style.font_size;
    label.color = style.color;
    label.bold = style.bold;
    label.align = style.align;
    return label;
}

platform::Button& button(platform::SceneObject& parent, const std::string& name, platform::Vec2 at,
                         platform::Vec2 size, platform::Color color, const std::string& caption,
                         TextStyle style) {
    // A radius of half the height rounds the ends fully. The plate brings the Image that the next
    // line fetches, so that pointer is not null.
    platform::SceneObject& o = plate(parent, name, at, size, color, size.y * 0.5f);
    o.get_component<platform::Image>()->raycast_target = true;
    auto& b = o.add_component<platform::Button>();
    // The caption is a child of the plate with the same size, so it moves with the button.
    text(o, "caption", {0.0f, 0.0f}, size, caption, style);
    return b;
}

// Looks at direct children only and returns the first match. Accepting a null parent lets lookups
// be nested: a miss at one level simply yields null at the end.
platform::SceneObject* child_named(platform::SceneObject* parent, std::string_view name) {
    if (parent == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < parent->child_count(); ++i) {
        if (parent->child(i).name() == name) {
            return &parent->child(i);
        }
    }
    return nullptr;
}

} // namespace yatzy::ui
