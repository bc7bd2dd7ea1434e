// The sandbox services' attachment to the engine, log lines, timers and event posting.
#include "platform/backends/sandbox/sandbox_service.h"

#include "platform/backends/sandbox/sandbox_hook.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace platform {

// The value behind alive_ is not read here; callbacks hold weak references and test only whether
// it has expired.
SandboxService::SandboxService(std::string name, EventQueue* events)
    : name_(std::move(name))
    , events_(events)
    , alive_(std::make_shared<bool>(true)) {}

SandboxService::~SandboxService() {
    // Gone before the engine: what this service put into the scene goes with it.
    if (engine_ != nullptr) {
        // Ids are kept instead of pointers, so objects the engine has already removed are simply
        // not found.
        for (std::uint64_t id : roots_) {
            if (SceneObject* o = engine_->object_by_id(id)) {
                o->destroy();
            }
        }
    }
}

void SandboxService::attach(Engine& engine) {
    if (engine_ != nullptr) {
        return;
    }
    // Must be set before create_root(), which works through engine_.
    engine_ = &engine;
    SceneObject& anchor = create_root(name_);
    // The hook's object can outlive this service, so it receives alive_ along with the callbacks
    // that capture `this`.
    anchor.add_component<SandboxHook>(
        alive_, [this] { run_due_timers(); }, [this] { on_engine_gone(); });
    // Timers set earlier hold seconds from the attach: one set for 0.5 becomes 2.5 when the
    // engine's time is 2.0.
    for (Timer& t : timers_) {
        t.due += engine.time();
    }
    // These lines already carry the name prefix; sending them through log() would add it twice.
    for (std::string& line : early_log_) {
        engine.log().line(std::move(line));
    }
    early_log_.clear();
    // Comes last, so an override can already log, set timers and create roots.
    on_attached();
}

void SandboxService::log(const std::string& text) {
    std::string line = name_ + ": " + text;
    if (engine_ != nullptr) {
        engine_->log().line(std::move(line));
    } else {
        early_log_.push_back(std::move(line));
    }
}

void SandboxService::post(std::function<void()> event) {
    assert(events_ != nullptr && "post: this sandbox has no event queue");
    // In builds where assert is compiled out, the event is dropped.
    if (events_ == nullptr) {
        return;
    }
    events_->post([alive = std::weak_ptr<bool>(alive_), event = std::move(event)] {
        if (!alive.expired()) {
            event();
        }
    });
}

void SandboxService::after(double seconds, std::function<void()> action) {
    // A negative delay counts as zero.
    const double from = engine_ != nullptr ? engine_->time() : 0.0;
    timers_.push_back({.due = from + std::max(seconds, 0.0),
                       .serial = next_serial_++,
                       .action = std::move(action)});
}

std::function<void()> SandboxService::guarded(std::function<void()> fn) const {
    return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
        if (!alive.expired() && fn) {
            fn();
        }
    };
}

SceneObject& SandboxService::create_root(const std::string& name) {
    assert(engine_ != nullptr && "create_root: the sandbox is not attached");
    SceneObject& root = engine_->create_object(name);
    root.keep_across_scenes();
    // Forgets roots that are gone; otherwise the list would grow with each screen opened and
    // closed.
    std::erase_if(roots_, [this](std::uint64_t id) { return object(id) == nullptr; });
    roots_.push_back(root.id());
    return root;
}

// An object already being destroyed counts as gone, and id 0 stands for no object.
SceneObject* SandboxService::object(std::uint64_t id) const {
    if (engine_ == nullptr || id == 0) {
        return nullptr;
    }
    SceneObject* o = engine_->object_by_id(id);
    return o != nullptr && !o->is_destroying() ? o : nullptr;
}

void SandboxService::destroy_object(std::uint64_t& id) {
    if (SceneObject* o = object(id)) {
        o->destroy();
    }
    id = 0;
}

void SandboxService::run_due_timers() {
    const double now = engine_->time();
    std::vector<Timer> due;
    std::vector<Timer> waiting;
    // The small tolerance lets a timer run although rounding put it a hair late: 0.1 + 0.2 comes
    // out slightly above 0.3 but is due at 0.3.
    for (Timer& t : timers_) {
        (t.due <= now + 1e-9 ? due : waiting).push_back(std::move(t));
    }
    // Swapped before any action runs, so a timer set by an action goes into timers_ and not into
    // the list being walked.
    timers_.swap(waiting);
    // Earlier due times go first, whatever order they were set in: 0.2 runs before 0.5 when one
    // frame covers both. The serial settles ties, as std::sort does not keep equal elements in
    // order.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.serial < b.serial;
    });
    for (Timer& t : due) {
        t.action(); // may set new timers; they wait at least until the next frame
    }
    on_frame();
}

void SandboxService::on_engine_gone() {
    // The engine is tearing down (or someone removed the service's object): nothing of it may be
    // touched from now on.
    engine_ = nullptr;
    // The ids mean nothing without their engine, and waiting timers are dropped without running.
    // From here log() collects lines again until another attach().
    roots_.clear();
    timers_.clear();
}

} // namespace platform
