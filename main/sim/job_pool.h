// Shares a run's matches among processes: the matches are dealt out by player (a player's
// matches stay together on one store), each job is a forked child that plays its players and
// writes one line per match to a pipe, and the parent gathers the lines in match order. With one
// job everything runs in this process. Lives for one run.
#pragma once

#include "main/sim/match_runner.h"
#include "main/sim/sim_args.h"

#include <functional>
#include <memory>
#include <vector>

namespace yatzy::sim {

class JobPool {
public:
    explicit JobPool(const SimArgs& args);

    // Every match's record, ordered by index. A job that dies leaves an error record for each
    // of its matches that never reported.
    std::vector<MatchRecord> run();

private:
    // The matches of job `job`, played here.
    void play_job(int job, const std::function<void(const MatchRecord&)>& report) const;

    SimArgs args_;
    std::shared_ptr<const AppData> app_; // read once, before the jobs are forked
};

} // namespace yatzy::sim
