// Tweens: values animated over time, with delay, easing, loops and a completion step, and
// sequences of them. The engine's TweenManager owns every running tween and advances it once per
// frame; callers keep TweenHandles. A tween reads its starting value when it starts running (after
// its delay) and dies with its target. The kinds of tween are made by the functions of tweens.h.
//
// Index: Tween · Sequence · TweenManager
#pragma once

#include "platform/anim/easing.h"
#include "platform/anim/routine.h"
#include "platform/anim/tween_handle.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class SceneObject;
class Sequence;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& set_delay(float seconds);
    Tween& set_ease(Ease curve);
    // Plays the tween `loops` times in all (-1: without end).
    Tween& set_loops(int loops, LoopType type = LoopType::Restart);
    Tween& on_complete(std::function<void()> step);

    float delay() const { return delay_; }

    float duration() const { return duration_; }

    int loops() const { return loops_; }

    Ease ease_curve() const { return ease_; }

    // Delay plus all loops; a negative value for a tween without end.
    double full_duration() const;

    bool is_complete() const { return complete_; }

    bool is_killed() const { return killed_; }

    bool is_active() const { return !complete_ && !killed_; }

    TweenHandle handle() { return TweenHandle(shared_from_this()); }

    operator TweenHandle() { return handle(); }

    // --- engine side
    // Moves the tween to `elapsed` seconds after it began, delay included, applying its value.
    // Returns true exactly when this call completed it; the completion step has then run.
    bool advance_to(double elapsed);
    void kill(bool complete);
    // Whether the tween animates this object or component.
    virtual bool touches(const void* target) const;
    // Calls `visit` with each object the tween animates (a sequence: those of its tweens). The
    // pointers are for comparing, not for reading.
    virtual void for_each_target(const std::function<void(const SceneObject*)>& visit) const;

    Sequence* parent() const { return parent_; }

    double created_at() const { return created_at_; }

protected:
    Tween(float duration, SceneObject* object, const void* component);

    // Reads the starting value: once, when the tween first starts running.
    virtual void capture() {}

    // Sets the value for eased progress p of the current loop (p may overshoot 0..1).
    virtual void apply(float p) = 0;

    // Loop boundaries, for tweens that keep per-loop state (additive rotation, sequences).
    virtual void finish_loop(float p_end) { apply(p_end); }

    virtual void begin_loop() {}

    virtual void on_kill() {}

    // Back to the state before the first frame, keeping the captured start (sequence loops).
    virtual void rewind();

    void set_duration(float d) { duration_ = d; }

    LoopType loop_type() const { return loop_type_; }

    SceneObject* object_;
    const void* component_;

private:
    friend class Sequence;
    friend class TweenManager;
    float duration_;
    float delay_ = 0.0f;
    Ease ease_ = default_ease;
    int loops_ = 1;
    LoopType loop_type_ = LoopType::Restart;
    std::function<void()> on_complete_;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    long long current_loop_ = 0;
    double created_at_ = 0.0;
    Sequence* parent_ = nullptr;
};

class Sequence final : public Tween {
public:
    Sequence();
    // Places a tween after everything so far / at the start of the last one placed / at a time.
    Sequence& append(Tween& tween);
    Sequence& join(Tween& tween);
    Sequence& insert(float at, Tween& tween);
    Sequence& append_interval(float seconds);
    Sequence& append_callback(std::function<void()> callback);
    Sequence& insert_callback(float at, std::function<void()> callback);

    bool touches(const void* target) const override;
    void for_each_target(const std::function<void(const SceneObject*)>& visit) const override;

protected:
    void apply(float p) override;
    void finish_loop(float p_end) override;
    void begin_loop() override;
    void rewind() override;
    void on_kill() override;

private:
    struct Item {
        float at = 0.0f;
        std::shared_ptr<Tween> tween; // or
        std::function<void()> callback;
        bool fired = false;
    };

    void place(float at, Tween& tween);
    void run_to(double local);
    std::vector<Item> items_;
    float last_start_ = 0.0f;
};

class TweenManager {
public:
    using Clock = RoutineScheduler::Clock;

    explicit TweenManager(const Clock& clock)
        : clock_(clock) {}

    ~TweenManager();

    template <class T, class... Args>
    T& create(Args&&... args) {
        auto tween = std::shared_ptr<T>(new T(std::forward<Args>(args)...));
        tween->created_at_ = clock_.time;
        tweens_.push_back(tween);
        return *tween;
    }

    // Advances every running tween to the frame's time and runs completion steps.
    void update();
    // Kills (without completion) every tween that animates this object or component.
    void kill_touching(const void* target);
    void kill_all();
    std::size_t active_count() const;
    // Calls `visit` with each running tween that is not part of a sequence.
    void for_each_running(const std::function<void(const Tween&)>& visit) const;

private:
    const Clock& clock_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

} // namespace platform
