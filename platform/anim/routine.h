// Routines: C++20 coroutines owned by a component, resumed by the engine between frames.
// Inside a routine: co_await seconds(s), next_frame(), completion(tween) or until(predicate).
// A routine stops when its object is hidden or destroyed, when its component goes, or by handle;
// stopping destroys its frame, so nothing of it runs again.
#pragma once

#include "platform/anim/coroutine.h"
#include "platform/anim/tween_handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Component;
class RoutineScheduler;

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        Routine get_return_object();

        coro::suspend_always initial_suspend() noexcept { return {}; }

        coro::suspend_always final_suspend() noexcept { return {}; }

        void return_void() {}

        void unhandled_exception();
    };

    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept
        : handle_(other.handle_) {
        other.handle_ = nullptr;
    }

    Routine& operator=(Routine&&) = delete;
    ~Routine();

private:
    friend class Component;

    explicit Routine(Handle h)
        : handle_(h) {}

    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    Handle handle_;
};

class RoutineHandle {
public:
    RoutineHandle() = default;

    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s)
        : state_(std::move(s)) {}

    bool is_running() const;
    void stop();

private:
    std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {

enum class WaitKind { None, Seconds, NextFrame, Tween, Until };

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double wait_start_time = 0.0;
    double wait_seconds = 0.0;
    std::uint64_t wait_start_frame = 0;
    TweenHandle wait_tween;
    std::function<bool()> wait_predicate;
    bool running = false;        // its body is executing right now
    bool stop_requested = false; // stopped while running: destroyed once it suspends
    bool finished = false;

    ~RoutineState();
    void destroy_frame();
};

// Registers the waiting routine with its scheduler; used by the awaiters.
void suspend_on(Routine::Handle h, WaitKind kind);

} // namespace detail

struct SecondsAwaiter {
    double seconds;

    bool await_ready() const noexcept { return false; }

    void await_suspend(Routine::Handle h);

    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }

    void await_suspend(Routine::Handle h) { detail::suspend_on(h, detail::WaitKind::NextFrame); }

    void await_resume() const noexcept {}
};

struct TweenAwaiter {
    TweenHandle tween;

    // An empty, completed or killed tween does not wait at all.
    bool await_ready() const { return !tween.is_active(); }

    void await_suspend(Routine::Handle h);

    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    std::function<bool()> predicate;

    bool await_ready() const { return predicate(); }

    void await_suspend(Routine::Handle h);

    void await_resume() const noexcept {}
};

// Resumes in the first later frame whose time since the wait began is at least s.
inline SecondsAwaiter seconds(double s) {
    return {s};
}

// Resumes in the next frame.
inline NextFrameAwaiter next_frame() {
    return {};
}

// Resumes in the first frame after the tween has completed or been killed.
inline TweenAwaiter completion(TweenHandle tween) {
    return {std::move(tween)};
}

// Resumes in the first later frame in which the predicate holds (at once if it holds now).
inline UntilAwaiter until(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

// Resumes waiting routines once per frame, in the order in which they began waiting.
class RoutineScheduler {
public:
    struct Clock {
        double time = 0.0;
        std::uint64_t frame = 0;
    };

    explicit RoutineScheduler(const Clock& clock)
        : clock_(clock) {}

    const Clock& clock() const { return clock_; }

    // Where a routine that ended by an exception is reported (the engine's debug log).
    using FailureLog = std::function<void(const std::string&)>;

    void set_failure_log(FailureLog log) { failure_log_ = std::move(log); }

    void report_failure(const std::string& line) const {
        if (failure_log_) {
            failure_log_(line);
        }
    }

    void add_waiting(std::shared_ptr<detail::RoutineState> state);
    // Runs a routine's body until it waits or ends; destroys its frame when it ended or was
    // stopped meanwhile.
    void run(detail::RoutineState& state);
    void resume_ready();
    std::size_t waiting_count() const;
    // Calls `visit` with the owner of each waiting routine (which may have been destroyed: the
    // pointer is for comparing, not for reading).
    void for_each_waiting_owner(const std::function<void(const Component*)>& visit) const;

private:
    bool is_ready(const detail::RoutineState& state) const;
    const Clock& clock_;
    FailureLog failure_log_;
    std::vector<std::shared_ptr<detail::RoutineState>> waiting_;
    std::vector<std::shared_ptr<detail::RoutineState>> batch_;         // resume_ready's pass
    std::vector<std::shared_ptr<detail::RoutineState>> still_waiting_; // and what it keeps
};

} // namespace platform
