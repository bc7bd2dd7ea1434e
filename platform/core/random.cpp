// The app's random source: xoroshiro128+ seeded through splitmix64, mapped to ranges by our own
// integer arithmetic (Lemire's multiply-and-reject for whole numbers, 24-bit steps for floats),
// so a seed gives the same sequence with every compiler. Not for anything secret.
#include "platform/core/random.h"

#include <algorithm>

namespace platform {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constexpr std::uint32_t float_steps = (1u << 24) - 1; // the largest 24-bit draw

} // namespace

Random::Random(std::uint64_t seed) {
    this->seed(seed);
}

void Random::seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    state_[0] = splitmix64(x);
    state_[1] = splitmix64(x);
    if (state_[0] == 0 && state_[1] == 0) {
        state_[1] = 1; // the one state xoroshiro cannot leave
    }
}

bool Random::restore(State state) {
    if (state.s0 == 0 && state.s1 == 0) {
        return false;
    }
    state_[0] = state.s0;
    state_[1] = state.s1;
    return true;
}

std::uint32_t Random::next_u32() {
    const std::uint64_t s0 = state_[0];
    std::uint64_t s1 = state_[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = rotl(s0, 24) ^ s1 ^ (s1 << 16);
    state_[1] = rotl(s1, 37);
    // The high bits of xoroshiro128+ are its strongest.
    return static_cast<std::uint32_t>(result >> 32);
}

int Random::range(int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    std::uint64_t product = static_cast<std::uint64_t>(next_u32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // Reject the few draws that would favour the lower results.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(next_u32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) +
                            static_cast<std::int64_t>(product >> 32));
}

float Random::range(float lo, float hi) {
    if (!(hi > lo)) {
        return lo; // also when either end is NaN
    }
    const std::uint32_t step = next_u32() >> 8; // 0..float_steps
    if (step == 0) {
        return lo;
    }
    if (step == float_steps) {
        return hi;
    }
    // Each operation on its own line so that no compiler fuses them differently; double keeps
    // hi - lo finite for any two finite floats.
    const double width = static_cast<double>(hi) - static_cast<double>(lo);
    const double fraction = static_cast<double>(step) / static_cast<double>(float_steps);
    const double offset = width * fraction;
    const double value = static_cast<double>(lo) + offset;
    if (value != value) {
        return lo; // -inf + inf: the range has no middle
    }
    return std::clamp(static_cast<float>(value), lo, hi);
}

} // namespace platform
