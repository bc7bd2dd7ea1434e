// How the pop-ups of both scenes open and close: the dimming layer fades to 0.7 and catches
// touches, or stops catching at once and fades out, then hides; a panel is shown and grows from
// scale 0 to 1, or shrinks to 0 and is then hidden. Owned by the controller that opens the panels,
// for its life. Each object's latest animation replaces the one before, so a close still running
// can never hide a layer or a panel that was opened again meanwhile.
#pragma once

#include "platform/anim/easing.h"
#include "platform/anim/tween_handle.h"

#include <functional>
#include <map>
#include <set>

namespace platform {
class Image;
class SceneObject;
} // namespace platform

namespace yatzy {

class PopUpMotion {
public:
    static constexpr float dim_alpha = 0.7f;
    static constexpr float dim_time = 0.5f;
    static constexpr float panel_time = 0.4f;

    // The dimming layer: shown, alpha to 0.7 over 0.5 s, catching touches.
    void dim_on(platform::Image* layer);
    // Stops catching touches at once, alpha to 0 over 0.5 s, then hidden.
    void dim_off(platform::Image* layer);

    // Shows the panel and scales it to 1 over 0.4 s.
    void grow(platform::SceneObject* panel, platform::Ease ease);
    // Scales the panel to 0 over 0.4 s; when that completes, hides it and runs `then`.
    void shrink(platform::SceneObject* panel, platform::Ease ease,
                std::function<void()> then = nullptr);

    // Shows or hides a panel at once (no animation), ending any animation of it.
    void show_now(platform::SceneObject* panel);
    void hide_now(platform::SceneObject* panel);

    // Whether the panel is shrinking toward its hiding (so no longer open for the player).
    bool is_closing(const platform::SceneObject* panel) const { return closing_.contains(panel); }

private:
    platform::TweenHandle& latest(const void* target);
    std::map<const void*, platform::TweenHandle> latest_;
    std::set<const void*> closing_;
};

} // namespace yatzy
