// Key shortcuts and focus lists.
#include "platform/key_shortcut.h"

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/scene_object.h"

namespace platform {

// Turns key presses into button clicks and moves one focus along a list of buttons. Each update
// polls the engine's input; moves go through set_focus, which updates the buttons and focused_
// together, with -1 for no focus.
void KeyShortcut::update(float) {
    if (engine().input().key_pressed(key_)) {
        if (Button* b = object().get_component<Button>()) {
            b->click();
        }
    }
}

void FocusList::set_focus(int index) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] != nullptr) {
            buttons[i]->set_focus(static_cast<int>(i) == index);
        }
    }
    focused_ = index;
}

void FocusList::on_disable() {
    set_focus(-1);
}

void FocusList::update(float) {
    const Input& input = engine().input();
    const int count = static_cast<int>(buttons.size());
    auto usable = [&](int i) {
        return buttons[static_cast<std::size_t>(i)] != nullptr &&
               buttons[static_cast<std::size_t>(i)]->object().active_in_hierarchy();
    };
    auto step = [&](int direction) {
        if (count == 0) {
            return;
        }
        // Without a focus, start just outside the list: with three buttons, forward gives (-1 + 1
        // + 3) % 3 = 0 and backward (3 - 1 + 3) % 3 = 2.
        int i = focused_ < 0 ? (direction > 0 ? -1 : count) : focused_;
        // One lap at most, so the focus stays put when no button is usable.
        for (int tries = 0; tries < count; ++tries) {
            i = (i + direction + count) % count;
            if (usable(i)) {
                set_focus(i);
                return;
            }
        }
    };
    if (input.key_pressed(next)) {
        step(+1);
    }
    if (input.key_pressed(previous)) {
        step(-1);
    }
    // Tested after the moves, so a press in the same frame clicks the newly focused button.
    if (input.key_pressed(press) && focused_ >= 0 && focused_ < count && usable(focused_)) {
        buttons[static_cast<std::size_t>(focused_)]->click();
    }
}

} // namespace platform
