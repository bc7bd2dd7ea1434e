// The object registry: scene builders register the objects that tests and tools address by name
// ("GameManager.roll_button", "GameManager.dice_list[2]", "Menu.play"). Names of an object are
// dropped when it is destroyed. Also the directory of controllers that `state CLASS` reads: each
// class's field table with a way to reach its class-wide instance.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace platform {

class FieldTable;
class SceneObject;

// A controller as tools read it: its table, and its live instance (null when there is none).
struct ControllerView {
    const FieldTable* table = nullptr;
    const void* (*instance)() = nullptr;
};

class Registry {
public:
    void add(const std::string& name, SceneObject& object);
    SceneObject* find(const std::string& name) const;
    // The first name given to the object, or an empty string.
    std::string name_of(const SceneObject& object) const;
    void forget(const SceneObject& object);
    std::vector<std::string> names() const;

    // A controller under its table's class name; the table outlives the registry.
    void add_controller(const FieldTable& table, const void* (*instance)());
    bool knows_controller(const std::string& class_name) const;
    // The controller of that name, or null when none was added.
    const ControllerView* controller(const std::string& class_name) const;
    std::vector<ControllerView> controllers() const;

private:
    std::map<std::string, SceneObject*> objects_;
    std::map<const SceneObject*, std::vector<std::string>> names_;
    std::map<std::string, ControllerView> controllers_;
};

} // namespace platform
