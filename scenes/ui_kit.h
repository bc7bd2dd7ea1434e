// Small builders for the scenes' objects (plates, labels, buttons) and the table's palette.
// Only scene builders use them; each returns the object it made, owned by its parent.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include <string>
#include <string_view>

namespace platform {
class Button;
class SceneObject;
} // namespace platform

namespace yatzy::ui {

namespace palette {
inline constexpr platform::Color felt = platform::Color::rgb255(22, 94, 58);
inline constexpr platform::Color felt_dark = platform::Color::rgb255(14, 62, 38);
inline constexpr platform::Color paper = platform::Color::rgb255(240, 235, 222);
inline constexpr platform::Color white = platform::Color::rgb255(255, 255, 255);
inline constexpr platform::Color ink = platform::Color::rgb255(40, 44, 52);
inline constexpr platform::Color ink_soft = platform::Color::rgb255(110, 112, 118);
inline constexpr platform::Color accent = platform::Color::rgb255(144, 65, 22);
inline constexpr platform::Color gold = platform::Color::rgb255(255, 206, 84);
inline constexpr platform::Color pale_gold = platform::Color::rgb255(255, 236, 170);
inline constexpr platform::Color mint = platform::Color::rgb255(214, 238, 222);
inline constexpr platform::Color my_cell = platform::Color::rgb255(38, 120, 78);
inline constexpr platform::Color op_cell = platform::Color::rgb255(72, 84, 100);
inline constexpr platform::Color bonus_green = platform::Color::rgb255(46, 160, 90);
inline constexpr platform::Color advert_blue = platform::Color::rgb255(52, 130, 204);
inline constexpr platform::Color dim = platform::Color::rgb255(0, 0, 0, 115);
} // namespace palette

// A rectangle (rounded when radius > 0) of a colour, at a local position.
platform::SceneObject& plate(platform::SceneObject& parent, const std::string& name,
                             platform::Vec2 at, platform::Vec2 size, platform::Color color,
                             float radius = 0.0f);

struct TextStyle {
    float font_size = 40.0f;
    platform::Color color = palette::white;
    bool bold = false;
    platform::Label::Align align = platform::Label::Align::Center;
};

// A label filling a rectangle at a local position.
platform::Label& text(platform::SceneObject& parent, const std::string& name, platform::Vec2 at,
                      platform::Vec2 size, const std::string& content, TextStyle style);

// A rounded button with a caption; the caller adds its listener.
platform::Button& button(platform::SceneObject& parent, const std::string& name, platform::Vec2 at,
                         platform::Vec2 size, platform::Color color, const std::string& caption,
                         TextStyle style);

// The direct child of that name, or null (a null parent has none).
platform::SceneObject* child_named(platform::SceneObject* parent, std::string_view name);

inline platform::SceneObject* child_named(platform::SceneObject& parent, std::string_view name) {
    return child_named(&parent, name);
}

} // namespace yatzy::ui
