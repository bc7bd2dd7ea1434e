// The reading hooks: exported functions answering JSON, wrapped for the page in JavaScript.
#include "main/web/page_hooks.h"

#include "platform/backends/web/web_backend.h"
#include "platform/backends/web/web_page.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "main/driver/field_json.h"

#include <cstdlib>
#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <string>

// From page_hooks.js: defines the window.yatzy_* functions over the hooks below.
extern "C" void yatzy_install_hooks();

namespace {

platform::WebBackend* backend = nullptr;
std::string answer; // the last answer, valid until the next call

const char* reply(const nlohmann::json& value) {
    answer = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}

const platform::SceneObject* registered(const char* name) {
    return backend != nullptr && name != nullptr ? backend->engine().registry().find(name)
                                                 : nullptr;
}

} // namespace

// The rectangle of a registered object on the canvas, in CSS pixels from the canvas's top left:
// {x, y, width, height, reachable}; null when nothing is registered by that name or it has no
// size.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yatzy_hook_rect(const char* name) {
    const platform::SceneObject* o = registered(name);
    if (o == nullptr) {
        return reply(nullptr);
    }
    const platform::Engine& engine = backend->engine();
    const std::optional<platform::Engine::Rect> rect = engine.canvas_rect(*o);
    if (!rect) {
        return reply(nullptr);
    }
    // Canvas y points up, the page's down: the top left is (min.x, max.y).
    const platform::Vec2 top_left = engine.canvas_to_screen({rect->min.x, rect->max.y});
    const platform::Vec2 bottom_right = engine.canvas_to_screen({rect->max.x, rect->min.y});
    return reply({{"x", top_left.x},
                  {"y", top_left.y},
                  {"width", bottom_right.x - top_left.x},
                  {"height", bottom_right.y - top_left.y},
                  {"reachable", engine.is_reachable(*o)}});
}

// Every registered button that is shown: [{name, x, y, width, height, reachable}], in CSS pixels
// from the canvas's top left (to check that none is cut off or under the screen's notch).
extern "C" EMSCRIPTEN_KEEPALIVE const char* yatzy_hook_controls(const char* /*unused*/) {
    nlohmann::json out = nlohmann::json::array();
    if (backend == nullptr) {
        return reply(out);
    }
    const platform::Engine& engine = backend->engine();
    for (const std::string& name : engine.registry().names()) {
        const platform::SceneObject* o = engine.registry().find(name);
        if (o == nullptr || !o->active_in_hierarchy() ||
            o->get_component<platform::Button>() == nullptr) {
            continue;
        }
        const std::optional<platform::Engine::Rect> rect = engine.canvas_rect(*o);
        if (!rect) {
            continue;
        }
        const platform::Vec2 top_left = engine.canvas_to_screen({rect->min.x, rect->max.y});
        const platform::Vec2 bottom_right = engine.canvas_to_screen({rect->max.x, rect->min.y});
        out.push_back({{"name", name},
                       {"x", top_left.x},
                       {"y", top_left.y},
                       {"width", bottom_right.x - top_left.x},
                       {"height", bottom_right.y - top_left.y},
                       {"reachable", engine.is_reachable(*o)}});
    }
    return reply(out);
}

// A registered object: {name, active, active_in_hierarchy, scale, text?, color?, fill?, enabled?,
// value? and isLocked? of a die}; null when nothing is registered by that name.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yatzy_hook_get(const char* name) {
    const platform::SceneObject* o = registered(name);
    if (o == nullptr) {
        return reply(nullptr);
    }
    nlohmann::json out{{"name", name},
                       {"active", o->active_self()},
                       {"active_in_hierarchy", o->active_in_hierarchy()},
                       {"scale", {o->local_scale().x, o->local_scale().y, o->local_scale().z}}};
    auto color = [](const platform::Color& c) {
        return nlohmann::json::array({c.r, c.g, c.b, c.a});
    };
    if (const auto* label = o->get_component<platform::Label>()) {
        out["text"] = label->text;
        out["color"] = color(label->color);
    }
    if (const auto* image = o->get_component<platform::Image>()) {
        out["color"] = color(image->color);
        out["fill"] = image->fill_amount;
    }
    if (const auto* button = o->get_component<platform::Button>()) {
        out["enabled"] = button->interactable;
    }
    yatzy::add_die_json(*o, out);
    return reply(out);
}

// A controller's fields read through its instance, or null when it is empty or unknown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yatzy_hook_state(const char* class_name) {
    if (backend == nullptr || class_name == nullptr) {
        return reply(nullptr);
    }
    std::optional<nlohmann::json> fields =
        yatzy::controller_json(backend->engine().registry(), class_name);
    return reply(fields ? *fields : nlohmann::json(nullptr));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* yatzy_hook_scene(const char* /*unused*/) {
    return reply(backend != nullptr ? nlohmann::json(backend->engine().active_scene())
                                    : nlohmann::json(nullptr));
}

// The number of frames run so far.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yatzy_hook_frame(const char* /*unused*/) {
    return reply(backend != nullptr ? nlohmann::json(backend->engine().frame_count())
                                    : nlohmann::json(nullptr));
}

// The game's own time in seconds: the sum of its frames' steps (it stands still while the page
// is hidden).
extern "C" EMSCRIPTEN_KEEPALIVE const char* yatzy_hook_time(const char* /*unused*/) {
    return reply(backend != nullptr ? nlohmann::json(backend->engine().time())
                                    : nlohmann::json(nullptr));
}

// For tests: the game's time runs `speed` times faster than the browser's clock (1 is as it
// should; whole matches are played faster); answers the speed taken.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yatzy_hook_speed(const char* speed) {
    if (backend == nullptr || speed == nullptr) {
        return reply(nullptr);
    }
    backend->set_speed(std::strtod(speed, nullptr));
    return reply(backend->speed());
}

// {state: the Web Audio context's state, plays: one-shots started so far}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yatzy_hook_audio(const char* /*unused*/) {
    if (backend == nullptr) {
        return reply(nullptr);
    }
    return reply({{"state", platform::web_page::audio_state()},
                  {"plays", backend->audio().plays()},
                  {"device", backend->audio().has_device()}});
}

namespace yatzy {

void install_page_hooks(platform::WebBackend& web) {
    backend = &web;
    yatzy_install_hooks();
}

} // namespace yatzy
