// Building blocks of the engine's on-screen faces (the sandbox services' test advert, purchase
// sheet and leaderboard screen, and the store notice): a full-screen layer on top of everything
// that catches every touch, a panel, labels and buttons registered under their names, and the back
// key taken while a screen is up. The objects belong to the engine and are removed by whoever made
// them.
#pragma once

#include "platform/core/math.h"

#include <functional>
#include <string>

namespace platform {

class Button;
class Label;
class SceneObject;

namespace detail {

// Colours shared by the sandbox screens.
inline constexpr Color sandbox_backdrop{0.05f, 0.05f, 0.08f, 0.92f};
inline constexpr Color sandbox_panel{0.97f, 0.97f, 0.97f, 1.0f};
inline constexpr Color sandbox_text{0.1f, 0.1f, 0.12f, 1.0f};
inline constexpr Color sandbox_light_text{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color sandbox_accent{0.86f, 0.18f, 0.18f, 1.0f};
inline constexpr Color sandbox_ok{0.15f, 0.55f, 0.25f, 1.0f};
inline constexpr Color sandbox_neutral{0.45f, 0.45f, 0.5f, 1.0f};

// Turns a fresh root object into a layer drawn and hit-tested above everything else (order 1000):
// a backdrop image larger than any window's view of the canvas that catches touches, so nothing
// behind it can be pressed.
void make_overlay(SceneObject& root);

// The screen takes the back key while it is up, as the phone's own screen does, so the app behind
// never sees it; `on_back` is what the key does on it.
void take_back_key(SceneObject& root, std::function<void()> on_back);

// A plain rounded rectangle under `parent`.
SceneObject& add_panel(SceneObject& parent, const std::string& name, Vec3 position, Vec2 size,
                       Color color);

// A label under `parent`, registered as `name` in the engine's registry.
Label& add_label(SceneObject& parent, const std::string& name, std::string text, Vec3 position,
                 Vec2 size, float font_size, Color color, bool bold = false);

// A button with a coloured face and a caption under `parent`, registered as `name`.
Button& add_button(SceneObject& parent, const std::string& name, std::string caption, Vec3 position,
                   Vec2 size, Color color, std::function<void()> on_click);

} // namespace detail

} // namespace platform
