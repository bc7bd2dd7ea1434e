// A screen that takes the back key itself, as a system screen over the app does on a phone (an
// advert, a purchase sheet, the game services' boards): a component on that screen's object.
// When the back key goes down, the engine gives it to the top-most shown handler, in drawing
// order, at the input step of the frame; the app then does not see the key in that frame.
#pragma once

#include "platform/core/component.h"

#include <functional>
#include <utility>

namespace platform {

class BackKeyHandler final : public Component {
public:
    // What the back key does on this screen; empty: nothing (the key is still taken).
    explicit BackKeyHandler(std::function<void()> on_back)
        : on_back_(std::move(on_back)) {}

    void take_back_key() {
        if (on_back_) {
            on_back_();
        }
    }

private:
    std::function<void()> on_back_;
};

} // namespace platform
