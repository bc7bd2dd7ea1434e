// A weak handle to a tween: empty until assigned; asks whether the tween still runs and kills it.
// It never keeps a tween alive: a completed or killed tween reads as not active.
#pragma once

#include <memory>

namespace platform {

class Tween;

class TweenHandle {
public:
    TweenHandle() = default;

    explicit TweenHandle(const std::shared_ptr<Tween>& tween)
        : tween_(tween)
        , assigned_(true) {}

    // Never assigned: no tween was ever recorded here.
    bool empty() const { return !assigned_; }

    // The tween exists and has neither completed nor been killed.
    bool is_active() const;
    // Stops the tween where it is; with complete, jumps to its end and runs its completion step.
    void kill(bool complete = false);

    void reset() { *this = TweenHandle(); }

private:
    std::weak_ptr<Tween> tween_;
    bool assigned_ = false;
};

} // namespace platform
