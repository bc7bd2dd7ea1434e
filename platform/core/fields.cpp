// Field tables: look-up, writing the value fields, and the objects' registered names.
#include "platform/core/fields.h"

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace platform {

namespace detail {

// Walks a table's fields in the order they were added, calling the callbacks each Field holds on
// an instance passed as a void pointer. The pointer must be to the class the table was built for,
// because the callbacks cast it back unchecked. Values go through write to a FieldWriter; objects
// go through object_names, whose result register_fields hands to the registry.
std::string_view name_at(const std::vector<std::string>& names, int index) {
    return index >= 0 && index < static_cast<int>(names.size()) ? std::string_view(names[index])
                                                                : std::string_view();
}

SceneObject* object_of(SceneObject* object) {
    return object;
}

SceneObject* object_of(const Component* component) {
    return component != nullptr ? &component->object() : nullptr;
}

} // namespace detail

Field& FieldTable::add(std::string name, FieldKind kind, bool is_list,
                       std::vector<std::string> enum_names) {
    // The returned reference holds only until the next add, which may move the entries as the
    // vector grows, so callers fill in the callbacks at once.
    Field& f = fields_.emplace_back();
    f.name = std::move(name);
    f.kind = kind;
    f.is_list = is_list;
    f.enum_names = std::move(enum_names);
    return fields_.back();
}

const Field* FieldTable::find(std::string_view name) const {
    for (const Field& f : fields_) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

void FieldTable::write(const void* self, FieldWriter& w) const {
    w.begin_record();
    for (const Field& f : fields_) {
        // Checked before the key goes out, so a skipped field leaves no key without a value.
        if (f.write && (!f.present || f.present(self))) {
            w.key(f.name);
            f.write(self, w);
        }
    }
    w.end_record();
}

std::vector<std::pair<std::string, SceneObject*>> FieldTable::object_names(const void* self) const {
    std::vector<std::pair<std::string, SceneObject*>> out;
    for (const Field& f : fields_) {
        if (!f.objects) {
            continue;
        }
        const std::vector<SceneObject*> objects = f.objects(self);
        // Null entries keep their index: a list of {a, null, b} yields [0], [1] and [2], and
        // register_fields then leaves out only [1].
        for (std::size_t i = 0; i < objects.size(); ++i) {
            std::string name = class_name_ + "." + f.name;
            if (f.is_list) {
                name += "[" + std::to_string(i) + "]";
            }
            out.emplace_back(std::move(name), objects[i]);
        }
    }
    return out;
}

void register_fields(Registry& registry, const FieldTable& table, const void* self) {
    for (const auto& [name, object] : table.object_names(self)) {
        if (object != nullptr) {
            registry.add(name, *object);
        }
    }
}

} // namespace platform
