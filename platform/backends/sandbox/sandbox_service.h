// The common part of the on-screen sandbox services: the engine they are attached to, their debug
// log lines, timers in the engine's frame time and the posting of events to the main thread.
// A sandbox is owned by its backend for the whole run and usually outlives the engine; it may also
// go first (tests), and then its objects are removed. It never reads the wall clock.
#pragma once

#include "platform/core/event_queue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;
class SceneObject;

class SandboxService {
public:
    virtual ~SandboxService();
    SandboxService(const SandboxService&) = delete;
    SandboxService& operator=(const SandboxService&) = delete;

    // Called by the backend once the engine exists (before the first scene is loaded). Creates the
    // service's own root object, kept across scenes, that runs its timers each frame; log lines
    // written before go to the engine's log now. A second call is ignored.
    void attach(Engine& engine);

    bool is_attached() const { return engine_ != nullptr; }

protected:
    // `name` prefixes the log lines ("Sandbox adverts"); `events` (which must outlive the service)
    // may be null for a service that never answers through the queue.
    SandboxService(std::string name, EventQueue* events);

    // The engine while attached and alive, otherwise null.
    Engine* engine() const { return engine_; }

    // One line in the engine's debug log, "<name>: <text>"; kept until attach.
    void log(const std::string& text);

    // Hands an event to the main-thread queue: it runs at the start of the next frame, unless this
    // service has gone by then.
    void post(std::function<void()> event);

    // Runs `action` at the update step of the first frame whose engine time is at least `seconds`
    // later than now; before attach the time counts from the attach. Timers due in the same frame
    // run in the order they were set.
    void after(double seconds, std::function<void()> action);

    // Expires when this service is destroyed (for objects that may outlive it).
    std::weak_ptr<bool> alive_token() const { return alive_; }

    // `fn` wrapped so that it does nothing once this service has gone (for button listeners).
    std::function<void()> guarded(std::function<void()> fn) const;

    // A new root object of the engine, kept across scenes and owned by this service: it is removed
    // when the service goes first. Only while attached.
    SceneObject& create_root(const std::string& name);

    // The engine's object with that id, or null when it is gone or the service is not attached.
    SceneObject* object(std::uint64_t id) const;

    // Destroys the object with that id (if it still exists) and sets the id to 0.
    void destroy_object(std::uint64_t& id);

    // Every frame's update step, after the due timers.
    virtual void on_frame() {}

    // Right after attach.
    virtual void on_attached() {}

private:
    struct Timer {
        double due = 0.0; // engine time; before attach, seconds from the attach
        std::uint64_t serial = 0;
        std::function<void()> action;
    };

    void run_due_timers();
    void on_engine_gone();

    std::string name_;
    EventQueue* events_;
    std::shared_ptr<bool> alive_;
    Engine* engine_ = nullptr;
    std::vector<std::uint64_t> roots_; // created by create_root; the first runs the timers
    std::vector<std::string> early_log_;
    std::vector<Timer> timers_;
    std::uint64_t next_serial_ = 1;
};

} // namespace platform
