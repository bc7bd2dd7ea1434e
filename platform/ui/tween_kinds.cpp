// The kinds of tween: what each one reads when it starts and sets as it runs.
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::tween {

namespace {

// Defines the tween classes and the functions that create them. capture reads the start state from
// the target, and apply sets the state for a progress p, where 0 is the start and 1 the end; an
// easing curve may take p slightly outside that range. The kinds without a capture either get
// their start from the caller or track how much they have applied. Each function creates its tween
// through the engine's tween manager and returns a reference, so the caller can chain settings
// such as the ease. Targets are kept by reference and must be alive whenever capture or apply
// runs.
template <class V>
V blend(const V& a, const V& b, float p) {
    return a + (b - a) * p;
}

class MoveTween final : public Tween {
public:
    MoveTween(SceneObject& o, Vec3 to, float d, bool local)
        : Tween(d, &o, nullptr)
        , o_(o)
        , to_(to)
        , local_(local) {}

    // Start and target must be in the same space, so the flag that picks the getter here also
    // picks the setter in apply.
    void capture() override { from_ = local_ ? o_.local_position() : o_.position(); }

    void apply(float p) override {
        const Vec3 v = blend(from_, to_, p);
        local_ ? o_.set_local_position(v) : o_.set_position(v);
    }

private:
    SceneObject& o_;
    Vec3 from_{0.0f};
    Vec3 to_;
    bool local_;
};

// Interpolates between orientations, not angles, so it takes the shorter way: from no rotation, a
// target of 270 degrees about one axis turns 90 degrees the other way, and 360 does not turn at
// all.
class RotateToTween final : public Tween {
public:
    RotateToTween(SceneObject& o, Vec3 euler, float d)
        : Tween(d, &o, nullptr)
        , o_(o)
        , to_(from_euler(euler)) {}

    void capture() override {
        from_ = o_.local_rotation();
        // Shortest way: take the target on the same hemisphere as the start.
        if (glm::dot(from_, to_) < 0.0f) {
            // A negated quaternion is the same rotation, so this changes the path and not where it
            // ends.
            to_ = -to_;
        }
    }

    void apply(float p) override {
        // Overshooting curves extrapolate a little past either end; slerp only spans 0..1.
        const float t = p;
        if (t >= 0.0f && t <= 1.0f) {
            o_.set_local_rotation(glm::slerp(from_, to_, t));
        } else {
            // The blend leaves unit length and has to be normalized: at t = 1.1 between rotations
            // 90 degrees apart its length is about 1.03.
            o_.set_local_rotation(glm::normalize(blend(from_, to_, t)));
        }
    }

private:
    SceneObject& o_;
    Quat from_{1.0f, 0.0f, 0.0f, 0.0f};
    Quat to_;
};

// Turns the object by the progress made since the last apply, on top of its current rotation, so
// turns made by other code in between are kept. For 360 degrees about one axis, going from p =
// 0.25 to 0.5 adds 90 degrees.
class RotateByTween final : public Tween {
public:
    RotateByTween(SceneObject& o, Vec3 euler, float d)
        : Tween(d, &o, nullptr)
        , o_(o)
        , by_(euler) {}

    void apply(float p) override {
        const float step = p - applied_;
        applied_ = p;
        if (step != 0.0f) {
            o_.set_local_rotation(o_.local_rotation() * from_euler(by_ * step));
        }
    }

    void begin_loop() override {
        // A restarted loop takes p from 1 back to 0. Without the reset the first step would be
        // close to -1 and undo the turn; with it, each loop adds a further turn. For other loop
        // types the count stays, so a falling p turns the object back.
        if (loop_type() == LoopType::Restart) {
            applied_ = 0.0f;
        }
    }

    void rewind() override {
        Tween::rewind();
        // Cleared after the base rewind, so the next apply measures its step from 0.
        applied_ = 0.0f;
    }

private:
    SceneObject& o_;
    Vec3 by_;
    float applied_ = 0.0f;
};

class ShakeRotationTween final : public Tween {
public:
    // The shake's path is drawn here, when it is made, not when it first runs: what draws the
    // app's one random source, and in what order, then depends on the calls made and not on
    // when the tween manager first advances a tween (a turn replayed from a saved state of the
    // source draws the same numbers again).
    ShakeRotationTween(SceneObject& o, float d, Vec3 strength, int vibrato, float randomness,
                       bool fade)
        : Tween(d, &o, nullptr)
        , o_(o) {
        // Linear progress gives each stretch between two points the same share of the time.
        set_ease(Ease::Linear);
        Random& random = o_.engine().random();
        // The vibrato is a rate per second: 10 over 0.5 s gives 5 shakes, which makes 4 swings
        // between the two zero points, 6 points in all. The minimum of 2 leaves at least one swing
        // in a very short shake.
        const int shakes = std::max(2, static_cast<int>(std::lround(vibrato * duration())));
        points_.push_back(Vec3(0.0f));
        float angle = random.range(0.0f, 360.0f);
        for (int i = 1; i < shakes; ++i) {
            // With 5 shakes and fading on, the swings have 0.8, 0.6, 0.4 and 0.2 of the strength.
            const float left = fade ? 1.0f - static_cast<float>(i) / shakes : 1.0f;
            // Each shake swings to the other side, its direction varied by the randomness.
            angle += 180.0f + random.range(-randomness, randomness);
            const float r = glm::radians(angle);
            const Vec3 dir(std::cos(r), std::sin(r), i % 2 == 0 ? 1.0f : -1.0f);
            points_.push_back(strength * dir * left);
        }
        points_.push_back(Vec3(0.0f));
    }

    // Offsets are applied to this rotation and not to the current one, so they do not pile up, and
    // the zero last point brings the object back to where it started.
    void capture() override { start_ = o_.local_rotation(); }

    void apply(float p) override {
        // Maps progress to a place on the path: with 6 points, p = 0.5 gives t = 2.5, halfway
        // between points 2 and 3.
        const float t = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(points_.size() - 1);
        // At p = 1, t is the last index; holding i one below it keeps points_[i + 1] inside the
        // vector and blends fully to the last point.
        const auto i = std::min(static_cast<std::size_t>(t), points_.size() - 2);
        const Vec3 offset = blend(points_[i], points_[i + 1], t - static_cast<float>(i));
        o_.set_local_rotation(start_ * from_euler(offset));
    }

private:
    SceneObject& o_;
    Quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Vec3> points_;
};

class ScaleTween final : public Tween {
public:
    ScaleTween(SceneObject& o, Vec3 to, float d)
        : Tween(d, &o, nullptr)
        , o_(o)
        , to_(to) {}

    void capture() override { from_ = o_.local_scale(); }

    void apply(float p) override { o_.set_local_scale(blend(from_, to_, p)); }

private:
    SceneObject& o_;
    Vec3 from_{1.0f};
    Vec3 to_;
};

// Colour of an image or a label; `alpha_only` keeps the colour and moves only its alpha.
template <class T>
class ColorTween final : public Tween {
public:
    ColorTween(T& t, Color to, float d, bool alpha_only)
        : Tween(d, &t.object(), &t)
        , t_(t)
        , to_(to)
        , alpha_only_(alpha_only) {}

    void capture() override { from_ = t_.color; }

    void apply(float p) override {
        if (alpha_only_) {
            // Writes the alpha alone, so a change of red, green or blue made while the tween runs
            // is kept.
            t_.color.a = from_.a + (to_.a - from_.a) * p;
        } else {
            t_.color = lerp(from_, to_, p);
        }
    }

private:
    T& t_;
    Color from_{};
    Color to_;
    bool alpha_only_;
};

class FillTween final : public Tween {
public:
    FillTween(Image& i, float to, float d)
        : Tween(d, &i.object(), &i)
        , i_(i)
        , to_(to) {}

    void capture() override { from_ = i_.fill_amount; }

    void apply(float p) override { i_.fill_amount = blend(from_, to_, p); }

private:
    Image& i_;
    float from_ = 0.0f;
    float to_;
};

class ScrollTween final : public Tween {
public:
    ScrollTween(ScrollBar& s, float to, float d)
        : Tween(d, &s.object(), &s)
        , s_(s)
        , to_(to) {}

    void capture() override { from_ = s_.value(); }

    // Goes through set_value and not straight to the number, so the bar's listener hears of each
    // change and can move its content along.
    void apply(float p) override { s_.set_value(blend(from_, to_, p)); }

private:
    ScrollBar& s_;
    float from_ = 0.0f;
    float to_;
};

// Drives a callback and not a property; the caller names both ends, so there is nothing to
// capture. An empty callback is skipped.
class ValueTween final : public Tween {
public:
    ValueTween(SceneObject& owner, float from, float to, float d, std::function<void(float)> set)
        : Tween(d, &owner, nullptr)
        , from_(from)
        , to_(to)
        , set_(std::move(set)) {}

    void apply(float p) override {
        if (set_) {
            set_(blend(from_, to_, p));
        }
    }

private:
    float from_;
    float to_;
    std::function<void(float)> set_;
};

} // namespace

Tween& move(SceneObject& target, Vec3 world_position, float duration) {
    return target.engine().tweens().create<MoveTween>(target, world_position, duration, false);
}

Tween& move_local(SceneObject& target, Vec3 local_position, float duration) {
    return target.engine().tweens().create<MoveTween>(target, local_position, duration, true);
}

Tween& rotate_to(SceneObject& target, Vec3 euler_degrees, float duration) {
    return target.engine().tweens().create<RotateToTween>(target, euler_degrees, duration);
}

// Unlike rotate_to, this makes whole turns: 360 degrees about an axis spins the object once round.
Tween& rotate_by(SceneObject& target, Vec3 euler_degrees, float duration) {
    return target.engine().tweens().create<RotateByTween>(target, euler_degrees, duration);
}

Tween& shake_rotation(SceneObject& target, float duration, Vec3 strength, int vibrato,
                      float randomness, bool fade_out) {
    return target.engine().tweens().create<ShakeRotationTween>(target, duration, strength, vibrato,
                                                               randomness, fade_out);
}

Tween& scale(SceneObject& target, Vec3 local_scale, float duration) {
    return target.engine().tweens().create<ScaleTween>(target, local_scale, duration);
}

Tween& scale(SceneObject& target, float uniform_scale, float duration) {
    return scale(target, Vec3(uniform_scale), duration);
}

Tween& color(Image& target, Color c, float duration) {
    return target.engine().tweens().create<ColorTween<Image>>(target, c, duration, false);
}

// The white in the colour is never used, since the last argument limits the tween to alpha.
Tween& alpha(Image& target, float a, float duration) {
    return target.engine().tweens().create<ColorTween<Image>>(target, Color{1, 1, 1, a}, duration,
                                                              true);
}

Tween& fill(Image& target, float fill_amount, float duration) {
    return target.engine().tweens().create<FillTween>(target, fill_amount, duration);
}

Tween& color(Label& target, Color c, float duration) {
    return target.engine().tweens().create<ColorTween<Label>>(target, c, duration, false);
}

Tween& alpha(Label& target, float a, float duration) {
    return target.engine().tweens().create<ColorTween<Label>>(target, Color{1, 1, 1, a}, duration,
                                                              true);
}

Tween& scroll(ScrollBar& target, float value, float duration) {
    return target.engine().tweens().create<ScrollTween>(target, value, duration);
}

Tween& value(SceneObject& owner, float from, float to, float duration,
             std::function<void(float)> set) {
    return owner.engine().tweens().create<ValueTween>(owner, from, to, duration, std::move(set));
}

// Takes the engine itself, as a sequence is created without a target object to reach it through.
Sequence& sequence(Engine& engine) {
    return engine.tweens().create<Sequence>();
}

} // namespace platform::tween
