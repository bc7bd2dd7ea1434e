// The engine: owns the scene objects, the frame loop and the facilities that the app reaches.
// One Engine lives for the whole run of the app (tests make one per case). Backends create it with
// their facilities, feed it input, call frame() and draw what it holds; it never draws itself.
//
// The facilities are only named here: a file that reaches one includes its header
// (platform/anim/tween.h for tweens(), platform/core/registry.h for registry(), ...).
//
// Index: facilities · time and frames · scenes · objects · screen, canvas and hit testing
#pragma once

#include "platform/core/std_function.h"
#include "platform/core/vec2.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AdvertisingService;
class AnalyticsService;
class ArtLibrary;
class AudioLibrary;
class AudioOutput;
class Camera;
class Clock;
class Component;
class DebugLog;
class Device;
class DragHandler;
class EventQueue;
class GameServices;
class Input;
class NotificationService;
class PreferenceStore;
class PurchasingService;
class Random;
class Registry;
class RoutineScheduler;
class SceneObject;
class TweenManager;

// What a backend provides. Every pointer must be set and outlive the engine.
struct Facilities {
    EventQueue* events = nullptr; // service events for the main thread
    PreferenceStore* store = nullptr;
    Device* device = nullptr;
    Clock* clock = nullptr;
    AudioOutput* audio = nullptr;
    AdvertisingService* ads = nullptr;
    PurchasingService* purchases = nullptr;
    GameServices* games = nullptr;
    NotificationService* notifications = nullptr;
    AnalyticsService* analytics = nullptr;
};

class Engine {
public:
    explicit Engine(Facilities facilities);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- facilities
    Device& device() const { return *f_.device; }

    Clock& clock() const { return *f_.clock; }

    AudioOutput& audio() const { return *f_.audio; }

    AdvertisingService& ads() const { return *f_.ads; }

    PurchasingService& purchases() const { return *f_.purchases; }

    GameServices& games() const { return *f_.games; }

    NotificationService& notifications() const { return *f_.notifications; }

    AnalyticsService& analytics() const { return *f_.analytics; }

    PreferenceStore& prefs() const { return *f_.store; }

    EventQueue& events() { return *f_.events; }

    AudioLibrary& clips();
    // The pictures, models and texts the app registered (drawn by the renderer, when there is one).
    ArtLibrary& art();
    Random& random();
    DebugLog& log();
    Input& input();
    Camera& camera();
    const Camera& camera() const;
    Registry& registry();
    const Registry& registry() const;
    TweenManager& tweens();
    RoutineScheduler& routines();

    // --- time and frames
    double time() const;
    float delta_time() const;
    std::uint64_t frame_count() const;

    // One frame: input and service events, start, update, routines, tweens, then removals, the
    // store's commit and a requested scene load. Drawing is the backend's, after this returns.
    void frame(double dt);
    // The app quits: every component's on_application_quit runs and the store is committed.
    void quit();

    bool has_quit() const;

    // --- scenes
    using SceneBuilder = std::function<void(Engine&)>;
    void register_scene(const std::string& name, SceneBuilder builder);

    bool has_scene(const std::string& name) const;

    // Loads the scene at the end of the current frame (or of the next frame, outside a frame).
    void load_scene(const std::string& name);
    // Loads at once; for starting the app, outside a frame.
    void load_scene_now(const std::string& name);

    const std::string& active_scene() const;

    // --- objects
    // A new root object of the active scene.
    SceneObject& create_object(std::string name);
    std::vector<SceneObject*> find_objects_with_tag(std::string_view tag) const;
    SceneObject* find_object(std::string_view name) const; // the first by name, depth first
    SceneObject* object_by_id(std::uint64_t id) const;
    // Every object active in the hierarchy, parents before children, in draw order (later on top).
    void for_each_in_draw_order(const std::function<void(SceneObject&)>& visit) const;
    // Every object that is not being destroyed, shown or hidden, parents before children.
    void for_each_object(const std::function<void(SceneObject&)>& visit) const;

    std::size_t object_count() const;

    std::size_t component_count() const;

    // What is alive now, and how much of it is left over: objects of an earlier scene that were
    // not kept across scenes, routines waiting in a component that is gone or belongs to such an
    // object, and running tweens that animate one (or an object that is gone). After a scene
    // change every leftover count must be 0. Read-only, for tests and tools.
    struct Census {
        std::size_t objects = 0;
        std::size_t components = 0;
        std::size_t routines = 0; // waiting
        std::size_t tweens = 0;   // running, a sequence counting once
        std::size_t leftover_objects = 0;
        std::size_t leftover_routines = 0;
        std::size_t leftover_tweens = 0;
    };

    Census census() const;

    // --- screen, canvas and hit testing (canvas: units of the design canvas, origin at its centre,
    // y up; screen: pixels of the window, origin top left)
    struct Rect {
        Vec2 min;
        Vec2 max;

        Vec2 centre() const { return (min + max) * 0.5f; }

        bool contains(Vec2 p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        }
    };

    Vec2 screen_to_canvas(Vec2 screen) const;
    Vec2 canvas_to_screen(Vec2 canvas) const;
    float canvas_to_screen_scale() const;
    // The canvas the screen shows now, in canvas units (it follows the screen's shape and always
    // holds the 1080 x 1920 design area); the camera is told at the start of every frame.
    Vec2 canvas_size() const;
    // The object's rectangle as seen on the canvas; nullopt when it has no size.
    std::optional<Rect> canvas_rect(const SceneObject& object) const;
    // The top-most active object under the point that catches touches, or null.
    SceneObject* hit_test(Vec2 canvas) const;
    // Whether a press at the centre of the object's rectangle would reach it: it is shown and
    // nothing that catches touches (a pop-up's dimming layer, an advert) lies over it.
    bool is_reachable(const SceneObject& object) const;

    // The object that took the last click dispatched (0 when it fell on nothing), and its
    // registered name (or object name) at that moment.
    std::uint64_t last_click_id() const;
    const std::string& last_click_name() const;
    std::uint64_t clicks_dispatched() const;

    // --- for SceneObject and Component
    void on_object_created(SceneObject& object);
    void on_component_added(Component& component);
    void on_activity_changed(SceneObject& object, bool now_active);
    void queue_destroy(SceneObject& object);
    void queue_remove(Component& component);
    bool catches_touches(const SceneObject& object) const;

private:
    // Everything the engine keeps (platform/core/engine_parts.h), out of this header so that its
    // includers do not parse the facilities they do not use.
    struct Parts;

    void dispatch_input();
    void dispatch_click(SceneObject* target);
    // The back key went down: the top-most shown back-key handler takes it (true), or none is
    // shown and the app sees the key (false).
    bool give_back_key();
    // A pointer held down moved to `canvas`: past the threshold it drags.
    void drag_to(Vec2 canvas);
    DragHandler* drag_handler_of(SceneObject* object) const;
    void run_starts();
    void run_updates(float dt);
    void sweep();
    void destroy_now(SceneObject& object);
    void retire_component(Component& component);
    void unload_scene();
    void build_scene(const std::string& name);
    void commit_store();
    void sorted_children(const SceneObject& parent, std::vector<SceneObject*>& out) const;
    struct OrderBuffer;
    std::vector<SceneObject*>& take_order_buffer() const;
    void visit(SceneObject& object, const std::function<void(SceneObject&)>& fn) const;

    Facilities f_;
    Parts* p_; // owned: made by the constructor, deleted by the destructor

    friend class SceneObject;
};

} // namespace platform
