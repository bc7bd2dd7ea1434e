// The simulator's command line: parsed strictly, every mistake named in a message, never a crash.
// A value type; yatzy-sim parses once at start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace yatzy::sim {

// Who plays: the careful automatic player, the coach's choices for the most points, or the
// coach's choices for the best chance to win.
enum class SimPlayer { careful, optimal, win };

struct SimArgs {
    int matches = 100;
    int jobs = 0; // 0: one per processor (the figures are the same for any number)
    std::uint64_t seed = 1;
    int stake = 100;
    int per_player = 10; // matches each simulated player plays in a row on one store
    bool multi = false;
    SimPlayer player = SimPlayer::careful; // --player careful|optimal|win
    bool dice_assist = true;               // --dice-assist off: every roll of the player fair
    bool chances = false; // --chances: the coach's chance to win at each turn's start, against
                          // the outcome (the coach's players only)
    bool help = false;
};

struct ParsedSimArgs {
    std::optional<SimArgs> args; // empty when the command line is wrong
    std::string error;
};

ParsedSimArgs parse_sim_args(const std::vector<std::string>& argv);

std::string sim_usage();

} // namespace yatzy::sim
