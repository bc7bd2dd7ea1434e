// Means, rates and histograms of a run's records.
#include "main/sim/sim_summary.h"

#include "match/coach_win.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace yatzy::sim {

namespace {

// To `unit` (a power of ten below 1, or 1), printed without binary noise.
double rounded(double v, double unit) {
    // Rounding the inverse gives a whole power of ten, and dividing by it lands on the double
    // nearest the decimal. With unit 0.01, per is 100 and 12.3456 goes to 1235 / 100 = 12.35.
    const double per = std::round(1.0 / unit);
    return std::round(v * per) / per;
}

} // namespace

// Makes one pass over the records to gather sums and counts, then turns them into means and rates.
// Record i must be the match with index i, since a record's index is used to look up the one after
// it. args.per_player must not be 0, as it is a divisor. The keys of an ordered_json keep the
// order in which they are set here.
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
    double my_square = 0.0;
    long long predicted_n = 0;
    double predicted_sum = 0.0;
    long long predicted_wins = 0;
    // By turn: matches with a chance, its sum, the wins among them, the squared errors.
    std::array<long long, 13> turn_n{};
    std::array<double, 13> turn_sum{};
    std::array<long long, 13> turn_wins{};
    std::array<double, 13> turn_brier{};

    // The same pooled by tenths of the chance, for the estimated turns and for the exact ones.
    struct Bin {
        long long n = 0;
        double sum = 0.0;
        long long wins = 0;
    };

    // The first index is 0 for estimated turns and 1 for exact ones, the second the tenth of the
    // chance.
    std::array<std::array<Bin, 10>, 2> bins_by{};
    std::vector<std::string> errors;
    int max_level = 0;
    for (const MatchRecord& r : records) {
        // A failed match adds nothing to the figures, so played can be less than matches. Only the
        // first ten messages are kept.
        if (!r.error.empty()) {
            if (errors.size() < 10) {
                errors.push_back(r.error);
            }
            continue;
        }
        ++played;
        // A draw counts as a win, here and in won below.
        wins += r.my_total >= r.op_total;
        frames += r.frames;
        seconds += r.seconds;
        my_sum += r.my_total;
        my_square += static_cast<double>(r.my_total) * r.my_total;
        op_sum += r.op_total;
        const bool won = r.my_total >= r.op_total;
        // Negative means not worked out, so a chance of exactly 0 still counts.
        if (r.predicted >= 0.0) {
            ++predicted_n;
            predicted_sum += r.predicted;
            predicted_wins += won;
        }
        for (std::size_t t = 0; t < r.chances.size(); ++t) {
            if (r.chances[t] >= 0.0) {
                ++turn_n[t];
                turn_sum[t] += r.chances[t];
                turn_wins[t] += won;
                // won enters as 1 or 0: a chance of 0.7 adds 0.09 after a win and 0.49 after a
                // loss, so lower is better.
                turn_brier[t] += (r.chances[t] - won) * (r.chances[t] - won);
                // t counts from 0, so with a window of four turns the exact ones are t = 9 to 12,
                // the tenth to the thirteenth turn.
                const bool exact = static_cast<int>(t) >= 13 - CoachWin::exact_window();
                // A chance of 0.37 falls in tenth 3. The clamp puts a chance of 1.0, which would
                // give 10, into the last tenth.
                Bin& b = bins_by[exact ? 1 : 0][static_cast<std::size_t>(
                    std::clamp(static_cast<int>(r.chances[t] * 10.0), 0, 9))];
                ++b.n;
                b.sum += r.chances[t];
                b.wins += won;
            }
        }
        net_sum += r.coins_delta;
        // Net and moved differ by the sign: a win of 100 and a loss of 100 give 0 net and 200
        // moved.
        moved_sum += std::abs(r.coins_delta);
        // Integer division picks the bin: with a width of 25, a total of 237 goes to bin 9, which
        // covers 225 to 249.
        ++bins[r.my_total / total_bin];
        max_level = std::max(max_level, r.level);
        // Each player has per_player matches in a row, so with 25 matches and 10 per player the
        // last ones are indexes 9, 19 and 24. A player also ends early when the next record
        // failed. The test against args.matches must come before the lookup, or the final match
        // would read past the end of the records.
        const bool last_of_player = (r.index + 1) % args.per_player == 0 ||
                                    r.index + 1 == args.matches ||
                                    !records[static_cast<std::size_t>(r.index) + 1].error.empty();
        if (last_of_player) {
            ++levels[r.level];
        }
    }
    // With nothing played the divisor is 1, so the means below come out as 0 instead of NaN.
    const double n = played > 0 ? static_cast<double>(played) : 1.0;
    nlohmann::ordered_json out;
    out["matches"] = args.matches;
    out["played"] = played;
    out["jobs"] = args.jobs;
    out["seed"] = args.seed;
    out["stake"] = args.stake;
    out["per_player"] = args.per_player;
    out["game_type"] = args.multi ? "multi" : "single";
    out["player"] = args.player == SimPlayer::optimal ? "optimal"
                    : args.player == SimPlayer::win   ? "win"
                                                      : "careful";
    out["dice_assist"] = args.dice_assist;
    out["wall_seconds"] = rounded(wall_seconds, 1e-3);
    out["matches_per_second"] = rounded(wall_seconds > 0 ? played / wall_seconds : 0.0, 0.01);
    out["frames_per_second"] = rounded(wall_seconds > 0 ? frames / wall_seconds : 0.0, 1.0);
    out["virtual_seconds_per_match"] = rounded(seconds / n, 0.01);
    out["frames_per_match"] = rounded(static_cast<double>(frames) / n, 0.1);
    const double rate = static_cast<double>(wins) / n;
    out["player_win_rate"] = rounded(rate, 1e-4);
    // Standard errors of the rate and of the mean total over these matches.
    out["player_win_rate_se"] = rounded(std::sqrt(rate * (1.0 - rate) / n), 1e-4);
    out["mean_player_total"] = rounded(my_sum / n, 0.01);
    // Mean of the squares less the square of the mean. Rounding can take that slightly below 0
    // when the totals are all alike, and the square root would then be NaN.
    const double spread = std::sqrt(std::max(0.0, my_square / n - (my_sum / n) * (my_sum / n)));
    out["mean_player_total_se"] = rounded(spread / std::sqrt(n), 0.01);
    out["mean_opponent_total"] = rounded(op_sum / n, 0.01);
    out["coins_net_per_match"] = rounded(net_sum / n, 0.01);
    out["coins_moved_per_match"] = rounded(moved_sum / n, 0.01);
    nlohmann::ordered_json lv = nlohmann::ordered_json::object();
    // The map is sorted by number, so level 2 is written before level 10 although the keys are
    // strings.
    for (const auto& [level, count] : levels) {
        lv[std::to_string(level)] = count;
    }
    out["levels_reached"] = lv;
    out["highest_level"] = max_level;
    nlohmann::ordered_json hist = nlohmann::ordered_json::array();
    // begin() and rbegin() must not be read on an empty map; with no match played the histogram
    // stays an empty array.
    if (!bins.empty()) {
        // Runs over every bin from the lowest to the highest seen, so that gaps appear with a
        // count of 0.
        for (int b = bins.begin()->first; b <= bins.rbegin()->first; ++b) {
            const auto it = bins.find(b);
            hist.push_back({{"from", b * total_bin},
                            {"to", b * total_bin + total_bin - 1},
                            {"count", it == bins.end() ? 0 : it->second}});
        }
    }
    out["player_total_histogram"] = hist;
    // The key is left out altogether when no record has a prediction, which also avoids a division
    // by 0.
    if (predicted_n > 0) {
        // The coach's chance at the start of the last four turns against what came of them.
        const double pn = static_cast<double>(predicted_n);
        out["predicted"] = {{"matches", predicted_n},
                            {"mean_chance", rounded(predicted_sum / pn, 1e-4)},
                            {"win_rate", rounded(static_cast<double>(predicted_wins) / pn, 1e-4)}};
    }
    if (args.chances) {
        nlohmann::ordered_json by_turn = nlohmann::ordered_json::array();
        for (std::size_t t = 0; t < turn_n.size(); ++t) {
            // Turns without a chance are skipped, so readers must go by the turn field, not by the
            // position in the array.
            if (turn_n[t] == 0) {
                continue;
            }
            const double tn = static_cast<double>(turn_n[t]);
            by_turn.push_back({{"turn", t + 1},
                               {"matches", turn_n[t]},
                               {"mean_chance", rounded(turn_sum[t] / tn, 1e-4)},
                               {"win_rate", rounded(static_cast<double>(turn_wins[t]) / tn, 1e-4)},
                               {"brier", rounded(turn_brier[t] / tn, 1e-4)}});
        }
        out["chance_by_turn"] = by_turn;
        // Predicted against won, by tenths of the chance: the estimate's turns and the exact ones.
        for (int exact = 0; exact < 2; ++exact) {
            nlohmann::ordered_json table = nlohmann::ordered_json::array();
            for (std::size_t i = 0; i < 10; ++i) {
                const Bin& b = bins_by[static_cast<std::size_t>(exact)][i];
                if (b.n == 0) {
                    continue;
                }
                const double bn = static_cast<double>(b.n);
                table.push_back({{"from", rounded(0.1 * static_cast<double>(i), 0.1)},
                                 {"chances", b.n},
                                 {"mean_chance", rounded(b.sum / bn, 1e-4)},
                                 {"win_rate", rounded(static_cast<double>(b.wins) / bn, 1e-4)}});
            }
            // Both tables are written whenever chances were asked for, even if one is empty;
            // tenths without entries are left out.
            out[exact == 1 ? "calibration_exact" : "calibration_estimated"] = table;
        }
    }
    out["errors"] = errors;
    return out;
}

} // namespace yatzy::sim
