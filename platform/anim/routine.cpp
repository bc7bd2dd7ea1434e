// Routine frames, their waits and the scheduler that resumes them once per frame.
#include "platform/anim/routine.h"

#include <algorithm>
#include <exception>
#include <string>

namespace platform {

Routine Routine::promise_type::get_return_object() {
    return Routine(Handle::from_promise(*this));
}

void Routine::promise_type::unhandled_exception() {
    // Nothing may throw out of a routine into the frame loop: log it and let the routine end.
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (state != nullptr && state->owner != nullptr && state->scheduler != nullptr) {
        state->scheduler->report_failure("routine ended by an exception: " + what);
    }
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

bool RoutineHandle::is_running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stop_requested;
}

void RoutineHandle::stop() {
    auto s = state_.lock();
    if (!s || s->finished) {
        return;
    }
    if (s->running) {
        s->stop_requested = true;
    } else {
        s->destroy_frame();
    }
}

namespace detail {

RoutineState::~RoutineState() {
    destroy_frame();
}

void RoutineState::destroy_frame() {
    finished = true;
    wait = WaitKind::None;
    wait_predicate = nullptr;
    if (handle) {
        auto h = handle;
        handle = nullptr;
        h.destroy();
    }
}

void suspend_on(Routine::Handle h, WaitKind kind) {
    RoutineState* state = h.promise().state;
    state->wait = kind;
    state->wait_start_time = state->scheduler->clock().time;
    state->wait_start_frame = state->scheduler->clock().frame;
    state->scheduler->add_waiting(state->shared_from_this());
}

} // namespace detail

void SecondsAwaiter::await_suspend(Routine::Handle h) {
    h.promise().state->wait_seconds = seconds;
    detail::suspend_on(h, detail::WaitKind::Seconds);
}

void TweenAwaiter::await_suspend(Routine::Handle h) {
    h.promise().state->wait_tween = tween;
    detail::suspend_on(h, detail::WaitKind::Tween);
}

void UntilAwaiter::await_suspend(Routine::Handle h) {
    h.promise().state->wait_predicate = std::move(predicate);
    detail::suspend_on(h, detail::WaitKind::Until);
}

void RoutineScheduler::add_waiting(std::shared_ptr<detail::RoutineState> state) {
    waiting_.push_back(std::move(state));
}

void RoutineScheduler::run(detail::RoutineState& state) {
    if (state.finished || !state.handle) {
        return;
    }
    // Keep the state alive while its body runs, even if its owner drops it meanwhile.
    auto keep = state.shared_from_this();
    state.wait = detail::WaitKind::None;
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.stop_requested || state.handle.done()) {
        state.destroy_frame();
    }
}

bool RoutineScheduler::is_ready(const detail::RoutineState& s) const {
    // Waits that did not finish at once resume in a later frame at the earliest.
    if (clock_.frame <= s.wait_start_frame) {
        return false;
    }
    constexpr double epsilon = 1e-6;
    switch (s.wait) {
    case detail::WaitKind::Seconds:
        return clock_.time - s.wait_start_time + epsilon >= s.wait_seconds;
    case detail::WaitKind::NextFrame:
        return true;
    case detail::WaitKind::Tween:
        return !s.wait_tween.is_active();
    case detail::WaitKind::Until:
        return s.wait_predicate && s.wait_predicate();
    case detail::WaitKind::None:
        return false;
    }
    return false;
}

void RoutineScheduler::for_each_waiting_owner(
    const std::function<void(const Component*)>& visit) const {
    for (const auto& s : waiting_) {
        if (!s->finished) {
            visit(s->owner);
        }
    }
}

std::size_t RoutineScheduler::waiting_count() const {
    return static_cast<std::size_t>(std::count_if(waiting_.begin(), waiting_.end(),
                                                  [](const auto& s) { return !s->finished; }));
}

void RoutineScheduler::resume_ready() {
    // Two buffers kept between frames, so a frame allocates nothing here.
    batch_.clear();
    batch_.swap(waiting_);
    still_waiting_.clear();
    for (auto& state : batch_) {
        if (state->finished) {
            continue;
        }
        if (is_ready(*state)) {
            run(*state);
        } else {
            still_waiting_.push_back(std::move(state));
        }
    }
    // Routines that began waiting during this pass come after those that waited before it.
    still_waiting_.insert(still_waiting_.end(), std::make_move_iterator(waiting_.begin()),
                          std::make_move_iterator(waiting_.end()));
    waiting_.clear();
    waiting_.swap(still_waiting_);
    batch_.clear();
}

} // namespace platform
