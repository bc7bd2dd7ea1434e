// A pop-up panel: a component on the panel's object that owns how it comes and goes, so a scene
// makes a pop-up by building it with its motion and its dimming layer, and its controller's
// open_ and close_ operations call open and close. Opening takes a share of the dimming layer
// (when it has one) and shows the panel, growing it to scale 1 (or showing it at once); closing
// gives the share back and shrinks the panel to 0, then hides it (or hides it at once) and runs
// the closing step. The latest call wins: a close still running never hides a panel opened again
// meanwhile, and its closing step is then dropped. A pop-up that opens while another is open
// also holds its guard, when it has one: a layer of its own drawn just under it, which dims the
// pop-up beneath and takes every touch meant for it, so only the top-most pop-up can be pressed.
// Lives with its object.
#pragma once

#include "platform/anim/easing.h"
#include "platform/anim/tween_handle.h"
#include "platform/core/component.h"

#include <cstdint>
#include <functional>

namespace platform {

class DimLayer;

// How a pop-up comes and goes.
struct PopUpMotion {
    bool grows = true; // scaled from 0 to 1 and back; false: shown and hidden at once
    Ease opening = Ease::OutExpo;
    Ease closing = Ease::OutExpo;
    float time = 0.4f;
};

class PopUp : public Component {
public:
    // `layer` may be null: the pop-up dims nothing (it covers the screen itself, or lies over
    // another pop-up that does).
    PopUp(PopUpMotion motion, DimLayer* layer);

    // The pop-up built on this object, or null.
    static PopUp* of(const SceneObject* panel);

    void open();
    // `then` runs once the panel is hidden.
    void close(std::function<void()> then = nullptr);

    // Shown and not closing.
    bool is_open() const;

    bool is_closing() const { return closing_; }

    const PopUpMotion& motion() const { return motion_; }

    // Its dimming layer, or null (none, or gone).
    DimLayer* layer() const;

    // The layer held while this pop-up lies over another open one (drawn just under this
    // pop-up and over every pop-up made before it); null: none.
    void set_guard(DimLayer* guard);

private:
    PopUpMotion motion_;
    // Whether another pop-up of the scene is open.
    bool another_is_open() const;

    std::uint64_t layer_id_ = 0;
    std::uint64_t guard_id_ = 0;
    TweenHandle tween_;
    bool closing_ = false;
};

// The controllers' side: opens or closes the pop-up built on `panel`. False when there is none
// (a null panel, or an object not built as a pop-up, which is logged).
bool open_pop_up(SceneObject* panel);
bool close_pop_up(SceneObject* panel, std::function<void()> then = nullptr);

} // namespace platform
