// The coach's chance-to-win work for one match: exact over the last turns (an endgame solve that
// grows with each new position and keeps what it found), estimated before them (playouts), never
// on the path of a frame: the desktop game works on a worker thread while the main thread goes on
// (the opponent's turn lasts seconds); the browser, which has no threads here, works a slice of a
// few milliseconds per frame; the driver, the simulator and the tests, whose runs must replay the
// same, work at once when asked. Until a position's chance is ready, it has none. Owned by the
// coach of the game scene; the table it is given must outlive it (it lives for the whole run).
#pragma once

#include "match/win_estimate.h"
#include "solver/endgame_solver.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace yatzy::solver {
class ValueTable;
}

namespace yatzy {

class CoachWin {
public:
    // At once on the caller's thread (the driver, the simulator, tests), or not (the default).
    static void set_synchronous(bool synchronous);
    static bool is_synchronous();
    // How many turns from the end the chance is exact: four here, three in the browser, whose
    // single thread works them out between frames. A match whose four-turn solve would pass
    // `node_limit` nodes (a few very rare sheets) gets three.
    static int exact_window();
    static constexpr std::size_t node_limit = 16'000;

    CoachWin(bool multi, std::shared_ptr<const solver::ValueTable> table);
    ~CoachWin();

    CoachWin(const CoachWin&) = delete;
    CoachWin& operator=(const CoachWin&) = delete;

    // Starts the work for the chance at this position (and, in the window, at every position
    // below it) unless it is done or under way.
    void request(const MatchPosition& p);

    // Whether positions before the window get their estimates (the playouts): on unless a tool
    // that plays for itself needs only the exact chances.
    void set_estimates(bool wanted) { estimates_wanted_ = wanted; }

    // The main thread's share, each frame: takes a worker's finished work, or works a slice.
    void update();
    // Until nothing asked for is under way (tests of the worker and the slices).
    void finish_work();
    bool busy() const;
    bool in_window(const MatchPosition& p) const;

    int window() const { return window_; }

    // Counts the batches finished: a change says that chances may have become ready.
    std::uint64_t finished() const { return finished_; }

    struct Chance {
        double value = 0.0;
        bool exact = false;
    };

    // The chance at a turn boundary; `player_mean` is what the table gives the player's sheet
    // (the estimate's mean).
    std::optional<Chance> chance(const MatchPosition& p, double player_mean) const;
    // Within the player's turn that starts at `start`, exact: null when not ready or not in the
    // window. Valid until the next call.
    const solver::TurnChances* turn_chances(const MatchPosition& start);
    // The estimate of a position before the window, when ready.
    std::optional<WinEstimate> estimate(const MatchPosition& p) const;

    std::size_t memory_bytes() const;

private:
    struct Batch;
    struct Worker; // the worker thread's pending work (none in the browser)

    void start_batch();
    void finish(std::unique_ptr<Batch> batch);
    bool worker_running() const;

    bool multi_;
    std::shared_ptr<const solver::ValueTable> table_;
    int window_;
    std::unique_ptr<solver::EndgameSolver> solver_; // empty while lent to a batch
    std::unordered_map<std::uint64_t, WinEstimate> estimates_;
    std::vector<MatchPosition> queued_; // asked for while a batch runs
    std::unique_ptr<Batch> slicing_;    // the browser's batch, a slice per frame
    std::unique_ptr<Worker> worker_;
    std::unique_ptr<solver::TurnChances> turn_;
    std::uint64_t turn_key_ = 0;
    std::uint64_t finished_ = 0;
    bool estimates_wanted_ = true;
};

} // namespace yatzy
