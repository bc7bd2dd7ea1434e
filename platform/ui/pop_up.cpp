// A pop-up's opening and closing, with its share of the dimming layer.
#include "platform/ui/pop_up.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/dim_layer.h"
#include "platform/ui/tweens.h"

#include <utility>

namespace platform {

// Ties together a panel's active flag, its scale tween and its shares of the dimming layers.
// Layers are remembered by object id, 0 for none, and looked up at each use, so one destroyed
// earlier is simply skipped. open and close share one tween handle and the closing flag, and each
// kills the running tween first, so the later call decides how the panel ends up. The free
// functions at the end find the component on a panel and forward to it.
PopUp::PopUp(PopUpMotion motion, DimLayer* layer)
    : motion_(motion)
    , layer_id_(layer != nullptr ? layer->object().id() : 0) {}

PopUp* PopUp::of(const SceneObject* panel) {
    return panel != nullptr ? panel->get_component<PopUp>() : nullptr;
}

namespace {

DimLayer* layer_by_id(const Engine& engine, std::uint64_t id) {
    if (id == 0) {
        return nullptr;
    }
    SceneObject* o = engine.object_by_id(id);
    return o != nullptr && !o->is_destroying() ? o->get_component<DimLayer>() : nullptr;
}

} // namespace

DimLayer* PopUp::layer() const {
    return layer_by_id(engine(), layer_id_);
}

void PopUp::set_guard(DimLayer* guard) {
    guard_id_ = guard != nullptr ? guard->object().id() : 0;
}

// Skips this pop-up, and does not count one that is shrinking away, because is_open is already
// false for it.
bool PopUp::another_is_open() const {
    bool found = false;
    engine().for_each_in_draw_order([this, &found](SceneObject& o) {
        const PopUp* p = o.get_component<PopUp>();
        found = found || (p != nullptr && p != this && p->is_open());
    });
    return found;
}

bool PopUp::is_open() const {
    return object().active_self() && !closing_;
}

void PopUp::open() {
    tween_.kill();
    closing_ = false;
    SceneObject& panel = object();
    if (DimLayer* guard = layer_by_id(engine(), guard_id_); guard != nullptr && another_is_open()) {
        guard->hold(panel);
    }
    if (DimLayer* dim = layer()) {
        dim->hold(panel);
    }
    panel.set_active(true);
    // Only the target scale is given: the tween starts from the panel's current scale, so one
    // reopened when it has shrunk to 0.4 grows from 0.4 to 1.
    if (motion_.grows) {
        tween_ = tween::scale(panel, 1.0f, motion_.time).set_ease(motion_.opening);
    }
}

void PopUp::close(std::function<void()> then) {
    tween_.kill();
    SceneObject& panel = object();
    // Released without asking whether open took it; erasing an id that is not in the set changes
    // nothing.
    if (DimLayer* guard = layer_by_id(engine(), guard_id_)) {
        guard->release(panel);
    }
    if (DimLayer* dim = layer()) {
        dim->release(panel);
    }
    if (!motion_.grows) {
        closing_ = false;
        panel.set_active(false);
        if (then) {
            then();
        }
        return;
    }
    // The panel stays active while it shrinks, so this flag is what makes is_open false meanwhile.
    closing_ = true;
    tween_ = tween::scale(panel, 0.0f, motion_.time)
                 .set_ease(motion_.closing)
                 .on_complete([this, then = std::move(then)] {
                     // Flag and visibility are settled before the closing step, so it finds the
                     // pop-up neither open nor closing.
                     closing_ = false;
                     object().set_active(false);
                     if (then) {
                         then();
                     }
                 });
}

namespace {

PopUp* pop_up_of(SceneObject* panel, const char* what) {
    if (panel == nullptr) {
        return nullptr;
    }
    PopUp* p = PopUp::of(panel);
    if (p == nullptr) {
        panel->engine().log().line(std::string(what) + ": " + panel->name() +
                                   " is not built as a pop-up; nothing happens");
    }
    return p;
}

} // namespace

bool open_pop_up(SceneObject* panel) {
    PopUp* p = pop_up_of(panel, "open_pop_up");
    if (p != nullptr) {
        p->open();
    }
    return p != nullptr;
}

// When this returns false, `then` is dropped without being run.
bool close_pop_up(SceneObject* panel, std::function<void()> then) {
    PopUp* p = pop_up_of(panel, "close_pop_up");
    if (p != nullptr) {
        p->close(std::move(then));
    }
    return p != nullptr;
}

} // namespace platform
