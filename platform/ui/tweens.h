// The kinds of tween. Each function creates a tween on the target's engine, running from the
// current frame; chain set_delay, set_ease, set_loops and on_complete on the result, keep it as a
// TweenHandle, or place it in a sequence. A tween dies with its target object or component.
#pragma once

#include "platform/anim/tween.h"
#include "platform/core/math.h"

#include <functional>

namespace platform {

class Engine;
class Image;
class Label;
class ScrollBar;
class SceneObject;

namespace tween {

Tween& move(SceneObject& target, Vec3 world_position, float duration);
Tween& move_local(SceneObject& target, Vec3 local_position, float duration);
// To an orientation (Euler degrees) along the shortest way; the local rotation is animated.
Tween& rotate_to(SceneObject& target, Vec3 euler_degrees, float duration);
// By an Euler increment about the object's local axes, added on top of other rotations.
Tween& rotate_by(SceneObject& target, Vec3 euler_degrees, float duration);
// Shakes the local rotation: `vibrato` shakes per second, strength per axis in degrees, each
// shake's direction varying by up to `randomness` degrees; fades out when asked. Ends where it
// began.
Tween& shake_rotation(SceneObject& target, float duration, Vec3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fade_out = true);
Tween& scale(SceneObject& target, Vec3 local_scale, float duration);
Tween& scale(SceneObject& target, float uniform_scale, float duration);

Tween& color(Image& target, Color color, float duration);
Tween& alpha(Image& target, float alpha, float duration);
Tween& fill(Image& target, float fill_amount, float duration);
Tween& color(Label& target, Color color, float duration);
Tween& alpha(Label& target, float alpha, float duration);
Tween& scroll(ScrollBar& target, float value, float duration);

// A float from `from` to `to`, handed to `set` each frame; dies with `owner`.
Tween& value(SceneObject& owner, float from, float to, float duration,
             std::function<void(float)> set);

Sequence& sequence(Engine& engine);

} // namespace tween
} // namespace platform
