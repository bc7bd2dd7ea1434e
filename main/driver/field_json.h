// A controller's fields as JSON, for the driver's `state CLASS` and the browser page's hooks:
// the table's value fields of a live instance, under their own names; and what a registered
// object's components add to `get NAME` beyond its place and looks (a die's face and hold).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {
class FieldTable;
class Registry;
class SceneObject;
} // namespace platform

namespace yatzy {

nlohmann::json fields_json(const platform::FieldTable& table, const void* self);
// The fields of the named controller's instance; nullopt when the class is unknown or has no
// live instance.
std::optional<nlohmann::json> controller_json(const platform::Registry& registry,
                                              const std::string& class_name);
// A die's `value` (the face of its latest throw) and `isLocked`, when the object is a die.
void add_die_json(const platform::SceneObject& object, nlohmann::json& out);

} // namespace yatzy
