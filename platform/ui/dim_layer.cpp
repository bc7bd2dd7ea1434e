// The shared dimming layer: its shares and its fades.
#include "platform/ui/dim_layer.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/tweens.h"

#include <iterator>

namespace platform {

// Keeps the layer shown for as long as a live, visible object holds a share. hold and release edit
// the set of holder ids and then call on or off. off first asks is_held, which prunes stale ids,
// so a share left by a hidden or destroyed pop-up cannot keep the screen dark. Both directions use
// one fade handle, and each kills the running fade before starting its own.
DimLayer* DimLayer::of(const Image* image) {
    return image != nullptr ? image->object().get_component<DimLayer>() : nullptr;
}

Image* DimLayer::image() const {
    return object().get_component<Image>();
}

void DimLayer::hold(const SceneObject& holder) {
    holders_.insert(holder.id());
    // No pruning here: a pop-up takes its share before it is made active, and a prune now would
    // drop it.
    on();
}

void DimLayer::release(const SceneObject& holder) {
    holders_.erase(holder.id());
    off();
}

void DimLayer::on() {
    Image* layer = image();
    if (layer == nullptr) {
        return;
    }
    fade_.kill();
    object().set_active(true);
    fade_ = tween::alpha(*layer, alpha_, fade_time);
    layer->raycast_target = true;
}

void DimLayer::off() {
    Image* layer = image();
    if (layer == nullptr || is_held()) {
        return;
    }
    fade_.kill();
    layer->raycast_target = false;
    SceneObject* o = &object();
    fade_ = tween::alpha(*layer, 0.0f, fade_time).on_complete([o] { o->set_active(false); });
}

bool DimLayer::is_held() {
    prune();
    return !holders_.empty();
}

void DimLayer::prune() {
    for (auto it = holders_.begin(); it != holders_.end();) {
        const SceneObject* o = engine().object_by_id(*it);
        const bool holds = o != nullptr && !o->is_destroying() && o->active_self();
        it = holds ? std::next(it) : holders_.erase(it);
    }
}

} // namespace platform
