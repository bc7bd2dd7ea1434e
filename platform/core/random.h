// The app's one uniform random source, seedable so that tests and simulations repeat exactly.
// The generator and the mapping to ranges are our own, so one seed gives the same numbers on
// every compiler and standard library.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 1);
    void seed(std::uint64_t seed);

    // A whole number in [lo, hi): hi is excluded. Returns lo when hi <= lo.
    int range(int lo, int hi);
    // A float in [lo, hi]: both ends included. Returns lo when hi <= lo.
    float range(float lo, float hi);

    std::uint32_t next_u32();

    // The generator's whole state: the source draws the same numbers again from a state it
    // gave. A state of two zeros is none the generator can be in: restore refuses it (false)
    // and leaves the source as it was.
    struct State {
        std::uint64_t s0 = 0;
        std::uint64_t s1 = 0;
    };

    State state() const { return {state_[0], state_[1]}; }

    bool restore(State state);

private:
    std::uint64_t state_[2] = {};
};

} // namespace platform
