// The engine's census: what is alive, and what an earlier scene left behind. Reads the engine's
// bookkeeping only; it never dereferences a pointer it has not found among the live objects and
// components, so a leftover is counted, not touched.
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/engine_parts.h"
#include "platform/core/scene_object.h"

#include <unordered_set>

namespace platform {

namespace {

const SceneObject& root_of(const SceneObject& o) {
    const SceneObject* at = &o;
    while (at->parent() != nullptr) {
        at = at->parent();
    }
    return *at;
}

} // namespace

Engine::Census Engine::census() const {
    Census c;
    std::unordered_set<const SceneObject*> live;
    std::unordered_set<const SceneObject*> leftover;
    for (const auto& [id, object] : p_->objects_) {
        live.insert(object);
        if (id < p_->scene_first_id_ && !root_of(*object).kept_across_scenes()) {
            leftover.insert(object);
        }
    }
    c.objects = live.size();
    c.leftover_objects = leftover.size();

    std::unordered_set<const Component*> components;
    for (const Component* k : p_->components_) {
        if (k != nullptr && !k->removed_) {
            components.insert(k);
        }
    }
    c.components = components.size();

    p_->routines_.for_each_waiting_owner([&](const Component* owner) {
        ++c.routines;
        if (!components.contains(owner) || leftover.contains(owner->object_)) {
            ++c.leftover_routines;
        }
    });
    p_->tweens_.for_each_running([&](const Tween& t) {
        ++c.tweens;
        bool left = false;
        t.for_each_target([&](const SceneObject* target) {
            left = left || !live.contains(target) || leftover.contains(target);
        });
        c.leftover_tweens += left ? 1 : 0;
    });
    return c;
}

} // namespace platform
