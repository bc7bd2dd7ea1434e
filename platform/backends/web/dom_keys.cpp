// The keyboard map of the browser.
#include "platform/backends/web/dom_keys.h"

#include <array>
#include <utility>

namespace platform {

std::optional<Key> key_for_dom(std::string_view key, std::string_view code, bool ctrl, bool alt,
                               bool meta) {
    if (ctrl || alt || meta) {
        return std::nullopt;
    }
    // `key` is what the keyboard layout produces; `code` the physical key. Digits are taken from
    // either, so they work on any layout and on phones (whose on-screen keys may send no code).
    static constexpr std::array<std::pair<std::string_view, Key>, 10> by_key{{
        {"Escape", Key::Back},
        {"Esc", Key::Back},
        {" ", Key::Space},
        {"Spacebar", Key::Space},
        {"Enter", Key::Enter},
        {"Tab", Key::Tab},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
    }};
    for (const auto& [name, k] : by_key) {
        if (key == name) {
            return k;
        }
    }
    static constexpr std::array<Key, 5> digits{Key::Num1, Key::Num2, Key::Num3, Key::Num4,
                                               Key::Num5};
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '5') {
        return digits[static_cast<std::size_t>(key[0] - '1')];
    }
    for (std::string_view prefix : {std::string_view("Digit"), std::string_view("Numpad")}) {
        if (code.size() == prefix.size() + 1 && code.substr(0, prefix.size()) == prefix) {
            const char d = code.back();
            if (d >= '1' && d <= '5') {
                return digits[static_cast<std::size_t>(d - '1')];
            }
        }
    }
    if (code == "Space") {
        return Key::Space;
    }
    if (code == "NumpadEnter") {
        return Key::Enter;
    }
    return std::nullopt;
}

} // namespace platform
