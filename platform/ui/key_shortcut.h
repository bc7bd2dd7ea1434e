// Keyboard play: a key that presses its object's button (Space for the roll button, 1 to 5 for
// the dice), and a focus list that arrow keys move through and Enter presses (the score cells).
// A focus that a pop-up covers is taken away. Both go through Button::click, so a disabled button
// stays disabled from the keyboard too, and only reach a button that a press could reach: nothing
// covers it (a pop-up, an advert).
#pragma once

#include "platform/core/component.h"
#include "platform/core/input.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Button;
class SceneObject;

class KeyShortcut : public Component {
public:
    explicit KeyShortcut(Key key)
        : key_(key) {}

    void update(float dt) override;

    Key key() const { return key_; }

private:
    Key key_;
};

class FocusList : public Component {
public:
    // The buttons in focus order; entries whose object is hidden or gone are skipped. The list
    // keeps the objects' identities, not pointers, so a button that goes first never dangles.
    void set_buttons(const std::vector<Button*>& buttons);
    std::vector<Key> previous = {Key::Up};
    std::vector<Key> next = {Key::Down};
    std::vector<Key> press = {Key::Enter};
    // Entries the app says are spent (a written cell): skipped, and a focus on one that becomes
    // spent is taken away. Empty: none is.
    std::function<bool(int)> is_spent;

    void update(float dt) override;
    void on_disable() override;

    // The focused entry, or -1 before the first arrow key.
    int focused() const { return focused_; }

    void set_focus(int index);

private:
    Button* button(int index) const;
    std::vector<std::uint64_t> ids_;
    int focused_ = -1;
};

} // namespace platform
