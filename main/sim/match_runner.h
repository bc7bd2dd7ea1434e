// Plays whole matches of one player on the headless backend from a fresh install, the way a
// person does: the menu's stake and play buttons, the match through the table's controls with
// the automatic player's choices, the end panel, and back to the menu. One runner per player;
// it owns the app for that player's matches and keeps nothing afterwards.
#pragma once

#include "platform/backends/headless/headless_backend.h"

#include "main/sim/auto_player.h"
#include "main/sim/sim_args.h"
#include "scenes/scenes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace yatzy {
class GameManager;

namespace solver {
class EndgameSolver;
}
} // namespace yatzy

namespace yatzy::sim {

struct MatchRecord {
    int index = 0;    // the match's position in the whole run
    int my_total = 0; // the end panel's totals
    int op_total = 0;
    int coins_delta = 0;  // stored coins after the payout less those before the stake
    int level = 0;        // the stored level after the match
    long long frames = 0; // frames the match took, menu to menu
    double seconds = 0.0; // virtual seconds, menu to menu
    // The coach's players: the chance to win at the start of the exact window (the player's
    // fourth turn from the end) for the way it plays, and with --chances at the start of each
    // turn (estimated before the window); -1 where not worked out.
    double predicted = -1.0;
    std::array<double, 13> chances{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::string error; // what went wrong; empty when the match was played to its end
};

struct RunOptions {
    std::uint64_t seed = 1;
    int stake = 100;                       // 100 to 1000 in steps of 100
    bool multi = false;                    // the multiplayer game type (the loading wait first)
    SimPlayer player = SimPlayer::careful; // optimal, win: the coach's (its table loaded)
    bool dice_assist = true;               // off: the player's rolls are never steered
    bool chances = false;                  // the coach's chance at each turn's start
    // Runs after every frame (a benchmark draws it, or reads the memory in use).
    std::function<void(platform::Engine&)> after_frame;
    // The app's data, read once by the caller for every runner it makes; required.
    std::shared_ptr<const AppData> app;
};

// The seed of match `index` of a run seeded with `run_seed`: the same whichever process plays it.
std::uint64_t match_seed(std::uint64_t run_seed, int index);

class MatchRunner {
public:
    explicit MatchRunner(RunOptions options);
    ~MatchRunner();

    // Plays matches first .. first + count - 1 in a row on this player's store. A match that
    // cannot be played ends the player's run; its record says why.
    std::vector<MatchRecord> play(int first, int count);

    platform::Engine& engine() { return backend_.engine(); }

private:
    MatchRecord play_one(int index);
    void prepare_menu();
    void set_stake();
    void play_turn();
    Sheet sheet() const;
    Decision coach_decision(const GameManager& gm);
    // The chance of the way this player plays, at the start of a turn (records it).
    void note_chance(MatchRecord& r);

    void frame();
    void after_frame(); // counts the frame just run and calls the options' hook
    void advance(double seconds);
    // Frames until `done` holds; throws when `limit` virtual seconds pass first.
    void wait_for(const std::function<bool()>& done, double limit, const char* what);
    // A click on a registered object through hit testing; throws when something else took it.
    void click(const std::string& name);
    bool shown(const std::string& name);

    RunOptions options_;
    platform::HeadlessBackend backend_;
    AutoPlayer player_;
    long long frames_ = 0;
    MatchRecord* current_ = nullptr;                    // the match being played
    std::unique_ptr<solver::EndgameSolver> for_points_; // the optimal player's exact chances
};

} // namespace yatzy::sim
