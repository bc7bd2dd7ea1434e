// Means, rates and histograms of a run's records.
#include "main/sim/sim_summary.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace yatzy::sim {

namespace {

// To `unit` (a power of ten below 1, or 1), printed without binary noise.
double rounded(double v, double unit) {
    // Dividing by a whole number gives the double nearest to the short decimal: 2.34567 with unit
    // 0.01 becomes 235 / 100 and prints as 2.35. A unit of 10 would make per 0, hence the limit on
    // units.
    const double per = std::round(1.0 / unit);
    return std::round(v * per) / per;
}

} // namespace

// One pass gathers sums and counts, then the figures are written in a fixed key order. records[k]
// must be the match with index k, because the pass looks up a match's successor by index. Failed
// matches add to the error list and to nothing else.
nlohmann::ordered_json summarise(const SimArgs& args, const std::vector<MatchRecord>& records,
                                 double wall_seconds) {
    long long played = 0;
    long long wins = 0;
    long long frames = 0;
    double seconds = 0.0;
    double my_sum = 0.0;
    double op_sum = 0.0;
    double net_sum = 0.0;
    double moved_sum = 0.0;
    std::map<int, long long> bins;
    std::map<int, long long> levels; // a player's level after its last match played
    std::vector<std::string> errors;
    int max_level = 0;
    for (const MatchRecord& r : records) {
        if (!r.error.empty()) {
            // Ten messages at most are kept; the gap between "matches" and "played" still shows
            // how many failed.
            if (errors.size() < 10) {
                errors.push_back(r.error);
            }
            continue;
        }
        ++played;
        // A draw counts as a win for the player.
        wins += r.my_total >= r.op_total;
        frames += r.frames;
        seconds += r.seconds;
        my_sum += r.my_total;
        op_sum += r.op_total;
        net_sum += r.coins_delta;
        // Net and moved differ once wins and losses mix: +100 and -100 average to 0 net but 100
        // moved.
        moved_sum += std::abs(r.coins_delta);
        // Integer division picks the bin: a total of 237 falls in bin 9, which covers 225 to 249.
        ++bins[r.my_total / total_bin];
        max_level = std::max(max_level, r.level);
        // With 10 matches per player, index 9 closes a player; so does the run's final match, or
        // one whose successor failed. The middle test must precede the lookup, which would
        // otherwise read past the end of the records.
        const bool last_of_player = (r.index + 1) % args.per_player == 0 ||
                                    r.index + 1 == args.matches ||
                                    !records[static_cast<std::size_t>(r.index) + 1].error.empty();
        if (last_of_player) {
            ++levels[r.level];
        }
    }
    // With nothing played the sums are all zero, so dividing by 1 gives means of 0 instead of NaN.
    const double n = played > 0 ? static_cast<double>(played) : 1.0;
    nlohmann::ordered_json out;
    out["matches"] = args.matches;
    out["played"] = played;
    out["jobs"] = args.jobs;
    out["seed"] = args.seed;
    out["stake"] = args.stake;
    out["per_player"] = args.per_player;
    out["game_type"] = args.multi ? "multi" : "single";
    out["player"] = args.optimal ? "optimal" : "careful";
    out["wall_seconds"] = rounded(wall_seconds, 1e-3);
    out["matches_per_second"] = rounded(wall_seconds > 0 ? played / wall_seconds : 0.0, 0.01);
    out["frames_per_second"] = rounded(wall_seconds > 0 ? frames / wall_seconds : 0.0, 1.0);
    out["virtual_seconds_per_match"] = rounded(seconds / n, 0.01);
    out["frames_per_match"] = rounded(static_cast<double>(frames) / n, 0.1);
    out["player_win_rate"] = rounded(static_cast<double>(wins) / n, 1e-4);
    out["mean_player_total"] = rounded(my_sum / n, 0.01);
    out["mean_opponent_total"] = rounded(op_sum / n, 0.01);
    out["coins_net_per_match"] = rounded(net_sum / n, 0.01);
    out["coins_moved_per_match"] = rounded(moved_sum / n, 0.01);
    nlohmann::ordered_json lv = nlohmann::ordered_json::object();
    for (const auto& [level, count] : levels) {
        lv[std::to_string(level)] = count;
    }
    out["levels_reached"] = lv;
    out["highest_level"] = max_level;
    nlohmann::ordered_json hist = nlohmann::ordered_json::array();
    if (!bins.empty()) {
        // Walks every bin from the lowest to the highest in use, so gaps appear with count 0:
        // totals in bins 8 and 10 also produce 225 to 249.
        for (int b = bins.begin()->first; b <= bins.rbegin()->first; ++b) {
            const auto it = bins.find(b);
            hist.push_back({{"from", b * total_bin},
                            {"to", b * total_bin + total_bin - 1},
                            {"count", it == bins.end() ? 0 : it->second}});
        }
    }
    out["player_total_histogram"] = hist;
    out["errors"] = errors;
    return out;
}

} // namespace yatzy::sim
