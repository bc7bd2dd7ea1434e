// The random draws of the coach's playouts (the chance-to-win estimate before the last turns):
// a small generator of its own, seeded from the position, so one position always gives the same
// estimate on every machine, and the match's own random source is never touched. A value type.
#pragma once

#include <cstdint>

namespace yatzy {

class PlayoutRandom {
public:
    explicit PlayoutRandom(std::uint64_t seed)
        : state_(seed) {}

    // splitmix64.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number in lo..hi - 1 (0 < hi - lo < 2^31): the top 32 bits scaled, as fair as
    // the playouts need.
    int range(int lo, int hi) {
        const auto span = static_cast<std::uint64_t>(hi - lo);
        return lo + static_cast<int>(((next() >> 32) * span) >> 32);
    }

private:
    std::uint64_t state_;
};

} // namespace yatzy
