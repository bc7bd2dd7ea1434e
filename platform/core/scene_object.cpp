// Scene objects: hierarchy, activity and transforms.
#include "platform/core/scene_object.h"

#include "platform/core/engine.h"
#include "platform/core/engine_parts.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

// Objects form a tree: a parent owns its children, the engine owns the roots, and each child
// points back to its parent with a plain pointer. Activity and transforms are stored locally and
// worked out by walking up the parents on each call, so nothing needs refreshing when an ancestor
// changes. The engine is told of new objects, added components, activity changes and removals
// after the object's own state has been updated.
SceneObject::SceneObject(Engine& engine, std::string name, SceneObject* parent)
    : engine_(&engine)
    , id_(engine.p_->next_id_++)
    , name_(std::move(name))
    , parent_(parent) {}

SceneObject::~SceneObject() {
    // Children and components go with their object; the engine has already run their callbacks.
    children_.clear();
    components_.clear();
}

bool SceneObject::active_in_hierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_) {
            return false;
        }
    }
    return true;
}

void SceneObject::set_active(bool active) {
    if (active_ == active) {
        return;
    }
    // Under an inactive parent the object is inactive before and after, so changing its own flag
    // there reports nothing.
    const bool was = active_in_hierarchy();
    active_ = active;
    if (was != active_in_hierarchy()) {
        propagate_activity(was);
    }
}

void SceneObject::propagate_activity(bool was_active) {
    engine_->on_activity_changed(*this, !was_active);
    for (auto& child : children_) {
        // A child whose own flag is off was inactive before and stays so, and its whole branch
        // with it.
        if (child->active_) {
            child->propagate_activity(was_active);
        }
    }
}

SceneObject& SceneObject::create_child(std::string name) {
    auto child = std::make_unique<SceneObject>(*engine_, std::move(name), this);
    SceneObject& ref = *child;
    children_.push_back(std::move(child));
    engine_->on_object_created(ref);
    return ref;
}

std::unique_ptr<SceneObject> SceneObject::release_child(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    assert(it != children_.end() && "release_child: not a child of this object");
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void SceneObject::set_parent(SceneObject* new_parent) {
    if (new_parent == parent_) {
        return;
    }
    // Meeting this object on the way up means the move would close a loop; with asserts compiled
    // out, the move is dropped and nothing changes.
    for (const SceneObject* p = new_parent; p != nullptr; p = p->parent_) {
        assert(p != this && "set_parent: an object cannot be its own ancestor");
        if (p == this) {
            return;
        }
    }
    const bool was = active_in_hierarchy();
    // Holds the object between leaving the old list and entering the new one; letting go of it
    // here would destroy the object in the middle of its own call.
    std::unique_ptr<SceneObject> owned;
    if (parent_ != nullptr) {
        owned = parent_->release_child(*this);
    } else {
        owned = engine_->p_->release_root(*this);
    }
    parent_ = new_parent;
    if (new_parent != nullptr) {
        new_parent->children_.push_back(std::move(owned));
    } else {
        engine_->p_->roots_.push_back(std::move(owned));
    }
    if (was != active_in_hierarchy()) {
        propagate_activity(was);
    }
}

Vec3 SceneObject::position() const {
    // The 1 in the fourth component lets the parent's translation apply: under an unrotated root
    // at x = 100 with scale 2, a local x of 10 gives 120.
    return parent_ == nullptr ? local_position_
                              : Vec3(parent_->world_matrix() * glm::vec4(local_position_, 1.0f));
}

void SceneObject::set_position(Vec3 world) {
    // Needs an invertible parent matrix, so no ancestor may have a zero scale on any axis.
    local_position_ = parent_ == nullptr
                          ? world
                          : Vec3(glm::inverse(parent_->world_matrix()) * glm::vec4(world, 1.0f));
}

Quat SceneObject::rotation() const {
    return parent_ == nullptr ? local_rotation_ : parent_->rotation() * local_rotation_;
}

void SceneObject::set_rotation(Quat world) {
    local_rotation_ =
        glm::normalize(parent_ == nullptr ? world : glm::inverse(parent_->rotation()) * world);
}

Vec3 SceneObject::lossy_scale() const {
    // Multiplied axis by axis without regard to rotation, so it is only approximate when a rotated
    // object sits under an unevenly scaled parent.
    return parent_ == nullptr ? local_scale_ : parent_->lossy_scale() * local_scale_;
}

Mat4 SceneObject::local_matrix() const {
    // The product is translation * rotation * scale, so a point is scaled first, then turned, then
    // moved.
    Mat4 m = glm::translate(Mat4(1.0f), local_position_);
    m = m * glm::mat4_cast(local_rotation_);
    return glm::scale(m, local_scale_);
}

Mat4 SceneObject::world_matrix() const {
    return parent_ == nullptr ? local_matrix() : parent_->world_matrix() * local_matrix();
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    engine_->on_component_added(ref);
}

void SceneObject::destroy() {
    if (destroying_) {
        return;
    }
    // Marked before queuing, so a repeated call does not queue the object twice. A parent is
    // queued ahead of its children.
    destroying_ = true;
    engine_->queue_destroy(*this);
    for (auto& child : children_) {
        child->destroy();
    }
}

void SceneObject::keep_across_scenes() {
    assert(parent_ == nullptr && "keep_across_scenes: only root objects survive scene changes");
    if (parent_ == nullptr) {
        kept_ = true;
    }
}

} // namespace platform
