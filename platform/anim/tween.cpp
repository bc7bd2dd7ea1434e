// Tween timing (delay, loops, easing, completion), sequences and the manager that owns them.
#include "platform/anim/tween.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Frame times are sums of 1/60 s steps; this keeps "at least" comparisons exact in practice.
constexpr double epsilon = 1e-6;
} // namespace

// lock() gives null both for a handle that was never assigned and for a tween already destroyed,
// so either reads as not active.
bool TweenHandle::is_active() const {
    auto t = tween_.lock();
    return t && t->is_active();
}

void TweenHandle::kill(bool complete) {
    // The locked pointer keeps the tween alive for the whole call, even if its completion step
    // makes the last owner let go of it.
    if (auto t = tween_.lock()) {
        t->kill(complete);
    }
}

// A negative duration becomes 0, and such a tween completes in the first advance that reaches the
// end of its delay.
Tween::Tween(float duration, SceneObject* object, const void* component)
    : object_(object)
    , component_(component)
    , duration_(std::max(duration, 0.0f)) {}

Tween& Tween::set_delay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::set_ease(Ease curve) {
    ease_ = curve;
    return *this;
}

Tween& Tween::set_loops(int loops, LoopType type) {
    // Zero loops becomes one, so the loop count is never 0: positive counts are finite and
    // negative ones mean endless.
    loops_ = loops == 0 ? 1 : loops;
    loop_type_ = type;
    return *this;
}

Tween& Tween::on_complete(std::function<void()> step) {
    on_complete_ = std::move(step);
    return *this;
}

double Tween::full_duration() const {
    if (loops_ < 0) {
        return -1.0;
    }
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5 seconds.
    return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

bool Tween::touches(const void* target) const {
    // A tween may have no object or component, so without the null check a null target would match
    // it.
    return target != nullptr && (target == object_ || target == component_);
}

void Tween::for_each_target(const std::function<void(const SceneObject*)>& visit) const {
    if (object_ != nullptr) {
        visit(object_);
    }
}

// started_ stays set, so capture() does not run again and a replay starts from the first captured
// value. killed_ also stays, so a killed tween remains dead in later loops of its sequence.
void Tween::rewind() {
    complete_ = false;
    current_loop_ = 0;
}

// Takes an absolute time, not a step, so one call may cross several loops. Each crossed loop is
// finished and the next one begun in order, which lets tweens with per-loop state keep up after a
// long frame.
bool Tween::advance_to(double elapsed) {
    if (!is_active()) {
        return false;
    }
    if (elapsed + epsilon < delay_) {
        return false;
    }
    // Capturing waits until the delay is over, so changes made to the target during the delay are
    // part of the starting value.
    if (!started_) {
        started_ = true;
        capture();
    }
    // The epsilon lets elapsed fall just short of the delay; without the clamp a tiny negative
    // time would floor to loop -1.
    const double local = std::max(elapsed - static_cast<double>(delay_), 0.0);
    auto eased = [this](long long loop, double frac) {
        // Under Yoyo the odd loops run backwards, so loop 1 ends at progress 0, where loop 0
        // began.
        const bool backwards = loop_type_ == LoopType::Yoyo && (loop % 2) == 1;
        return ease(ease_, static_cast<float>(backwards ? 1.0 - frac : frac));
    };
    auto next_loop = [&] {
        finish_loop(eased(current_loop_, 1.0));
        ++current_loop_;
        begin_loop();
    };

    const bool endless = loops_ < 0;
    if (duration_ <= 0.0f ||
        (!endless && local + epsilon >= static_cast<double>(duration_) * loops_)) {
        // An endless tween gets here only with zero duration. It then completes after a single
        // loop, since it has no length to divide by further down.
        const long long last = endless ? 0 : loops_ - 1;
        while (current_loop_ < last) {
            next_loop();
        }
        finish_loop(eased(current_loop_, 1.0));
        // Set before the completion step runs, so the step already sees the tween as inactive and
        // a kill from inside it does nothing.
        complete_ = true;
        if (on_complete_) {
            // The step may start or kill tweens, or drop this one's last owner.
            auto keep = shared_from_this();
            // Running a copy keeps the callable intact if the step replaces on_complete_ while it
            // executes.
            auto step = on_complete_;
            step();
        }
        return true;
    }

    // With duration 0.5 and local 1.2 this is loop 2: loops 0 and 1 are finished first, then frac
    // is (1.2 - 1.0) / 0.5 = 0.4.
    const auto loop = static_cast<long long>(std::floor(local / duration_));
    while (current_loop_ < loop) {
        next_loop();
    }
    const double frac =
        std::clamp((local - static_cast<double>(loop) * duration_) / duration_, 0.0, 1.0);
    apply(eased(loop, frac));
    return false;
}

void Tween::kill(bool complete) {
    if (!is_active()) {
        return;
    }
    if (complete && loops_ > 0) {
        // The extra second puts the time beyond the end despite rounding. The normal path then
        // captures if needed, applies the final value and runs the completion step. Endless tweens
        // have no end to jump to and are killed below instead.
        advance_to(full_duration() + 1.0);
        return;
    }
    killed_ = true;
    on_kill();
}

// ---------------------------------------------------------------------------------------------

Sequence::Sequence()
    : Tween(0.0f, nullptr, nullptr) {
    // Linear easing keeps progress proportional to time, which apply() relies on to turn it back
    // into seconds.
    set_ease(Ease::Linear);
}

// Setting parent_ makes the manager skip the tween, so from here on only the sequence advances it,
// and the item shares its ownership. The tween's length is read now, so delay and loops set
// afterwards do not lengthen the sequence.
void Sequence::place(float at, Tween& tween) {
    tween.parent_ = this;
    Item item;
    item.at = std::max(at, 0.0f);
    item.tween = tween.shared_from_this();
    items_.push_back(std::move(item));
    last_start_ = std::max(at, 0.0f);
    // An endless tween reports -1, which counts as 0 here and adds no length. A 2 second tween
    // placed at 1 ends at 3, stretching a 2.5 second sequence to 3.
    const double end = last_start_ + std::max(tween.full_duration(), 0.0);
    set_duration(std::max(duration(), static_cast<float>(end)));
}

Sequence& Sequence::append(Tween& tween) {
    place(duration(), tween);
    return *this;
}

Sequence& Sequence::join(Tween& tween) {
    place(last_start_, tween);
    return *this;
}

Sequence& Sequence::insert(float at, Tween& tween) {
    place(at, tween);
    return *this;
}

Sequence& Sequence::append_interval(float seconds) {
    // last_start_ is left alone, so a join() after an interval still lines up with the last tween
    // placed.
    set_duration(duration() + std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::append_callback(std::function<void()> callback) {
    return insert_callback(duration(), std::move(callback));
}

Sequence& Sequence::insert_callback(float at, std::function<void()> callback) {
    const float when = std::max(at, 0.0f);
    Item item;
    item.at = when;
    item.callback = std::move(callback);
    items_.push_back(std::move(item));
    set_duration(std::max(duration(), when));
    return *this;
}

bool Sequence::touches(const void* target) const {
    return std::any_of(items_.begin(), items_.end(), [target](const Item& item) {
        return item.tween && item.tween->touches(target);
    });
}

void Sequence::for_each_target(const std::function<void(const SceneObject*)>& visit) const {
    for (const Item& item : items_) {
        if (item.tween) {
            item.tween->for_each_target(visit);
        }
    }
}

void Sequence::run_to(double local) {
    // Items are visited in the order they were added, not by start time, so in one call a later
    // callback may run before an earlier one that was inserted after it.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (local + epsilon < item.at) {
            continue;
        }
        if (item.tween) {
            item.tween->advance_to(local - item.at);
        } else if (!item.fired) {
            // Marked before the call, so the callback fires once per loop even if it leads back
            // into this sequence.
            item.fired = true;
            if (item.callback) {
                item.callback();
            }
        }
    }
}

void Sequence::apply(float p) {
    run_to(static_cast<double>(p) * duration());
}

void Sequence::finish_loop(float /*p_end*/) {
    // Going one second past the end makes items that stop exactly there complete despite rounding.
    run_to(static_cast<double>(duration()) + 1.0);
}

void Sequence::begin_loop() {
    for (auto& item : items_) {
        item.fired = false;
        if (item.tween) {
            // The call is virtual, so a nested sequence also resets its own items.
            item.tween->rewind();
        }
    }
}

void Sequence::rewind() {
    Tween::rewind();
    begin_loop();
}

void Sequence::on_kill() {
    for (auto& item : items_) {
        if (item.tween) {
            // Only the sequence drives these tweens, so they must die with it; their completion
            // steps do not run.
            item.tween->kill(false);
        }
    }
}

// ---------------------------------------------------------------------------------------------

TweenManager::~TweenManager() {
    kill_all();
}

void TweenManager::update() {
    // Completion steps may create tweens: those are appended and advanced in this same pass.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // A completion step may add tweens and reallocate the vector, so this copy keeps the
        // current one valid.
        std::shared_ptr<Tween> tween = tweens_[i];
        if (tween->parent_ != nullptr || !tween->is_active()) {
            continue;
        }
        // Elapsed time comes from the clock rather than summed steps, so a tween created by a step
        // in this pass starts at 0.
        tween->advance_to(clock_.time - tween->created_at_);
    }
    // Removal waits until the loop is over so that indices stay valid. Tweens placed in a sequence
    // leave the list too, kept alive by their items.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) {
        return t->parent_ != nullptr || !t->is_active();
    });
}

void TweenManager::kill_touching(const void* target) {
    for (auto& tween : tweens_) {
        // One matching tween inside a sequence kills the whole sequence.
        if (tween->parent_ == nullptr && tween->is_active() && tween->touches(target)) {
            tween->kill(false);
        }
    }
}

void TweenManager::kill_all() {
    for (auto& tween : tweens_) {
        // Killing before clearing makes tweens that are still owned elsewhere read as inactive.
        tween->kill(false);
    }
    tweens_.clear();
}

void TweenManager::for_each_running(const std::function<void(const Tween&)>& visit) const {
    for (const auto& t : tweens_) {
        if (t->parent_ == nullptr && t->is_active()) {
            visit(*t);
        }
    }
}

std::size_t TweenManager::active_count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) {
            return t->parent_ == nullptr && t->is_active();
        }));
}

} // namespace platform
