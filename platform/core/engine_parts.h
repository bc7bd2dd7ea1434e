// What the engine keeps: its own facilities, the scenes, the objects and components and the
// frame's bookkeeping. Internal to the engine (engine*.cpp and scene_object.cpp); one lives as
// long as its engine.
#pragma once

#include "platform/anim/routine.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/camera.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct Engine::Parts {
    // The root's ownership, taken out of the list of roots.
    std::unique_ptr<SceneObject> release_root(SceneObject& root);

    AudioLibrary clips_;
    Random random_;
    DebugLog log_;
    Input input_;
    Camera camera_;
    Registry registry_;
    RoutineScheduler::Clock clock_;
    RoutineScheduler routines_{clock_};
    TweenManager tweens_{clock_};
    float delta_ = 0.0f;

    std::map<std::string, SceneBuilder> builders_;
    std::string active_scene_;
    std::optional<std::string> pending_scene_;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::unordered_map<std::uint64_t, SceneObject*> objects_;
    std::uint64_t next_id_ = 1;
    std::uint64_t scene_first_id_ = 1;   // the first object of the active scene's build
    std::vector<Component*> components_; // creation order; null where removed
    std::deque<std::vector<SceneObject*>> order_buffers_; // the draw-order walk's buffers,
    std::size_t order_depth_ = 0;                         // and how many are in use
    std::vector<Component*> updating_; // creation order, less those with no update of their own
    std::vector<Component*> pending_start_;
    std::vector<Component*> start_batch_; // run_starts' pass, kept for its capacity
    bool starts_may_change_ = false;      // a component was added, woken or enabled
    bool components_have_gaps_ = false;   // components_ holds nulls of retired components
    std::vector<Component*> built_;       // created while a scene is being built
    std::vector<std::uint64_t> destroy_queue_;
    std::vector<Component*> remove_queue_;
    bool building_ = false;
    bool in_frame_ = false;
    bool quit_ = false;
    std::uint64_t last_click_ = 0;
    std::string last_click_name_;
    std::uint64_t clicks_ = 0;
};

} // namespace platform
