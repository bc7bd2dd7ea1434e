// The sandbox screens' layer, panels, labels and buttons, and their hold on the back key.
#include "platform/overlay/sandbox_overlay.h"

#include "platform/core/back_key_handler.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include <utility>

namespace platform::detail {

namespace {

// Wide enough for a landscape desktop window showing the portrait canvas, with room to spare.
constexpr float backdrop_scale = 4.0f;

} // namespace

void make_overlay(SceneObject& root) {
    root.set_order(1000);
    root.set_local_position({0.0f, 0.0f, 0.0f});
    // The rectangle is centred on the object, so at the canvas origin a 1080 x 1920 canvas gives
    // 4320 x 7680 units, reaching 2160 to each side and 3840 up and down.
    root.set_size({Camera::canvas_width * backdrop_scale, Camera::canvas_height * backdrop_scale});
    Image& backdrop = root.add_component<Image>();
    backdrop.color = sandbox_backdrop;
    backdrop.raycast_target = true;
}

void take_back_key(SceneObject& root, std::function<void()> on_back) {
    // The handler is a component of the root, so it lives no longer than the layer; whatever
    // `on_back` captures must last as long.
    root.add_component<BackKeyHandler>(std::move(on_back));
}

SceneObject& add_panel(SceneObject& parent, const std::string& name, Vec3 position, Vec2 size,
                       Color color) {
    // Position is relative to `parent`. Unlike labels and buttons, a panel is not entered in the
    // registry, so its name cannot be looked up there.
    SceneObject& panel = parent.create_child(name);
    panel.set_local_position(position);
    panel.set_size(size);
    Image& image = panel.add_component<Image>();
    image.color = color;
    image.corner_radius = 32.0f;
    return panel;
}

Label& add_label(SceneObject& parent, const std::string& name, std::string text, Vec3 position,
                 Vec2 size, float font_size, Color color, bool bold) {
    SceneObject& o = parent.create_child(name);
    o.set_local_position(position);
    o.set_size(size);
    Label& label = o.add_component<Label>();
    label.text = std::move(text);
    label.font_size = font_size;
    label.color = color;
    label.bold = bold;
    // The object is registered, not its Label; a lookup by name has to fetch the component from
    // it.
    parent.engine().registry().add(name, o);
    return label;
}

Button& add_button(SceneObject& parent, const std::string& name, std::string caption, Vec3 position,
                   Vec2 size, Color color, std::function<void()> on_click) {
    SceneObject& o = parent.create_child(name);
    o.set_local_position(position);
    o.set_size(size);
    Image& face = o.add_component<Image>();
    face.color = color;
    // Half the height rounds the short ends fully: a button 120 units high gets a radius of 60.
    face.corner_radius = size.y * 0.5f;
    face.raycast_target = true;
    Button& button = o.add_component<Button>();
    button.add_listener(std::move(on_click));
    // The caption is a child at local position zero with the button's size, so it stays centred on
    // the face and moves with it.
    SceneObject& text = o.create_child(name + ".caption");
    text.set_size(size);
    Label& label = text.add_component<Label>();
    label.text = std::move(caption);
    // Text scales with the button: a height of 120 gives a font size of 54.
    label.font_size = size.y * 0.45f;
    label.color = sandbox_light_text;
    label.bold = true;
    parent.engine().registry().add(name, o);
    return button;
}

} // namespace platform::detail
