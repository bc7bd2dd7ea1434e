// Field tables: a controller lists its fields once, by name and kind, beside its class. From the
// table come the names its objects are registered under after the scene has wired it
// ("Class.field", "Class.field[i]"), the values that tools read (written to a FieldWriter, which
// knows the output's format; the table does not), and the names of its enumerations.
// A table is built once per class and lives for the whole run; it holds no instance.
//
// Index: kinds · writer · one field · the table · building a table · registering objects
#pragma once

#include "platform/core/math.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class Component;
class Registry;
class SceneObject;

// --- kinds: what a field holds (a list holds several of its kind)
enum class FieldKind { Int, Float, Bool, Text, Enum, Color, Record, Object };

// --- writer: receives a value in order; lists and records open and close around their parts
class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    virtual void integer(std::int64_t value) = 0;
    virtual void unsigned_integer(std::uint64_t value) = 0;
    virtual void number(double value) = 0;
    virtual void boolean(bool value) = 0;
    virtual void text(std::string_view value) = 0;
    virtual void begin_list() = 0;
    virtual void end_list() = 0;
    virtual void begin_record() = 0;
    virtual void key(std::string_view name) = 0; // the next value's name within a record
    virtual void end_record() = 0;
};

namespace detail {

inline void write_value(FieldWriter& w, bool v) {
    w.boolean(v);
}

template <std::integral T>
void write_value(FieldWriter& w, T v) {
    if constexpr (std::is_signed_v<T>) {
        w.integer(v);
    } else {
        w.unsigned_integer(v);
    }
}

template <std::floating_point T>
void write_value(FieldWriter& w, T v) {
    w.number(v);
}

inline void write_value(FieldWriter& w, const std::string& v) {
    w.text(v);
}

inline void write_value(FieldWriter& w, const Color& c) {
    w.begin_list();
    for (float part : {c.r, c.g, c.b, c.a}) {
        w.number(part);
    }
    w.end_list();
}

template <class T>
void write_value(FieldWriter& w, const std::vector<T>& list) {
    w.begin_list();
    for (const T& v : list) {
        write_value(w, v);
    }
    w.end_list();
}

template <class T>
constexpr FieldKind kind_of() {
    if constexpr (std::is_same_v<T, bool>) {
        return FieldKind::Bool;
    } else if constexpr (std::is_integral_v<T>) {
        return FieldKind::Int;
    } else if constexpr (std::is_floating_point_v<T>) {
        return FieldKind::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return FieldKind::Text;
    } else {
        static_assert(std::is_same_v<T, Color>, "a field of a kind tables do not know");
        return FieldKind::Color;
    }
}

template <class T>
struct ListOf {
    using type = T;
    static constexpr bool is_list = false;
};

template <class T>
struct ListOf<std::vector<T>> {
    using type = T;
    static constexpr bool is_list = true;
};

// The name of an enumeration's value; empty out of range.
std::string_view name_at(const std::vector<std::string>& names, int index);

// The scene object a field points to: itself, or a component's object; null stays null.
SceneObject* object_of(SceneObject* object);
SceneObject* object_of(const Component* component);

} // namespace detail

// --- one field
struct Field {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool is_list = false;
    std::vector<std::string> enum_names; // by value, for Enum
    // Writes the value; empty for an object field that tools read only through the registry.
    std::function<void(const void* self, FieldWriter&)> write;
    // Whether the value is there to read now; empty: always.
    std::function<bool(const void* self)> present;
    // The objects it points to, in order (null where an entry is empty); object fields only.
    std::function<std::vector<SceneObject*>(const void* self)> objects;
};

// --- the table
class FieldTable {
public:
    explicit FieldTable(std::string class_name)
        : class_name_(std::move(class_name)) {}

    const std::string& class_name() const { return class_name_; }

    const std::vector<Field>& fields() const { return fields_; }

    // The field of that name, or null.
    const Field* find(std::string_view name) const;
    // The value fields present on the instance, as one record (field name: value).
    void write(const void* self, FieldWriter& w) const;
    // Every object field's registered name with its object (null where the field or entry is
    // empty): "Class.field" for one, "Class.field[i]" for each entry of a list.
    std::vector<std::pair<std::string, SceneObject*>> object_names(const void* self) const;

protected:
    Field& add(std::string name, FieldKind kind, bool is_list,
               std::vector<std::string> enum_names = {});

    Field& back() { return fields_.back(); }

private:
    std::string class_name_;
    std::vector<Field> fields_;
};

// --- building a table, for a class C: `Fields<Menu>("Menu").value("level", &Menu::level)...`
template <class C>
class Fields : public FieldTable {
public:
    using FieldTable::FieldTable;

    // A number, flag, text or colour, or a list of one of them.
    template <class T>
    Fields& value(std::string name, T C::*member) {
        using Item = typename detail::ListOf<std::remove_const_t<T>>::type;
        Field& f = add(std::move(name), detail::kind_of<Item>(),
                       detail::ListOf<std::remove_const_t<T>>::is_list);
        f.write = [member](const void* self, FieldWriter& w) {
            detail::write_value(w, static_cast<const C*>(self)->*member);
        };
        return *this;
    }

    // An enumeration, written as its name; `names` are in the order of the values from 0.
    template <class E>
    Fields& enumeration(std::string name, E C::*member, std::vector<std::string> names) {
        return computed_enumeration(std::move(name), std::move(names),
                                    [member](const C& c) { return static_cast<int>(c.*member); });
    }

    // An enumeration worked out from the instance (`read` gives the value's index in `names`).
    template <class Read>
    Fields& computed_enumeration(std::string name, std::vector<std::string> names, Read read) {
        Field& f = add(std::move(name), FieldKind::Enum, false, names);
        f.write = [read, names](const void* self, FieldWriter& w) {
            w.text(detail::name_at(names, read(*static_cast<const C*>(self))));
        };
        return *this;
    }

    // A value worked out from the instance: `read` returns a number, flag, text or colour.
    template <class Read>
    Fields& computed(std::string name, Read read) {
        using T = std::remove_cvref_t<decltype(read(std::declval<const C&>()))>;
        Field& f = add(std::move(name), detail::kind_of<T>(), false);
        f.write = [read](const void* self, FieldWriter& w) {
            detail::write_value(w, read(*static_cast<const C*>(self)));
        };
        return *this;
    }

    // A class-wide value, read without an instance: `read()` returns a number, flag, text or
    // colour.
    template <class Read>
    Fields& class_value(std::string name, Read read) {
        using T = std::remove_cvref_t<decltype(read())>;
        Field& f = add(std::move(name), detail::kind_of<T>(), false);
        f.write = [read](const void* /*self*/, FieldWriter& w) { detail::write_value(w, read()); };
        return *this;
    }

    // A record, or a list of records, that `write` puts out itself.
    template <class Write>
    Fields& record(std::string name, bool is_list, Write write) {
        Field& f = add(std::move(name), FieldKind::Record, is_list);
        f.write = [write](const void* self, FieldWriter& w) {
            write(*static_cast<const C*>(self), w);
        };
        return *this;
    }

    // A pointer to a scene object or to a component (registered as its object).
    template <class T>
    Fields& object(std::string name, T* C::*member) {
        Field& f = add(std::move(name), FieldKind::Object, false);
        f.objects = [member](const void* self) {
            return std::vector<SceneObject*>{
                detail::object_of(static_cast<const C*>(self)->*member)};
        };
        return *this;
    }

    // A pointer worked out from the instance: `read` returns a scene object or a component
    // (registered as its object), as for an entry of an array that is not a list of its own.
    template <class Read>
    Fields& computed_object(std::string name, Read read) {
        Field& f = add(std::move(name), FieldKind::Object, false);
        f.objects = [read](const void* self) {
            return std::vector<SceneObject*>{detail::object_of(read(*static_cast<const C*>(self)))};
        };
        return *this;
    }

    // A list of such pointers.
    template <class T>
    Fields& objects(std::string name, std::vector<T*> C::*member) {
        Field& f = add(std::move(name), FieldKind::Object, true);
        f.objects = [member](const void* self) {
            std::vector<SceneObject*> out;
            for (T* entry : static_cast<const C*>(self)->*member) {
                out.push_back(detail::object_of(entry));
            }
            return out;
        };
        return *this;
    }

    // The last field, a list of objects, is also read: as the names of the enumeration values
    // that `read` gives for its entries (indexes in `names`).
    template <class Read>
    Fields& read_as_enumerations(std::vector<std::string> names, Read read) {
        Field& f = back();
        f.kind = FieldKind::Enum;
        f.enum_names = names;
        f.write = [read, names](const void* self, FieldWriter& w) {
            w.begin_list();
            for (int index : read(*static_cast<const C*>(self))) {
                w.text(detail::name_at(names, index));
            }
            w.end_list();
        };
        return *this;
    }

    // The last field is read only while `is_present` says so.
    template <class Present>
    Fields& only_while(Present is_present) {
        back().present = [is_present](const void* self) {
            return is_present(*static_cast<const C*>(self));
        };
        return *this;
    }
};

// --- registering objects: every object field of the instance under its name, after the scene
// has wired it (one call per controller); empty fields and entries are left out.
void register_fields(Registry& registry, const FieldTable& table, const void* self);

} // namespace platform
