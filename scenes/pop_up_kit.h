// Builders for the pop-ups of both scenes: the full-screen dimming layer, a paper card with a
// title ribbon and an optional close button, full-screen cover panels, round icon buttons and
// two-line buttons. Every card and cover is built as a pop-up (platform::PopUp) with its motion
// and the dimming layer it holds while open, so its controller only opens and closes it. Only
// scene builders use them; each returns what it made, owned by its parent (or by the scene, for
// roots).
#pragma once

#include "platform/core/math.h"
#include "platform/ui/dim_layer.h"
#include "platform/ui/pop_up.h"

#include "scenes/ui_kit.h"

#include <string>

namespace platform {
class Button;
class DimLayer;
class Engine;
class Image;
class Label;
class SceneObject;
} // namespace platform

namespace yatzy::ui {

namespace palette {
inline constexpr platform::Color brown_ink = platform::Color::rgb255(70, 44, 8);
inline constexpr platform::Color card_edge = platform::Color::rgb255(214, 196, 160);
inline constexpr platform::Color shade = platform::Color::rgb255(0, 0, 0, 90);
inline constexpr platform::Color night = platform::Color::rgb255(10, 40, 25);
} // namespace palette

// The full-screen dimming layer: black, transparent and hidden until a pop-up holds it
// (platform::DimLayer), then as dark as `alpha`.
platform::Image& dim_layer(platform::Engine& engine, const std::string& name,
                           float alpha = platform::DimLayer::dim_alpha);

// How a card comes and goes: its motion, and the dimming layer it holds while open (null: none).
struct PopUpStyle {
    platform::DimLayer* layer = nullptr;
    platform::PopUpMotion motion{};
};

// Over the dimming layer made by dim_layer: grown in and out over 0.4 s, ease-out-expo.
PopUpStyle dimmed(const platform::Image* layer);

struct Card {
    platform::SceneObject& root; // the pop-up itself: what opens and closes
    platform::SceneObject& body; // the paper card, for the pop-up's contents
    platform::Label& title;
};

// A pop-up card of `size` at the canvas centre, with a title ribbon across its top, coming and
// going as `style` says. It rests hidden, at scale 0 when it grows in, else at scale 1. A card
// that dims the scene also gets a guard just under it, for when it opens over another pop-up.
Card card(platform::Engine& engine, const std::string& name, platform::Vec2 size,
          const std::string& title, PopUpStyle style);

// A round close button (a cross) at the card's top right corner; the caller adds its listener.
platform::Button& close_button(Card& card);

// A full-screen opaque panel that catches every touch, resting hidden at scale 1: a pop-up shown
// and hidden at once, without a dimming layer.
platform::SceneObject& cover(platform::Engine& engine, const std::string& name,
                             platform::Color color);

// A round button of `diameter` with nothing on it; the caller adds an icon and its listener.
platform::Button& round_button(platform::SceneObject& parent, const std::string& name,
                               platform::Vec2 at, float diameter, platform::Color color);

// A picture by name, tinted.
platform::Image& picture(platform::SceneObject& parent, const std::string& name,
                         const std::string& sprite, platform::Vec2 at, platform::Vec2 size,
                         platform::Color color = palette::white);

// A rounded button with a title and a smaller line under it.
platform::Button& two_line_button(platform::SceneObject& parent, const std::string& name,
                                  platform::Vec2 at, platform::Vec2 size, platform::Color color,
                                  const std::string& title, const std::string& line,
                                  platform::Color ink);

} // namespace yatzy::ui
