// Field tables written as JSON: a writer that builds the value as the table hands it over.
#include "main/driver/field_json.h"

#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"

#include "match/dice.h"

#include <vector>

namespace yatzy {

namespace {

// Builds one JSON value; lists and records nest on a stack of open containers.
class JsonFieldWriter : public platform::FieldWriter {
public:
    nlohmann::json take() { return std::move(result_); }

    void integer(std::int64_t value) override { put(value); }

    void unsigned_integer(std::uint64_t value) override { put(value); }

    void number(double value) override { put(value); }

    void boolean(bool value) override { put(value); }

    void text(std::string_view value) override { put(std::string(value)); }

    void begin_list() override { open(nlohmann::json::array()); }

    void end_list() override { close(); }

    void begin_record() override { open(nlohmann::json::object()); }

    // Replaces the pending key of the innermost open container, so a record's key must come before
    // its value, and something must be open.
    void key(std::string_view name) override { keys_.back() = std::string(name); }

    void end_record() override { close(); }

private:
    // Takes each finished value: with nothing open it becomes the result, in a list it is
    // appended, in a record it goes under the pending key, where a repeated key replaces the
    // earlier value.
    void put(nlohmann::json value) {
        if (open_.empty()) {
            result_ = std::move(value);
        } else if (open_.back().is_array()) {
            open_.back().push_back(std::move(value));
        } else {
            open_.back()[keys_.back()] = std::move(value);
        }
    }

    // The container stays on the stack until it is closed. Lists get an unused key slot too, which
    // keeps both stacks equally deep.
    void open(nlohmann::json container) {
        open_.push_back(std::move(container));
        keys_.emplace_back();
    }

    // Pops before calling put, so that the finished container lands in its parent. For a record
    // with key "a" holding the list 1, 2, end_list takes the array off, put then finds the record
    // on top and stores the array under "a".
    void close() {
        nlohmann::json done = std::move(open_.back());
        open_.pop_back();
        keys_.pop_back();
        put(std::move(done));
    }

    nlohmann::json result_;
    std::vector<nlohmann::json> open_;
    std::vector<std::string> keys_; // the pending key of each open record
};

} // namespace

nlohmann::json fields_json(const platform::FieldTable& table, const void* self) {
    JsonFieldWriter w;
    table.write(self, w);
    return w.take();
}

std::optional<nlohmann::json> controller_json(const platform::Registry& registry,
                                              const std::string& class_name) {
    const platform::ControllerView* view = registry.controller(class_name);
    const void* self = view != nullptr ? view->instance() : nullptr;
    if (self == nullptr) {
        return std::nullopt;
    }
    return fields_json(*view->table, self);
}

void add_die_json(const platform::SceneObject& object, nlohmann::json& out) {
    // An object without a Dice leaves `out` untouched.
    if (const auto* die = object.get_component<Dice>()) {
        out["value"] = die->value;
        out["isLocked"] = die->isLocked;
    }
}

} // namespace yatzy
