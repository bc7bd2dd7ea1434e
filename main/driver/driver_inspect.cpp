// The driver's reading commands: `get NAME` (a registered object) and `state CLASS` (a controller
// read through its class-wide instance).
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_bar.h"

#include "main/driver/driver.h"
#include "main/driver/field_json.h"

namespace yatzy {

using nlohmann::json;

namespace {

json vec3(platform::Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

// Four numbers in the order red, green, blue, alpha.
json color(const platform::Color& c) {
    return json::array({c.r, c.g, c.b, c.a});
}

// Builds the answer of `get`. The fields down to the rotation are there for every object; the
// later ones appear only when the object carries the matching component, so a missing "text" means
// no label, not an empty one.
json describe(const std::string& name, const platform::SceneObject& o) {
    json out;
    out["name"] = name;
    out["active"] = o.active_self();
    out["active_in_hierarchy"] = o.active_in_hierarchy();
    out["scale"] = vec3(o.local_scale());
    out["position"] = vec3(o.position());
    out["rotation"] = vec3(o.euler());
    if (const auto* label = o.get_component<platform::Label>()) {
        out["text"] = label->text;
        out["color"] = color(label->color);
    }
    if (const auto* image = o.get_component<platform::Image>()) {
        // For an object with both a label and an image this replaces the label's colour: "color"
        // is then the image's.
        out["color"] = color(image->color);
        out["fill"] = image->fill_amount;
    }
    if (const auto* button = o.get_component<platform::Button>()) {
        out["enabled"] = button->interactable;
    }
    if (const auto* bar = o.get_component<platform::ScrollBar>()) {
        out["value"] = bar->value();
    }
    add_die_json(o, out);
    return out;
}

} // namespace

void Driver::add_inspection_commands() {
    add_command("get", [this](const Args& a, json& out) {
        args::expect_count(a, 1, 1, "get NAME");
        // Unlike `click` and `drag`, this needs no rectangle on the screen, so objects that are
        // not drawn can be read too.
        const platform::SceneObject* o = engine().registry().find(a[0]);
        if (o == nullptr) {
            throw CommandError{"nothing is registered as \"" + a[0] + "\""};
        }
        out.update(describe(a[0], *o));
    });
    add_command("state", [this](const Args& a, json& out) {
        args::expect_count(a, 1, 1, "state CLASS");
        // Asked before the fields are read, so that a class the registry does not know and a known
        // class without a live instance give different errors.
        if (!engine().registry().knows_controller(a[0])) {
            throw CommandError{"no controller class \"" + a[0] + "\" is built yet"};
        }
        auto fields = controller_json(engine().registry(), a[0]);
        // Empty when there is no instance to read; it must be tested before it is dereferenced
        // below.
        if (!fields) {
            throw CommandError{a[0] + " has no live instance"};
        }
        out["class"] = a[0];
        out["fields"] = *fields;
    });
}

} // namespace yatzy
