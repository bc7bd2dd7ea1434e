// Object registry and controller directory.
#include "platform/core/registry.h"

#include "platform/core/fields.h"
#include "platform/core/scene_object.h"

#include <algorithm>

namespace platform {

// Keeps two maps in step, one from name to object and one from object to its names in the order
// given. A name belongs to one object at a time, and adding it again moves it to the newest. The
// maps hold plain pointers, so forget must run when an object goes, or find would return a
// dangling one. Controllers sit in a map of their own, keyed by class name.
void Registry::add(const std::string& name, SceneObject& object) {
    auto old = objects_.find(name);
    if (old != objects_.end()) {
        auto& list = names_[old->second];
        // Otherwise the former holder would still report this name. Adding a name again to the
        // same object moves it to the end of its list, so name_of may then give another.
        std::erase(list, name);
    }
    objects_[name] = &object;
    names_[&object].push_back(name);
}

SceneObject* Registry::find(const std::string& name) const {
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second;
}

std::string Registry::name_of(const SceneObject& object) const {
    auto it = names_.find(&object);
    // The list can be empty when the object's last name has passed to another object.
    if (it == names_.end() || it->second.empty()) {
        return {};
    }
    return it->second.front();
}

void Registry::forget(const SceneObject& object) {
    auto it = names_.find(&object);
    if (it == names_.end()) {
        return;
    }
    for (const auto& name : it->second) {
        auto o = objects_.find(name);
        if (o != objects_.end() && o->second == &object) {
            objects_.erase(o);
        }
    }
    names_.erase(it);
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    out.reserve(objects_.size());
    for (const auto& [name, object] : objects_) {
        out.push_back(name);
    }
    return out;
}

void Registry::add_controller(const FieldTable& table, const void* (*instance)()) {
    // A later table with the same class name replaces the earlier one.
    controllers_[table.class_name()] = ControllerView{&table, instance};
}

bool Registry::knows_controller(const std::string& class_name) const {
    return controllers_.contains(class_name);
}

const ControllerView* Registry::controller(const std::string& class_name) const {
    auto it = controllers_.find(class_name);
    return it == controllers_.end() ? nullptr : &it->second;
}

std::vector<ControllerView> Registry::controllers() const {
    std::vector<ControllerView> out;
    out.reserve(controllers_.size());
    for (const auto& [name, view] : controllers_) {
        out.push_back(view);
    }
    return out;
}

} // namespace platform
