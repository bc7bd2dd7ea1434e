// Component base: routines and removal.
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include <algorithm>

namespace platform {

// Ties routines to the component that starts them: each is kept in a shared state that the
// component, the scheduler and the caller's handle work with, and is stopped when the component
// goes. Removal is only queued here; the engine carries it out later.
Component::~Component() {
    stop_all_routines();
}

Engine& Component::engine() const {
    return object_->engine();
}

RoutineHandle Component::start_routine(Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) {
        return {};
    }
    // release() gave up ownership of the coroutine, so a refused start must destroy it here or it
    // would leak.
    if (removed_ || !object_->active_in_hierarchy() || object_->is_destroying()) {
        h.destroy();
        return {};
    }
    std::erase_if(routines_, [](const auto& s) { return s->finished; });
    auto state = std::make_shared<detail::RoutineState>();
    state->handle = h;
    state->owner = this;
    state->scheduler = &engine().routines();
    h.promise().state = state.get();
    // Listed before the first run, so that a stop_all_routines() made during that run finds it
    // too.
    routines_.push_back(state);
    RoutineHandle handle(state);
    // Runs eagerly, up to its first wait.
    engine().routines().run(*state);
    return handle;
}

void Component::stop_all_routines() {
    // Stopping may run destructors of the routines' locals; work on a copy.
    auto routines = routines_;
    for (auto& state : routines) {
        RoutineHandle(state).stop();
    }
    std::erase_if(routines_, [](const auto& s) { return s->finished; });
}

std::size_t Component::running_routines() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& s) { return !s->finished; }));
}

void Component::remove() {
    if (removed_) {
        return;
    }
    // Set at once, so that the engine passes over the component from now on and a second call does
    // not queue it again.
    removed_ = true;
    engine().queue_remove(*this);
}

} // namespace platform
