// The simulator's command line: parsed strictly, every mistake named in a message, never a crash.
// A value type; yatzy-sim parses once at start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace yatzy::sim {

struct SimArgs {
    int matches = 100;
    int jobs = 0; // 0: one per processor (the figures are the same for any number)
    std::uint64_t seed = 1;
    int stake = 100;
    int per_player = 10; // matches each simulated player plays in a row on one store
    bool multi = false;
    bool optimal = false; // --player optimal: the coach's choices instead of the careful player
    bool help = false;
};

struct ParsedSimArgs {
    std::optional<SimArgs> args; // empty when the command line is wrong
    std::string error;
};

ParsedSimArgs parse_sim_args(const std::vector<std::string>& argv);

std::string sim_usage();

} // namespace yatzy::sim
