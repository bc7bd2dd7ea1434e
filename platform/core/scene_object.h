// A scene object: name, tag, activity, a place in the hierarchy, a transform and components.
// Objects are created by the engine (roots) or by their parent (children) and owned by them;
// removal only marks, and the engine sweeps marked objects after the frame's updates.
// World space is the design canvas (1080 x 1920 units, origin at its centre, y up, z toward
// the viewer), so UI and 3D objects share one space.
//
// Index: identity and activity · hierarchy · transform · rectangle · components · removal
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Component;
class Engine;

class SceneObject {
public:
    SceneObject(Engine& engine, std::string name, SceneObject* parent);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // --- identity and activity
    Engine& engine() const { return *engine_; }

    std::uint64_t id() const { return id_; }

    const std::string& name() const { return name_; }

    void set_name(std::string name) { name_ = std::move(name); }

    const std::string& tag() const { return tag_; }

    void set_tag(std::string tag) { tag_ = std::move(tag); }

    bool active_self() const { return active_; }

    bool active_in_hierarchy() const;
    // Hiding an object (or a parent of it) stops the routines of its components; its tweens go on.
    void set_active(bool active);

    // --- hierarchy
    SceneObject* parent() const { return parent_; }

    std::size_t child_count() const { return children_.size(); }

    SceneObject& child(std::size_t index) const { return *children_.at(index); }

    SceneObject& create_child(std::string name);
    // Moves this object under another parent (null: to the roots of its scene), keeping its
    // local transform.
    void set_parent(SceneObject* new_parent);

    // Siblings are drawn and hit-tested in order of (order, creation); higher is on top.
    int order() const { return order_; }

    void set_order(int order) { order_ = order; }

    // --- transform (local values are relative to the parent; world values are in canvas units)
    Vec3 local_position() const { return local_position_; }

    void set_local_position(Vec3 p) { local_position_ = p; }

    Vec3 position() const;
    void set_position(Vec3 world);

    Quat local_rotation() const { return local_rotation_; }

    void set_local_rotation(Quat q) { local_rotation_ = glm::normalize(q); }

    Vec3 local_euler() const { return to_euler(local_rotation_); }

    void set_local_euler(Vec3 degrees) { local_rotation_ = from_euler(degrees); }

    Quat rotation() const;
    void set_rotation(Quat world);

    Vec3 euler() const { return to_euler(rotation()); }

    void set_euler(Vec3 degrees) { set_rotation(from_euler(degrees)); }

    Vec3 local_scale() const { return local_scale_; }

    void set_local_scale(Vec3 s) { local_scale_ = s; }

    void set_local_scale(float s) { local_scale_ = Vec3(s); }

    Vec3 lossy_scale() const; // the product of the scales up the hierarchy

    Mat4 local_matrix() const;
    Mat4 world_matrix() const;

    // --- rectangle: the area that UI elements draw into and that catches touches, in local
    // units before scale, centred on the object's position.
    Vec2 size() const { return size_; }

    void set_size(Vec2 size) { size_ = size; }

    // --- components
    template <class T, class... Args>
    T& add_component(Args&&... args);
    template <class T>
    T* get_component() const;
    template <class T>
    T* get_component_in_children() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- removal
    // Marks this object and its children for removal at the end of the frame.
    void destroy();

    bool is_destroying() const { return destroying_; }

    // Roots only: the object survives scene changes.
    void keep_across_scenes();

    bool kept_across_scenes() const { return kept_; }

private:
    friend class Engine;
    friend class Component;
    void attach(std::unique_ptr<Component> component);
    void propagate_activity(bool was_active);
    std::unique_ptr<SceneObject> release_child(SceneObject& child);

    Engine* engine_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroying_ = false;
    bool kept_ = false;
    int order_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 local_position_{0.0f};
    Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};
    Vec2 size_{0.0f};
};

} // namespace platform

#include "platform/core/component.h"

namespace platform {

template <class T, class... Args>
T& SceneObject::add_component(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
}

template <class T>
T* SceneObject::get_component() const {
    for (const auto& c : components_) {
        if (!c->is_removed()) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
    }
    return nullptr;
}

template <class T>
T* SceneObject::get_component_in_children() const {
    if (T* own = get_component<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (T* found = child->get_component_in_children<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace platform
