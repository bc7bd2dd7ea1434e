// The base of every component: life-cycle hooks, its object, and the routines it owns.
// A component lives as long as its object unless it removes itself; its routines die with it
// and stop whenever its object is hidden.
//
// Life cycle: awake() once, when the object is first active (after the whole scene is built, for
// objects of a scene being loaded); on_enable()/on_disable() as the object's activity changes;
// start() at the start of the first frame in which it is active; update(dt) every frame while
// active; on_destroy() when it goes (only if it was awake); on_application_quit() when the app
// quits.
#pragma once

#include "platform/anim/routine.h"

#include <memory>
#include <vector>

namespace platform {

class Engine;
class SceneObject;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }

    Engine& engine() const;

    virtual void awake() {}

    virtual void on_enable() {}

    virtual void start() {}

    // The engine stops calling a component whose update is this empty one (it learns so on the
    // first call); an override must not call it.
    virtual void update(float /*dt*/) { no_update_ = true; }

    virtual void on_disable() {}

    virtual void on_destroy() {}

    virtual void on_application_quit() {}

    // Whether this component makes its object catch touches (a button; an image or a label
    // whose flag says so). Asked by hit testing.
    virtual bool catches_touches() const { return false; }

    // Starts a routine owned by this component; it runs at once up to its first wait.
    // Starting one on a hidden object does nothing and returns an empty handle.
    RoutineHandle start_routine(Routine routine);

    void stop_routine(RoutineHandle& handle) { handle.stop(); }

    void stop_all_routines();
    std::size_t running_routines() const;

    // Removes this component at the end of the frame; it gets no further start or update.
    void remove();

    bool is_removed() const { return removed_; }

    bool is_awake() const { return awake_; }

    bool is_started() const { return started_; }

private:
    friend class Engine;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool removed_ = false;
    bool awake_ = false;
    bool enabled_ = false; // on_enable has run without a matching on_disable
    bool started_ = false;
    bool no_update_ = false; // update() is the empty one of this class
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

} // namespace platform
