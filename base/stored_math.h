// Arithmetic on stored values: sums and differences that stop at the 32-bit bounds instead of
// wrapping, the float-to-integer truncation of a payout, and the level loop with its need computed
// in 64 bits. Stored values are never validated, so every sum of them goes through these; none of
// them can overflow whatever the store holds. Pure functions, no state.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace yatzy::stored_math {

inline constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();

// A 64-bit value brought into the 32-bit range, stopping at its ends.
constexpr std::int32_t clamp32(std::int64_t v) {
    if (v > int32_max) {
        return int32_max;
    }
    if (v < int32_min) {
        return int32_min;
    }
    return static_cast<std::int32_t>(v);
}

constexpr std::int32_t add(std::int32_t a, std::int32_t b) {
    return clamp32(static_cast<std::int64_t>(a) + b);
}

constexpr std::int32_t sub(std::int32_t a, std::int32_t b) {
    return clamp32(static_cast<std::int64_t>(a) - b);
}

// The product of two 32-bit values always fits in 64 bits.
constexpr std::int32_t mul(std::int32_t a, std::int32_t b) {
    return clamp32(static_cast<std::int64_t>(a) * b);
}

// Truncation toward zero; values beyond the 32-bit range stop at its ends, and a value that is
// not a number gives 0.
inline std::int32_t truncate(float v) {
    if (std::isnan(v)) {
        return 0;
    }
    // 2^31 is exactly representable; int32_max is not (it rounds up to 2^31).
    if (v >= 2147483648.0f) {
        return int32_max;
    }
    if (v <= -2147483648.0f) {
        return int32_min;
    }
    return static_cast<std::int32_t>(v);
}

// The experience that level L needs to be passed: L x L x 100. L x L fits in 64 bits for every
// 32-bit L; the product with 100 stops at the 64-bit maximum, far above any stored experience.
constexpr std::int64_t level_need(std::int32_t level) {
    const std::int64_t square = static_cast<std::int64_t>(level) * level;
    if (square > std::numeric_limits<std::int64_t>::max() / 100) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return square * 100;
}

struct LevelResult {
    std::int32_t exp = 0;
    std::int32_t level = 0;
    std::int32_t levels_gained = 0;
};

// The level loop: while the experience exceeds the need of the level (strictly), the need is
// taken off and the level rises by one. Every pass but one lowers the experience by a positive
// need; the one exception is level 0 (never written by the app), whose need is 0, so a positive
// experience moves it to level 1 once. The loop therefore ends; the level can only rise while its
// need is below the experience (a 32-bit value), so it never passes 4635 and cannot overflow. A
// level below 0 climbs through 0 like any other while the experience lasts.
constexpr LevelResult level_up(std::int32_t exp, std::int32_t level) {
    LevelResult r{exp, level, 0};
    while (r.exp > level_need(r.level)) {
        r.exp = static_cast<std::int32_t>(r.exp - level_need(r.level));
        r.level += 1;
        r.levels_gained += 1;
    }
    return r;
}

} // namespace yatzy::stored_math
