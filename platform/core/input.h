// Pointer and key input. Backends queue events as they arrive; the engine dispatches them at the
// start of the next frame (press/release on the same element is a click), and the app asks which
// keys went down in this frame.
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <set>
#include <vector>

namespace platform {

enum class Key { Back, Space, Enter, Up, Down, Left, Right, Tab, Num1, Num2, Num3, Num4, Num5 };

class Input {
public:
    struct PointerEvent {
        enum class Kind { Down, Move, Up, Wheel } kind;
        Vec2 screen;        // pixels, origin at the top left
        float steps = 0.0f; // Wheel: notches turned, positive away from the player (scroll up)
    };

    struct KeyEvent {
        Key key;
        bool down;
    };

    // --- backend side
    void pointer_down(Vec2 screen) { pointer_.push_back({PointerEvent::Kind::Down, screen}); }

    void pointer_move(Vec2 screen) { pointer_.push_back({PointerEvent::Kind::Move, screen}); }

    void pointer_up(Vec2 screen) { pointer_.push_back({PointerEvent::Kind::Up, screen}); }

    // A mouse wheel (or a touchpad's two-finger scroll) turned over `screen`.
    void wheel(Vec2 screen, float steps) {
        pointer_.push_back({PointerEvent::Kind::Wheel, screen, steps});
    }

    void key_down(Key key) { keys_.push_back({key, true}); }

    void key_up(Key key) { keys_.push_back({key, false}); }

    // --- app side, during a frame
    bool key_pressed(Key key) const { return pressed_.contains(key); } // went down this frame

    bool key_held(Key key) const { return held_.contains(key); }

private:
    friend class Engine;
    std::vector<PointerEvent> pointer_;
    std::vector<KeyEvent> keys_;
    std::set<Key> pressed_;
    std::set<Key> held_;
    std::uint64_t press_target_ = 0; // id of the element the pointer went down on
    Vec2 press_canvas_{0.0f};
    Vec2 last_canvas_{0.0f};
    bool dragging_ = false;
    bool pointer_is_down_ = false;
};

} // namespace platform
