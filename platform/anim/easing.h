// Easing curves: pure functions of normalised time t in [0, 1] with f(0) = 0 and f(1) = 1
// (back curves overshoot in between). OutQuad is the default curve of every tween.
#pragma once

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
};

inline constexpr Ease default_ease = Ease::OutQuad;

float ease(Ease curve, float t);
const char* to_string(Ease curve);

} // namespace platform
