// The pop-ups' fades and scalings.
#include "presentation/pop_up_motion.h"

#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/tweens.h"

namespace yatzy {

// Every operation first goes through latest(), which ends the animation stored for that object and
// clears its closing mark. The animated ones then put their new tween in the returned slot. The
// object's address is the key, for layers and panels alike.
platform::TweenHandle& PopUpMotion::latest(const void* target) {
    closing_.erase(target);
    platform::TweenHandle& h = latest_[target];
    h.kill();
    return h;
}

void PopUpMotion::dim_on(platform::Image* layer) {
    if (layer == nullptr) {
        return;
    }
    platform::TweenHandle& h = latest(layer);
    layer->object().set_active(true);
    h = platform::tween::alpha(*layer, dim_alpha, dim_time);
    layer->raycast_target = true;
}

void PopUpMotion::dim_off(platform::Image* layer) {
    if (layer == nullptr) {
        return;
    }
    platform::TweenHandle& h = latest(layer);
    layer->raycast_target = false;
    platform::SceneObject* o = &layer->object();
    h = platform::tween::alpha(*layer, 0.0f, dim_time).on_complete([o] { o->set_active(false); });
}

void PopUpMotion::grow(platform::SceneObject* panel, platform::Ease ease) {
    if (panel == nullptr) {
        return;
    }
    platform::TweenHandle& h = latest(panel);
    panel->set_active(true);
    // The tween starts from the panel's scale at that moment, so a panel reopened halfway through
    // shrinking grows on from there.
    h = platform::tween::scale(*panel, 1.0f, panel_time).set_ease(ease);
}

void PopUpMotion::shrink(platform::SceneObject* panel, platform::Ease ease,
                         std::function<void()> then) {
    if (panel == nullptr) {
        return;
    }
    platform::TweenHandle& h = latest(panel);
    // Must follow latest(), which erases this mark.
    closing_.insert(panel);
    h = platform::tween::scale(*panel, 0.0f, panel_time)
            .set_ease(ease)
            .on_complete([this, panel, then = std::move(then)] {
                // Cleared before `then` runs, so `then` can open the panel again without a stale
                // closing mark.
                closing_.erase(panel);
                panel->set_active(false);
                if (then) {
                    then();
                }
            });
}

void PopUpMotion::show_now(platform::SceneObject* panel) {
    if (panel != nullptr) {
        latest(panel);
        panel->set_active(true);
    }
}

void PopUpMotion::hide_now(platform::SceneObject* panel) {
    if (panel != nullptr) {
        latest(panel);
        panel->set_active(false);
    }
}

} // namespace yatzy
