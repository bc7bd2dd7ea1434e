// The easing curves.
#include "platform/anim/easing.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// ease() clamps the time and evaluates one closed formula per curve, keeping nothing between
// calls; to_string() gives the curve's name. The in-out curves join two halves at t = 0.5. Neither
// switch has a default, so a compiler that warns about unhandled enumerators points at a curve
// added without its case.
constexpr float pi = 3.14159265358979f;
constexpr float back_c1 = 1.70158f;
constexpr float back_c2 = back_c1 * 1.525f;
// One more than back_c1 so that InBack ends at 1: at t = 1 it is back_c3 - back_c1.
constexpr float back_c3 = back_c1 + 1.0f;

} // namespace

float ease(Ease curve, float t) {
    // Beyond the range the circular curves would take the root of a negative number, and the
    // others would run past their end values.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * pi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        // Both halves give 0.5 at t = 0.5, so there is no jump; t = 0.75 gives 1 - 0.25 / 2 =
        // 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InExpo:
        // The power alone would start at 2^-10, about 0.001, so the start is pinned to 0.
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        // Likewise the formula only reaches about 0.999 at t = 1; pinning it lets a value land
        // exactly on its target.
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f) {
            return t;
        }
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
        // Dips below 0 first: t = 0.5 gives about 0.338 - 0.425 = -0.088, so users of the result
        // must accept values outside [0, 1].
        return back_c3 * t * t * t - back_c1 * t * t;
    case Ease::OutBack:
        // Passes the target before settling, peaking at about 1.1 near t = 0.58.
        return 1.0f + back_c3 * std::pow(t - 1.0f, 3.0f) + back_c1 * std::pow(t - 1.0f, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f
                   ? (std::pow(2.0f * t, 2.0f) * ((back_c2 + 1.0f) * 2.0f * t - back_c2)) / 2.0f
                   : (std::pow(2.0f * t - 2.0f, 2.0f) *
                          ((back_c2 + 1.0f) * (t * 2.0f - 2.0f) + back_c2) +
                      2.0f) /
                         2.0f;
    }
    // Reached only by a value that is no enumerator, which then behaves as Linear.
    return t;
}

// Returns string literals, which stay valid for the whole run and must not be freed.
const char* to_string(Ease curve) {
    switch (curve) {
    case Ease::Linear:
        return "linear";
    case Ease::InSine:
        return "in-sine";
    case Ease::OutSine:
        return "out-sine";
    case Ease::InOutSine:
        return "in-out-sine";
    case Ease::InQuad:
        return "in-quad";
    case Ease::OutQuad:
        return "out-quad";
    case Ease::InOutQuad:
        return "in-out-quad";
    case Ease::InCubic:
        return "in-cubic";
    case Ease::OutCubic:
        return "out-cubic";
    case Ease::InOutCubic:
        return "in-out-cubic";
    case Ease::InExpo:
        return "in-expo";
    case Ease::OutExpo:
        return "out-expo";
    case Ease::InOutExpo:
        return "in-out-expo";
    case Ease::InCirc:
        return "in-circ";
    case Ease::OutCirc:
        return "out-circ";
    case Ease::InOutCirc:
        return "in-out-circ";
    case Ease::InBack:
        return "in-back";
    case Ease::OutBack:
        return "out-back";
    case Ease::InOutBack:
        return "in-out-back";
    }
    return "?";
}

} // namespace platform
