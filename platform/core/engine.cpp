// The frame loop, scene loading, object bookkeeping and hit testing.
#include "platform/core/engine.h"

#include "platform/core/back_key_handler.h"
#include "platform/core/click_target.h"
#include "platform/core/device.h"
#include "platform/core/drag_handler.h"
#include "platform/core/engine_parts.h"
#include "platform/core/event_queue.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/time/clock.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

namespace {
// The test is "greater than", so a move of exactly 24 units still clicks. In a 540 x 960 window,
// at half a pixel per unit, that is 12 pixels.
constexpr float drag_threshold = 24.0f; // canvas units the pointer may move and still click
}

Engine::Engine(Facilities facilities)
    : f_(facilities)
    , p_(new Parts) {
    // Exists only in builds with asserts on. The frame loop then uses these pointers without
    // testing them again.
    assert(f_.events && f_.store && f_.device && f_.clock && f_.audio && f_.ads && f_.purchases &&
           f_.games && f_.notifications && f_.analytics && "Engine: every facility must be given");
    // The callback holds this, so the scheduler must not outlive the engine; it lives in the parts
    // that the destructor deletes.
    p_->routines_.set_failure_log([this](const std::string& line) { p_->log_.line(line); });
}

Engine::~Engine() {
    // Everything goes, kept objects included, with their callbacks, so no class-wide reference
    // outlives its object.
    for (auto& root : p_->roots_) {
        root->destroy();
    }
    // Runs the callbacks of everything marked above while the parts still exist, since those
    // callbacks reach the engine through them. The parts are therefore deleted last.
    sweep();
    p_->tweens_.kill_all();
    // Comes after the sweep, so that what on_destroy callbacks wrote to the store is saved too.
    commit_store();
    delete p_;
}

// ---------------------------------------------------------------------------------------------
// Facilities and time

AudioLibrary& Engine::clips() {
    return p_->clips_;
}

ArtLibrary& Engine::art() {
    return p_->art_;
}

Random& Engine::random() {
    return p_->random_;
}

DebugLog& Engine::log() {
    return p_->log_;
}

Input& Engine::input() {
    return p_->input_;
}

Camera& Engine::camera() {
    return p_->camera_;
}

const Camera& Engine::camera() const {
    return p_->camera_;
}

Registry& Engine::registry() {
    return p_->registry_;
}

const Registry& Engine::registry() const {
    return p_->registry_;
}

TweenManager& Engine::tweens() {
    return p_->tweens_;
}

RoutineScheduler& Engine::routines() {
    return p_->routines_;
}

double Engine::time() const {
    return p_->clock_.time;
}

float Engine::delta_time() const {
    return p_->delta_;
}

std::uint64_t Engine::frame_count() const {
    return p_->clock_.frame;
}

bool Engine::has_quit() const {
    return p_->quit_;
}

bool Engine::has_scene(const std::string& name) const {
    return p_->builders_.contains(name);
}

const std::string& Engine::active_scene() const {
    return p_->active_scene_;
}

std::size_t Engine::object_count() const {
    return p_->objects_.size();
}

std::uint64_t Engine::last_click_id() const {
    return p_->last_click_;
}

const std::string& Engine::last_click_name() const {
    return p_->last_click_name_;
}

std::uint64_t Engine::clicks_dispatched() const {
    return p_->clicks_;
}

// ---------------------------------------------------------------------------------------------
// Frames

void Engine::frame(double dt) {
    // Stays set until the end of the frame; load_scene_now asserts that it is clear.
    p_->in_frame_ = true;
    p_->clock_.time += dt;
    p_->clock_.frame += 1;
    p_->delta_ = static_cast<float>(dt);

    f_.events->drain();
    p_->camera_.set_visible_size(canvas_size()); // a resized window is followed from this frame on
    dispatch_input();
    // Starts come after input and before updates: a component added to a shown object by a click
    // starts and gets its first update in this same frame. One added by an update waits for the
    // next frame for both.
    run_starts();
    run_updates(p_->delta_);
    p_->routines_.resume_ready();
    p_->tweens_.update();
    // Objects and components that input, updates, routines and tweens asked to remove go here, so
    // pointers to them hold through all those steps.
    sweep();
    commit_store();
    if (p_->pending_scene_) {
        // The request is taken out and cleared before the scene is built. A load_scene called from
        // an awake() of the new scene is thus kept, and served at the end of the next frame.
        std::string name = std::move(*p_->pending_scene_);
        p_->pending_scene_.reset();
        unload_scene();
        build_scene(name);
    }
    p_->in_frame_ = false;
}

void Engine::quit() {
    if (p_->quit_) {
        return;
    }
    // Set before the callbacks, so a quit() called from one of them returns at once.
    p_->quit_ = true;
    // Goes by index, with the size read again each time, because a callback may add components and
    // make the vector move.
    for (std::size_t i = 0; i < p_->components_.size(); ++i) {
        Component* c = p_->components_[i];
        if (c != nullptr && !c->removed_ && c->awake_) {
            c->on_application_quit();
        }
    }
    commit_store();
}

void Engine::commit_store() {
    // Skips the commit only when nothing is pending and the medium reports itself durable. With a
    // medium that does not, commit() is called each frame even when there is nothing new.
    if (!f_.store->has_pending() && f_.store->medium().is_durable()) {
        return;
    }
    // The batch stays pending on failure, so the next frame's commit retries it. Each distinct
    // failure is reported once, and so is the first commit that lands after failures.
    const std::string before = f_.store->failing();
    // Read before commit(), like the error text above, because the lines below describe the state
    // before this attempt.
    const int attempts = f_.store->failed_commits();
    const std::string error = f_.store->commit();
    // The same error text frame after frame gives one log line; a different text gives a new one.
    if (!error.empty() && error != before) {
        p_->log_.line("store: could not save (" + error + "); will retry");
    } else if (error.empty() && !before.empty()) {
        p_->log_.line("store: saved again after " + std::to_string(attempts) + " failed attempt" +
                      (attempts == 1 ? "" : "s"));
    }
}

void Engine::run_starts() {
    // Only a component added, woken or enabled since the last pass can start; the rest wait.
    if (!p_->starts_may_change_) {
        return;
    }
    // Cleared before the pass, not after it: a start() that adds or shows a component sets it
    // again, and the next frame then makes another pass.
    p_->starts_may_change_ = false;
    p_->start_batch_.clear();
    // The swap leaves pending_start_ free to grow while start() callbacks run, without disturbing
    // the loop over the batch. Both vectors keep their memory from frame to frame.
    p_->start_batch_.swap(p_->pending_start_);
    for (Component* c : p_->start_batch_) {
        if (c == nullptr || c->removed_) {
            continue;
        }
        if (c->awake_ && c->enabled_ && !c->started_) {
            c->started_ = true;
            c->start();
        } else if (!c->started_) {
            p_->pending_start_.push_back(c); // still hidden: starts once it is active
        }
    }
    p_->start_batch_.clear();
}

void Engine::run_updates(float dt) {
    // Components added by an update wait for the next frame; those found to have no update of
    // their own, and retired ones, leave the list after the pass (creation order is kept).
    const std::size_t count = p_->updating_.size();
    bool gaps = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = p_->updating_[i];
        // A null is a slot whose component was retired. no_update_ is set by the base class's
        // empty update(), so such a component is called in one frame and dropped from the list in
        // the next.
        if (c == nullptr || c->no_update_) {
            gaps = true;
            continue;
        }
        if (!c->removed_ && c->started_ && c->enabled_) {
            c->update(dt);
        }
    }
    if (gaps) {
        // Erased after the loop, since erasing inside it would shift the components still to be
        // updated.
        std::erase_if(p_->updating_, [](Component* c) { return c == nullptr || c->no_update_; });
    }
}

// ---------------------------------------------------------------------------------------------
// Input

void Engine::dispatch_input() {
    // A press is visible for one frame. A key that goes down and up within one batch is still in
    // pressed_ for that frame, though no longer in held_.
    p_->input_.pressed_.clear();
    std::vector<Input::KeyEvent> keys;
    // The batch is taken out first, so that events queued by a callback below wait for the next
    // frame.
    keys.swap(p_->input_.keys_);
    for (const auto& k : keys) {
        if (k.down) {
            // Repeated down events of a held key are not new presses. The held test comes first,
            // so a back key handler is called once for each hold and not again on every repeat.
            if (!p_->input_.held_.contains(k.key) && !(k.key == Key::Back && give_back_key())) {
                p_->input_.pressed_.insert(k.key);
            }
            // Also done for a back key that a handler took, or its next repeat would count as a
            // fresh press.
            p_->input_.held_.insert(k.key);
        } else {
            p_->input_.held_.erase(k.key);
        }
    }

    // The pressed object is remembered by id and looked up each time, because it may be destroyed
    // between press and release; the lookup then gives null.
    auto pressed_button = [this]() -> ClickTarget* {
        SceneObject* o = object_by_id(p_->input_.press_target_);
        return o != nullptr ? o->get_component<ClickTarget>() : nullptr;
    };
    std::vector<Input::PointerEvent> events;
    events.swap(p_->input_.pointer_);
    for (const auto& e : events) {
        const Vec2 canvas = screen_to_canvas(e.screen);
        switch (e.kind) {
        case Input::PointerEvent::Kind::Down: {
            SceneObject* target = hit_test(canvas);
            // The id 0 stands for a press on nothing. The press is still tracked, so its release
            // counts as a click without a target.
            p_->input_.press_target_ = target != nullptr ? target->id() : 0;
            p_->input_.pointer_is_down_ = true;
            p_->input_.dragging_ = false;
            p_->input_.press_canvas_ = canvas;
            p_->input_.last_canvas_ = canvas;
            if (ClickTarget* b = pressed_button()) {
                b->set_pressed(true);
            }
            break;
        }
        case Input::PointerEvent::Kind::Move: {
            // Movement without a press, such as a mouse passing over the canvas, is ignored.
            if (!p_->input_.pointer_is_down_) {
                break;
            }
            drag_to(canvas);
            break;
        }
        case Input::PointerEvent::Kind::Up: {
            // The release is told to the target before any click. A press that turned into a drag
            // was already told false at the threshold, so set_pressed(false) can come twice for
            // one press.
            if (ClickTarget* b = pressed_button()) {
                b->set_pressed(false);
            }
            if (p_->input_.pointer_is_down_) {
                drag_to(canvas); // a release away from the last move still moves what is dragged
            }
            // Tested after the drag and the set_pressed callback, on the objects as they now
            // stand. A click needs the release to land on the same object as the press.
            SceneObject* target = hit_test(canvas);
            const bool same = target != nullptr && target->id() == p_->input_.press_target_;
            if (p_->input_.pointer_is_down_ && !p_->input_.dragging_) {
                // A release elsewhere is dispatched too, with a null target: it raises the click
                // count and clears the last clicked name. A release without a press does neither.
                dispatch_click(same ? target : nullptr);
            } else if (p_->input_.dragging_) {
                if (DragHandler* handler =
                        drag_handler_of(object_by_id(p_->input_.press_target_))) {
                    handler->on_drag_end();
                }
            }
            p_->input_.pointer_is_down_ = false;
            p_->input_.dragging_ = false;
            p_->input_.press_target_ = 0;
            break;
        }
        case Input::PointerEvent::Kind::Wheel: {
            // A wheel needs no press: it goes to the touch-catching object under the pointer, or
            // to the nearest handler among its parents.
            if (DragHandler* handler = drag_handler_of(hit_test(canvas))) {
                handler->on_wheel(e.steps);
            }
            break;
        }
        }
    }
}

bool Engine::give_back_key() {
    BackKeyHandler* top = nullptr;
    // Later objects are drawn over earlier ones, so the last handler met is the top one. The walk
    // leaves out hidden objects.
    for_each_in_draw_order([&top](SceneObject& o) {
        if (auto* handler = o.get_component<BackKeyHandler>(); handler != nullptr) {
            if (!handler->is_removed()) {
                top = handler;
            }
        }
    });
    if (top == nullptr) {
        return false;
    }
    // Called after the walk has ended, because the callback may hide or change the objects being
    // walked. The result is true even when the handler has no callback, which keeps the key from
    // the app.
    top->take_back_key();
    return true;
}

void Engine::drag_to(Vec2 canvas) {
    Vec2 delta = canvas - p_->input_.last_canvas_;
    p_->input_.last_canvas_ = canvas;
    // Once a drag has begun it lasts until the release, even if the pointer comes back within the
    // threshold.
    if (!p_->input_.dragging_ && glm::length(canvas - p_->input_.press_canvas_) > drag_threshold) {
        p_->input_.dragging_ = true;
        // Pressed at x = 100 and moved to 110, nothing is sent. Moved on to 130, which is 30 from
        // the press, the first call gets 30 and not the 20 since the last move.
        delta = canvas - p_->input_.press_canvas_; // the way to the threshold counts too
        SceneObject* o = object_by_id(p_->input_.press_target_);
        if (ClickTarget* b = o != nullptr ? o->get_component<ClickTarget>() : nullptr) {
            b->set_pressed(false);
        }
    }
    // A release at the place of the last move has no movement left, so the handler gets no empty
    // call.
    if (!p_->input_.dragging_ || (delta.x == 0.0f && delta.y == 0.0f)) {
        return;
    }
    if (DragHandler* handler = drag_handler_of(object_by_id(p_->input_.press_target_))) {
        handler->on_drag(delta);
    }
}

// The nearest drag handler on the object or its parents.
DragHandler* Engine::drag_handler_of(SceneObject* object) const {
    for (SceneObject* o = object; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            // A removed component stays in the list until the sweep, so it has to be passed over
            // here.
            if (c->is_removed()) {
                continue;
            }
            if (auto* handler = dynamic_cast<DragHandler*>(c.get())) {
                return handler;
            }
        }
    }
    return nullptr;
}

void Engine::dispatch_click(SceneObject* target) {
    // Clicks that hit nothing are counted as well, with 0 as the last id.
    ++p_->clicks_;
    p_->last_click_ = target != nullptr ? target->id() : 0;
    p_->last_click_name_.clear();
    if (target == nullptr) {
        return;
    }
    // The registry's name is preferred and the object's own is the fallback. Both are recorded
    // before click() runs, so a callback that asks for the last click finds its own.
    p_->last_click_name_ = p_->registry_.name_of(*target);
    if (p_->last_click_name_.empty()) {
        p_->last_click_name_ = target->name();
    }
    // A disabled button, an image or a label that catches touches swallows the click.
    if (ClickTarget* b = target->get_component<ClickTarget>()) {
        b->click();
    }
}

bool Engine::catches_touches(const SceneObject& object) const {
    for (const auto& c : object.components()) {
        if (!c->is_removed() && c->catches_touches()) {
            return true;
        }
    }
    return false;
}

SceneObject* Engine::hit_test(Vec2 canvas) const {
    // Each later hit replaces the earlier one, so the object drawn last wins. Objects that catch
    // no touches let the pointer through to what lies below them.
    SceneObject* top = nullptr;
    for_each_in_draw_order([&](SceneObject& o) {
        if (!catches_touches(o)) {
            return;
        }
        if (auto rect = canvas_rect(o); rect && rect->contains(canvas)) {
            top = &o;
        }
    });
    return top;
}

// Tests the centre of the object as a press there would. It fails when something else that catches
// touches covers the centre, be it a child of the object, and when the object has no size or
// catches no touches itself.
bool Engine::is_reachable(const SceneObject& object) const {
    if (!object.active_in_hierarchy() || object.is_destroying()) {
        return false;
    }
    auto rect = canvas_rect(object);
    return rect && hit_test(rect->centre()) == &object;
}

// ---------------------------------------------------------------------------------------------
// Screen and canvas

float Engine::canvas_to_screen_scale() const {
    const float w = static_cast<float>(f_.device->screen_width());
    const float h = static_cast<float>(f_.device->screen_height());
    // Pixels per canvas unit: a 540 x 960 window shows 1080 units across, so 0.5. The lower bounds
    // keep this usable as a divisor when the screen has no size yet.
    return std::max(std::max(w, 1.0f) / Camera::canvas_for(w, h).x, 1e-6f);
}

Vec2 Engine::canvas_size() const {
    return Camera::canvas_for(static_cast<float>(f_.device->screen_width()),
                              static_cast<float>(f_.device->screen_height()));
}

Vec2 Engine::screen_to_canvas(Vec2 screen) const {
    const float w = static_cast<float>(f_.device->screen_width());
    const float h = static_cast<float>(f_.device->screen_height());
    const float s = canvas_to_screen_scale();
    // The origin moves from the top left to the centre and y turns upward. With 540 x 960 pixels
    // and a scale of 0.5, the pixel (0, 0) becomes (-540, 960); canvas_to_screen turns it back.
    return {(screen.x - w * 0.5f) / s, (h * 0.5f - screen.y) / s};
}

Vec2 Engine::canvas_to_screen(Vec2 canvas) const {
    const float w = static_cast<float>(f_.device->screen_width());
    const float h = static_cast<float>(f_.device->screen_height());
    const float s = canvas_to_screen_scale();
    return {w * 0.5f + canvas.x * s, h * 0.5f - canvas.y * s};
}

std::optional<Engine::Rect> Engine::canvas_rect(const SceneObject& object) const {
    const Vec2 size = object.size();
    // An object without width or height has no rectangle, so hit_test passes it over.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return std::nullopt;
    }
    const Vec3 world = object.position();
    const Vec3 scale = object.lossy_scale();
    const Vec2 centre = p_->camera_.world_to_canvas(world);
    // The absolute value keeps the half size positive for an object mirrored by a negative scale.
    // A width of 200 at magnification 2 reaches 200 units to each side. Rotation does not enter:
    // the rectangle stays parallel to the axes.
    const Vec2 half = Vec2(std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)) * 0.5f *
                      p_->camera_.magnification(world);
    return Rect{centre - half, centre + half};
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::register_scene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    p_->builders_[name] = std::move(builder);
}

void Engine::load_scene(const std::string& name) {
    // An unknown name is logged and leaves an earlier request in place.
    if (!has_scene(name)) {
        p_->log_.line("load_scene: no scene named \"" + name + "\"");
        return;
    }
    // Only noted here; frame() changes the scene in its last step. Of several requests in one
    // frame the last one counts.
    p_->pending_scene_ = name;
}

void Engine::load_scene_now(const std::string& name) {
    // Inside a frame the unload would delete objects whose own callbacks may still be running.
    assert(!p_->in_frame_ && "load_scene_now: use load_scene inside a frame");
    if (!has_scene(name)) {
        p_->log_.line("load_scene: no scene named \"" + name + "\"");
        return;
    }
    unload_scene();
    build_scene(name);
}

void Engine::unload_scene() {
    for (auto& root : p_->roots_) {
        // Only the flag of the root counts: a kept root stays with everything under it.
        if (!root->kept_) {
            root->destroy();
        }
    }
    // Sweeps at once, so the old scene's callbacks have run and its objects are gone before a new
    // builder starts.
    sweep();
}

void Engine::build_scene(const std::string& name) {
    p_->active_scene_ = name;
    p_->scene_first_id_ = p_->next_id_;
    // While this is set, on_component_added gathers components in built_ and on_activity_changed
    // does nothing, so no awake() runs in a half-built scene.
    p_->building_ = true;
    p_->built_.clear();
    // at() throws for an unknown name; load_scene and load_scene_now have both checked it by then.
    p_->builders_.at(name)(*this);
    // Cleared before the waking below, so a component that an awake() adds to a shown object wakes
    // at once.
    p_->building_ = false;
    // Every object of the scene exists and is wired; now they wake, in creation order.
    std::vector<Component*> woken;
    woken.swap(p_->built_);
    for (Component* c : woken) {
        // Components of hidden objects are left out and wake through on_activity_changed when
        // first shown. Those already woken by an earlier awake() that showed their object are not
        // woken twice.
        if (c != nullptr && !c->removed_ && !c->awake_ && c->object_->active_in_hierarchy()) {
            // Set before the call, so that an awake() that hides and shows its own object does not
            // wake itself again.
            c->awake_ = true;
            c->awake();
            // awake() may have removed the component, hidden its object or already caused it to be
            // enabled, so all three are asked again.
            if (!c->removed_ && c->object_->active_in_hierarchy() && !c->enabled_) {
                p_->starts_may_change_ = true;
                c->enabled_ = true;
                c->on_enable();
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject& Engine::create_object(std::string name) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name), nullptr);
    SceneObject& ref = *object;
    p_->roots_.push_back(std::move(object));
    on_object_created(ref);
    return ref;
}

// Hands the ownership of the root to the caller; destroy_now drops the result, which deletes the
// object. The root must be in the list. The others keep their order, which decides the drawing
// order among equals.
std::unique_ptr<SceneObject> Engine::Parts::release_root(SceneObject& root) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    assert(it != roots_.end());
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Engine::on_object_created(SceneObject& object) {
    p_->objects_[object.id()] = &object;
}

SceneObject* Engine::object_by_id(std::uint64_t id) const {
    auto it = p_->objects_.find(id);
    return it == p_->objects_.end() ? nullptr : it->second;
}

std::size_t Engine::component_count() const {
    // Slots of retired components are null until the sweep closes the gaps, so they are not
    // counted.
    return static_cast<std::size_t>(std::count_if(p_->components_.begin(), p_->components_.end(),
                                                  [](Component* c) { return c; }));
}

// Puts the component on the lists for updates and for starting, whether or not its object is
// shown. Outside a scene build it also wakes here, before the call that added it returns, if the
// object is shown.
void Engine::on_component_added(Component& c) {
    p_->components_.push_back(&c);
    p_->updating_.push_back(&c);
    p_->pending_start_.push_back(&c);
    p_->starts_may_change_ = true;
    if (p_->building_) {
        p_->built_.push_back(&c);
        return;
    }
    if (c.object_->active_in_hierarchy()) {
        c.awake_ = true;
        c.awake();
        if (!c.removed_ && c.object_->active_in_hierarchy() && !c.enabled_) {
            c.enabled_ = true;
            c.on_enable();
        }
    }
}

// Waking happens once, at the first showing; enabling and disabling happen at each change. Since
// awake() may hide the object again, the activity is asked anew before on_enable.
void Engine::on_activity_changed(SceneObject& object, bool now_active) {
    if (p_->building_) {
        return; // the scene's objects wake when the build is over
    }
    // Components may be added by the callbacks; index, don't iterate.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->removed_) {
            continue;
        }
        if (now_active) {
            if (!c->awake_) {
                c->awake_ = true;
                c->awake();
            }
            if (!c->removed_ && !c->enabled_ && object.active_in_hierarchy()) {
                // A component shown for the first time may still wait in pending_start_, and
                // run_starts looks there only when this is set.
                p_->starts_may_change_ = true;
                c->enabled_ = true;
                c->on_enable();
            }
        } else if (c->enabled_) {
            // Cleared before the callbacks, so a change of activity made inside on_disable does
            // not disable the component a second time.
            c->enabled_ = false;
            c->stop_all_routines();
            c->on_disable();
        }
    }
}

void Engine::queue_destroy(SceneObject& object) {
    // Kept by id, so an object queued twice, or gone with its parent by then, is simply not found
    // in the sweep.
    p_->destroy_queue_.push_back(object.id());
}

void Engine::queue_remove(Component& component) {
    p_->remove_queue_.push_back(&component);
}

// Ends a component in the order disable, stop routines, destroy, with each flag cleared before its
// callback so that none runs twice. One that was never awake gets no on_destroy. The memory is
// freed by the caller afterwards.
void Engine::retire_component(Component& c) {
    if (c.enabled_) {
        c.enabled_ = false;
        c.stop_all_routines();
        c.on_disable();
    }
    // Stops what on_disable may have started, and the routines of a component that was not
    // enabled.
    c.stop_all_routines();
    if (c.awake_) {
        c.awake_ = false;
        c.on_destroy();
    }
    // Tweens on this component must end before its memory goes, or they would write into it.
    p_->tweens_.kill_touching(&c);
    // The slot becomes null instead of being erased, so the other entries keep their places. The
    // sweep later closes the gaps in components_ and run_updates those in updating_; run_starts
    // and build_scene skip nulls.
    std::replace(p_->components_.begin(), p_->components_.end(), &c,
                 static_cast<Component*>(nullptr));
    std::replace(p_->updating_.begin(), p_->updating_.end(), &c, static_cast<Component*>(nullptr));
    p_->components_have_gaps_ = true;
    std::replace(p_->pending_start_.begin(), p_->pending_start_.end(), &c,
                 static_cast<Component*>(nullptr));
    std::replace(p_->built_.begin(), p_->built_.end(), &c, static_cast<Component*>(nullptr));
}

void Engine::destroy_now(SceneObject& object) {
    // Children first, so that a parent's callbacks still find its own components.
    while (!object.children_.empty()) {
        // The call takes the child out of children_, which is what ends this loop.
        destroy_now(*object.children_.back());
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        retire_component(*object.components_[i]);
    }
    p_->tweens_.kill_touching(&object);
    // The registry and the id table forget the object before it is deleted, so no lookup can
    // return a dead pointer.
    p_->registry_.forget(object);
    p_->objects_.erase(object.id());
    if (object.parent_ != nullptr) {
        object.parent_->release_child(object); // deletes it
    } else {
        p_->release_root(object); // deletes it
    }
}

void Engine::sweep() {
    // Callbacks of what goes may remove more; repeat until nothing is queued.
    while (!p_->remove_queue_.empty() || !p_->destroy_queue_.empty()) {
        std::vector<Component*> removed;
        // The queue is emptied before its entries are handled, so removals asked for by the
        // callbacks land in a fresh queue for the next round.
        removed.swap(p_->remove_queue_);
        for (Component* c : removed) {
            SceneObject* owner = c->object_;
            if (object_by_id(owner->id()) != owner || owner->destroying_) {
                continue; // goes with its object below
            }
            // Must come before the erase below, which frees the component.
            retire_component(*c);
            auto& list = owner->components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
        std::vector<std::uint64_t> ids;
        ids.swap(p_->destroy_queue_);
        for (std::uint64_t id : ids) {
            // With a parent and its child both queued, the child goes while the parent is
            // destroyed, and its own id then finds nothing.
            if (SceneObject* o = object_by_id(id)) {
                destroy_now(*o);
            }
        }
    }
    if (p_->components_have_gaps_) {
        // Done once all callbacks are over, in a single pass for however many components went.
        std::erase(p_->components_, nullptr);
        p_->components_have_gaps_ = false;
    }
}

std::vector<SceneObject*> Engine::find_objects_with_tag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        // Hidden objects are found too. An object being destroyed is left out, but the walk still
        // goes on into its children, unlike for_each_object, which skips the whole branch.
        if (o.tag() == tag && !o.is_destroying()) {
            out.push_back(&o);
        }
        for (auto& child : o.children_) {
            walk(*child);
        }
    };
    for (auto& root : p_->roots_) {
        walk(*root);
    }
    return out;
}

void Engine::for_each_object(const std::function<void(SceneObject&)>& visit) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (o.is_destroying()) {
            return;
        }
        visit(o);
        for (auto& child : o.children_) {
            walk(*child);
        }
    };
    for (auto& root : p_->roots_) {
        walk(*root);
    }
}

SceneObject* Engine::find_object(std::string_view name) const {
    SceneObject* found = nullptr;
    // Goes depth first, a parent before its children and roots in list order. The first match wins
    // when names repeat, and hidden objects count.
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (found != nullptr) {
            return;
        }
        if (o.name() == name && !o.is_destroying()) {
            found = &o;
            return;
        }
        for (auto& child : o.children_) {
            walk(*child);
        }
    };
    for (auto& root : p_->roots_) {
        walk(*root);
    }
    return found;
}

void Engine::sorted_children(const SceneObject& parent, std::vector<SceneObject*>& out) const {
    out.clear();
    for (const auto& c : parent.children_) {
        out.push_back(c.get());
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a few children).
    for (std::size_t i = 1; i < out.size(); ++i) {
        SceneObject* o = out[i];
        std::size_t j = i;
        // Stops at an equal order, which is what keeps equals in creation order: the orders 0, 2,
        // 1, 1 become 0, 1, 1, 2 with the two ones as they were.
        for (; j > 0 && out[j - 1]->order_ > o->order_; --j) {
            out[j] = out[j - 1];
        }
        out[j] = o;
    }
}

namespace {

template <class List>
bool in_order(const List& list) {
    // Equal neighbours count as sorted, and so does a list that is empty or has one entry.
    return std::is_sorted(list.begin(), list.end(),
                          [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

} // namespace

// The walk in draw order allocates nothing once its buffers have grown: children mostly keep
// creation order (no order set) and are walked as they are; where an order says otherwise they
// are sorted into a buffer of a stack kept between walks (a deque: a buffer stays where it is
// while deeper ones are added).
struct Engine::OrderBuffer {
    const Engine& engine;
    std::vector<SceneObject*>& list;

    // Borrows the next free buffer for the life of this object. The buffer may still hold entries
    // of an earlier walk, so the user clears it first.
    explicit OrderBuffer(const Engine& e)
        : engine(e)
        , list(e.take_order_buffer()) {}

    // Gives the buffer back by lowering the depth, so buffers must be returned in the reverse
    // order of taking; as local variables of nested calls they are.
    ~OrderBuffer() { --engine.p_->order_depth_; }

    // A copy would lower the depth twice for one buffer.
    OrderBuffer(const OrderBuffer&) = delete;
    OrderBuffer& operator=(const OrderBuffer&) = delete;
};

std::vector<SceneObject*>& Engine::take_order_buffer() const {
    // A buffer is added only when the walk nests sorted levels deeper than ever before. With two
    // buffers and both in use, a third is made and stays for later walks.
    if (p_->order_depth_ == p_->order_buffers_.size()) {
        p_->order_buffers_.emplace_back();
    }
    return p_->order_buffers_[p_->order_depth_++];
}

void Engine::visit(SceneObject& object, const std::function<void(SceneObject&)>& fn) const {
    // A hidden object hides its whole branch. Its own flag is enough, because the walk comes down
    // from the roots and has already stopped at a hidden parent.
    if (!object.active_ || object.destroying_) {
        return;
    }
    fn(object);
    const auto& kids = object.children_;
    if (in_order(kids)) {
        for (std::size_t i = 0; i < kids.size(); ++i) {
            visit(*kids[i], fn);
        }
        return;
    }
    // Held while the children are visited, so a deeper level that needs sorting takes another
    // buffer and leaves this list intact.
    OrderBuffer children(*this);
    sorted_children(object, children.list);
    for (std::size_t i = 0; i < children.list.size(); ++i) {
        visit(*children.list[i], fn);
    }
}

void Engine::for_each_in_draw_order(const std::function<void(SceneObject&)>& fn) const {
    if (in_order(p_->roots_)) {
        for (std::size_t i = 0; i < p_->roots_.size(); ++i) {
            visit(*p_->roots_[i], fn);
        }
        return;
    }
    OrderBuffer roots(*this);
    roots.list.clear();
    for (const auto& r : p_->roots_) {
        roots.list.push_back(r.get());
    }
    std::vector<SceneObject*>& list = roots.list;
    // The same stable insertion sort as in sorted_children, here for the roots, which have no
    // parent object to pass to it.
    for (std::size_t i = 1; i < list.size(); ++i) {
        SceneObject* o = list[i];
        std::size_t j = i;
        for (; j > 0 && list[j - 1]->order_ > o->order_; --j) {
            list[j] = list[j - 1];
        }
        list[j] = o;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        visit(*list[i], fn);
    }
}

} // namespace platform
