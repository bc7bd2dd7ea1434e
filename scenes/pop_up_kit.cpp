// The pop-up builders.
#include "scenes/pop_up_kit.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/dim_layer.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace yatzy::ui {

namespace {
// Dim layers and covers share this size, so both kinds of full-screen object reach equally far.
constexpr platform::Vec2 screen_cover{8000.0f, 8000.0f};
constexpr float ribbon_height = 116.0f;
constexpr float close_diameter = 96.0f;
// How much darker a pop-up gets while another is open over it.
constexpr float guard_alpha = 0.45f;
} // namespace

// The requested darkness goes to the DimLayer component, while the image itself starts with zero
// alpha. Unlike a cover, the layer is no touch target.
platform::Image& dim_layer(platform::Engine& engine, const std::string& name, float alpha) {
    platform::SceneObject& o = engine.create_object(name);
    o.set_size(screen_cover);
    auto& image = o.add_component<platform::Image>();
    image.color = platform::Color{0.0f, 0.0f, 0.0f, 0.0f};
    image.raycast_target = false;
    o.add_component<platform::DimLayer>(alpha);
    o.set_active(false);
    return image;
}

// Only the layer is set here, so the motion keeps the defaults of PopUpMotion. The image should be
// one returned by dim_layer, because the DimLayer is looked up from it.
PopUpStyle dimmed(const platform::Image* layer) {
    return {.layer = platform::DimLayer::of(layer)};
}

Card card(platform::Engine& engine, const std::string& name, platform::Vec2 size,
          const std::string& title, PopUpStyle style) {
    // Made first, so it is drawn under the card and over every pop-up made before it.
    platform::Image* guard =
        style.layer != nullptr ? &dim_layer(engine, name + "_guard", guard_alpha) : nullptr;
    platform::SceneObject& root = engine.create_object(name);
    // The starting scale has to agree with the motion: a card that grows begins at nothing, while
    // one that does not is already full size when it is switched on.
    root.set_local_scale(style.motion.grows ? 0.0f : 1.0f);
    auto& pop_up = root.add_component<platform::PopUp>(style.motion, style.layer);
    pop_up.set_guard(platform::DimLayer::of(guard));
    // A soft shadow under the card, then the paper with a thin edge.
    plate(root, "shadow", {0.0f, -14.0f}, size, palette::shade, 52.0f);
    // Shadow and paper are siblings under the root, so scaling the root acts on both. The ribbon
    // and title hang from the paper instead.
    platform::SceneObject& body = plate(root, "card", {0.0f, 0.0f}, size, palette::paper, 48.0f);
    auto* paper = body.get_component<platform::Image>();
    paper->outline_width = 6.0f;
    paper->outline_color = palette::card_edge;
    // Measured from the card's centre to the ribbon's centre, leaving 26 units above the ribbon.
    // For a card 1000 high this is 500 - 58 - 26 = 416, so the ribbon's top is at 474 and the
    // card's at 500.
    const float ribbon_y = size.y * 0.5f - ribbon_height * 0.5f - 26.0f;
    plate(body, "ribbon", {0.0f, ribbon_y}, {size.x - 90.0f, ribbon_height}, palette::accent,
          ribbon_height * 0.5f);
    // The title's box is 110 units narrower than the ribbon, which keeps a long title 55 units
    // clear of each rounded end.
    platform::Label& heading =
        text(body, "title", {0.0f, ribbon_y}, {size.x - 200.0f, ribbon_height}, title,
             {.font_size = 54.0f, .color = palette::white, .bold = true});
    root.set_active(false);
    return Card{root, body, heading};
}

// The button's centre sits 30 units in from the top and right edges, and its radius is 48, so it
// overhangs the corner by 18 units each way. On an 800 by 1000 card the centre is at (370, 470).
platform::Button& close_button(Card& c) {
    const platform::Vec2 size = c.body.size();
    const platform::Vec2 at{size.x * 0.5f - 30.0f, size.y * 0.5f - 30.0f};
    platform::Button& b = round_button(c.body, "close", at, close_diameter, palette::ink);
    b.object().get_component<platform::Image>()->outline_width = 5.0f;
    b.object().get_component<platform::Image>()->outline_color = palette::white;
    text(b.object(), "cross", {0.0f, 4.0f}, {close_diameter, close_diameter}, "\u00d7",
         {.font_size = 76.0f, .color = palette::white, .bold = true});
    return b;
}

platform::SceneObject& cover(platform::Engine& engine, const std::string& name,
                             platform::Color color) {
    platform::SceneObject& o = engine.create_object(name);
    o.set_size(screen_cover);
    auto& image = o.add_component<platform::Image>();
    image.color = color;
    image.raycast_target = true; // nothing behind it can be pressed
    o.add_component<platform::PopUp>(platform::PopUpMotion{.grows = false}, nullptr);
    o.set_active(false);
    return o;
}

platform::Button& round_button(platform::SceneObject& parent, const std::string& name,
                               platform::Vec2 at, float diameter, platform::Color color) {
    // A square plate whose corner radius is half its side comes out as a circle.
    platform::SceneObject& o =
        plate(parent, name, at, {diameter, diameter}, color, diameter * 0.5f);
    o.get_component<platform::Image>()->raycast_target = true;
    return o.add_component<platform::Button>();
}

platform::Image& picture(platform::SceneObject& parent, const std::string& name,
                         const std::string& sprite, platform::Vec2 at, platform::Vec2 size,
                         platform::Color color) {
    platform::SceneObject& o = parent.create_child(name);
    o.set_local_position({at.x, at.y, 0.0f});
    o.set_size(size);
    auto& image = o.add_component<platform::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

// Everything vertical is a fraction of the height, so the button can be resized without the two
// texts meeting. At height 200 the title's box spans -22 to 78 and the smaller line's box -76 to
// -24, both measured from the middle.
platform::Button& two_line_button(platform::SceneObject& parent, const std::string& name,
                                  platform::Vec2 at, platform::Vec2 size, platform::Color color,
                                  const std::string& title, const std::string& line,
                                  platform::Color ink) {
    platform::SceneObject& o = plate(parent, name, at, size, color, size.y * 0.5f);
    o.get_component<platform::Image>()->raycast_target = true;
    auto& b = o.add_component<platform::Button>();
    text(o, "caption", {0.0f, size.y * 0.14f}, {size.x - 60.0f, size.y * 0.5f}, title,
         {.font_size = size.y * 0.36f, .color = ink, .bold = true});
    // The smaller line reuses the ink at a fixed alpha of 0.8, whatever alpha the ink came with.
    platform::Color soft = ink;
    soft.a = 0.8f;
    text(o, "line", {0.0f, -size.y * 0.25f}, {size.x - 60.0f, size.y * 0.26f}, line,
         {.font_size = size.y * 0.2f, .color = soft});
    return b;
}

} // namespace yatzy::ui
