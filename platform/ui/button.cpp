// Button clicks.
#include "platform/ui/button.h"

namespace platform {

void Button::add_listener(std::function<void()> on_click) {
    listeners_.push_back(std::move(on_click));
}

void Button::click() {
    if (!interactable) {
        return;
    }
    // A callback may add listeners or remove this button's object; run a copy.
    auto listeners = listeners_;
    for (auto& listener : listeners) {
        listener();
    }
}

} // namespace platform
