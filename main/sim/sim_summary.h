// The figures of a run, worked out from its match records in index order, so the same records
// give the same figures whichever processes played them. A value type built once per run.
#pragma once

#include "main/sim/match_runner.h"
#include "main/sim/sim_args.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace yatzy::sim {

// `wall_seconds` is the run's real duration (for the rates); everything else comes from records.
nlohmann::ordered_json summarise(const SimArgs& args, const std::vector<MatchRecord>& records,
                                 double wall_seconds);

// Width of the bins of the player's totals.
inline constexpr int total_bin = 25;

} // namespace yatzy::sim
