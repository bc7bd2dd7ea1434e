// The object registry: scene builders register the objects that tests and tools address by name
// ("GameManager.roll_button", "GameManager.dice_list[2]", "Menu.play"). Names of an object are
// dropped when it is destroyed. Also the directory of controllers that `state CLASS` reads.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SceneObject;

class Registry {
public:
    void add(const std::string& name, SceneObject& object);
    SceneObject* find(const std::string& name) const;
    // The first name given to the object, or an empty string.
    std::string name_of(const SceneObject& object) const;
    void forget(const SceneObject& object);
    std::vector<std::string> names() const;

    // A controller's fields as JSON, read through its class-wide instance; nullopt when that
    // instance is empty.
    using Inspect = std::function<std::optional<nlohmann::json>()>;
    void add_controller(const std::string& class_name, Inspect inspect);
    bool knows_controller(const std::string& class_name) const;
    std::optional<nlohmann::json> inspect(const std::string& class_name) const;

private:
    std::map<std::string, SceneObject*> objects_;
    std::map<const SceneObject*, std::vector<std::string>> names_;
    std::map<std::string, Inspect> controllers_;
};

} // namespace platform
