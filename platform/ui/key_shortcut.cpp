// Key shortcuts and focus lists.
#include "platform/ui/key_shortcut.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

namespace platform {

// The press takes the same path as a touch, so Button::click still checks the enabled flag; an
// object without a Button is left alone.
void KeyShortcut::update(float) {
    if (engine().input().key_pressed(key_) && engine().is_reachable(object())) {
        if (Button* b = object().get_component<Button>()) {
            b->click();
        }
    }
}

void FocusList::set_buttons(const std::vector<Button*>& buttons) {
    // Must run before the ids are replaced: set_focus finds the buttons through ids_, so clearing
    // first would leave the old button marked as focused.
    set_focus(-1);
    ids_.clear();
    for (Button* b : buttons) {
        // A null entry still takes a slot, so indices keep matching the caller's list and the ones
        // handed to is_spent.
        ids_.push_back(b != nullptr ? b->object().id() : 0);
    }
}

Button* FocusList::button(int index) const {
    if (index < 0 || index >= static_cast<int>(ids_.size())) {
        return nullptr;
    }
    SceneObject* o = engine().object_by_id(ids_[static_cast<std::size_t>(index)]);
    return o != nullptr && !o->is_destroying() ? o->get_component<Button>() : nullptr;
}

void FocusList::set_focus(int index) {
    // Visits every entry, so the previous holder loses its flag as the new one gains it; -1
    // matches no entry and clears them all.
    for (int i = 0; i < static_cast<int>(ids_.size()); ++i) {
        if (Button* b = button(i)) {
            b->set_focus(i == index);
        }
    }
    focused_ = index;
}

void FocusList::on_disable() {
    set_focus(-1);
}

void FocusList::update(float) {
    const Input& input = engine().input();
    const int count = static_cast<int>(ids_.size());
    auto usable = [&](int i) {
        Button* b = button(i);
        return b != nullptr && engine().is_reachable(b->object()) && !(is_spent && is_spent(i));
    };
    if (focused_ >= 0 && !usable(focused_)) {
        set_focus(-1); // written, covered or gone: no ring stays on it
    }
    auto any_pressed = [&](const std::vector<Key>& keys) {
        for (Key k : keys) {
            if (input.key_pressed(k)) {
                return true;
            }
        }
        return false;
    };
    auto step = [&](int direction) {
        if (count == 0) {
            return;
        }
        // With five entries and no focus, a forward step starts at -1 and tries 0 first, a
        // backward one starts at 5 and tries 4.
        int i = focused_ < 0 ? (direction > 0 ? -1 : count) : focused_;
        for (int tries = 0; tries < count; ++tries) {
            // Adding count keeps the sum from going negative: from 0 back gives (0 - 1 + 5) % 5 =
            // 4.
            i = (i + direction + count) % count;
            if (usable(i)) {
                set_focus(i);
                return;
            }
        }
    };
    if (any_pressed(next)) {
        step(+1);
    }
    if (any_pressed(previous)) {
        step(-1);
    }
    // Comes after the moves, so a press in the same frame lands on the newly focused entry.
    if (any_pressed(press) && focused_ >= 0 && focused_ < count && usable(focused_)) {
        button(focused_)->click();
    }
}

} // namespace platform
