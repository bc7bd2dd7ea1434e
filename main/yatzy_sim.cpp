// yatzy-sim: whole matches of the real game on the headless backend, as fast as the processor
// allows in virtual time, with an automatic player; prints the run's figures as one JSON object.
// See `yatzy-sim --help`.
#include "main/sim/job_pool.h"
#include "main/sim/sim_args.h"
#include "main/sim/sim_summary.h"
#include "match/coach_tables.h"

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) try {
    const yatzy::sim::ParsedSimArgs parsed =
        yatzy::sim::parse_sim_args(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.args) {
        std::cerr << "yatzy-sim: " << parsed.error << "\n\n" << yatzy::sim::sim_usage();
        return 2;
    }
    if (parsed.args->help) {
        std::cout << yatzy::sim::sim_usage();
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    if (parsed.args->player != yatzy::sim::SimPlayer::careful) {
        // Read once here, before the jobs are forked: each inherits it.
        yatzy::CoachTables::request();
        if (yatzy::CoachTables::wait() == nullptr) {
            std::cerr << "yatzy-sim: the coach's table is not available\n";
            return 1;
        }
    }
    yatzy::sim::JobPool pool(*parsed.args);
    const std::vector<yatzy::sim::MatchRecord> records = pool.run();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto summary = yatzy::sim::summarise(*parsed.args, records, wall);
    std::cout << summary.dump(2) << "\n";
    return summary["errors"].empty() ? 0 : 1;

} catch (const std::exception& e) {

    // A data file that cannot be used (its message names the file and the field).
    std::cerr << "yatzy-sim: " << e.what() << "\n";
    return 1;
}
