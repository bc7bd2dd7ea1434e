// The chance to win, exactly, over a match's last turns: backward induction over both sheets and
// the score difference, the player choosing every hold and category to win (a tie wins) and the
// opponent playing its own rules (the odds it is given, fair or catch-up dice by the lead). A
// position is a node: both sheets, and whose move it is; a node keeps its chance for every lead
// that is not already settled (below the range it is 0, above it 1). Nodes are found from a root
// and worked out children first, in steps of a given size, so a solve can run on a worker thread
// or a slice at a time; once done, answers are read in microseconds. One solver per match: the
// nodes of the next turns are already among the first root's.
//
// Index: types · the solver · answers
#pragma once

#include "solver/opponent.h"
#include "solver/turn_state.h"
#include "solver/turn_values.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace yatzy::solver {

// --- types

// What writing throw t into a category does to the player's sheet: the points it adds (its score,
// the upper bonus when it reaches 63, the Yatzy bonus) and the sheet after (canonical).
struct PlayerWrite {
    int gain = 0;
    TurnState next;
};

PlayerWrite player_write(TurnState sheet, int throw_index, int category);

// The chances within one of the player's turns at one lead: each throw with 0 to 2 rolls left and
// each keep with 1 to 3 rolls to come (as TurnValues holds points), and each throw written into
// each category now (-1 where the category is filled).
struct TurnChances {
    TurnValues values;
    std::array<std::array<double, 13>, 252> category{};
};

// --- the solver

class EndgameSolver {
public:
    // The most turns each side may have left (categories free) for the solver to take a
    // position: four take about a tenth of a second from scratch, mostly (the benchmark).
    static constexpr int most_window = 4;

    // The positions it takes have at most `window` (1..most_window) categories free on each
    // side. With `points_policy` the player does not play to win but makes the coach's choices
    // for the most points from that table (a roll only when it gains points over writing now):
    // the chances are then those of that play.
    explicit EndgameSolver(Opponent opponent, int window = most_window,
                           const class ValueTable* points_policy = nullptr);

    int window() const { return window_; }

    ~EndgameSolver();

    // Whether a position lies in a window of that many turns: the player to move at its turn's
    // start with as many categories free as the opponent, or the opponent to move with one more.
    static bool covers(int window, TurnState player, OpponentSheet opponent, bool opponent_to_move);

    bool covers(TurnState player, OpponentSheet opponent, bool opponent_to_move) const {
        return covers(window_, player, opponent, opponent_to_move);
    }

    // Adds the position and everything below it to the work (nothing when already there); false
    // when the window does not cover it.
    bool add_root(TurnState player, OpponentSheet opponent, bool opponent_to_move);
    // Works on for about `budget` elementary steps (0: until done); true once all is done.
    bool run(std::uint64_t budget = 0);

    bool is_done() const { return expand_.empty() && next_ == order_.size(); }

    // At most this many nodes (0: no limit): a solve that would find more stops with nothing
    // done and says so. Bounds the memory (about a kilobyte a node).
    void set_node_limit(std::size_t nodes) { node_limit_ = nodes; }

    bool overflowed() const { return overflowed_; }

    // --- answers (nothing when the node is not there or not done yet)
    // The chance that the player's final total is at least the opponent's, `lead` being the
    // player's total less the opponent's.
    std::optional<double> chance(TurnState player, OpponentSheet opponent, bool opponent_to_move,
                                 int lead) const;
    // The chances within the player's turn at the start of which the sheets are these.
    bool turn_chances(TurnState player, OpponentSheet opponent, int lead, TurnChances& out) const;

    std::size_t node_count() const { return nodes_.size(); }

    // What the nodes and the working rows hold now.
    std::size_t memory_bytes() const;

private:
    struct Node;

    int node_of(TurnState player, OpponentSheet opponent, bool opponent_to_move);
    const Node* find(TurnState player, OpponentSheet opponent, bool opponent_to_move) const;
    std::uint64_t expand(Node& n);
    std::uint64_t compute(Node& n);
    std::uint64_t compute_player(Node& n);
    // The rows of the last roll (each throw's chance when written into `category(t)`, or its
    // best category when that gives -1) into keeps_' throw rows.
    template <class Category>
    void last_roll(const Node& n, Category&& category);
    void average_keeps(int width);
    std::uint64_t compute_opponent(Node& n);
    const OpponentTurn& odds(std::uint16_t filled);

    Opponent opponent_;
    int window_ = most_window;
    std::size_t node_limit_ = 0;
    bool overflowed_ = false;
    const ValueTable* policy_ = nullptr;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::unordered_map<std::uint64_t, int> index_;
    std::deque<int> expand_;    // found, children not yet known
    std::vector<int> order_;    // known, in the order they are worked out (children first)
    std::size_t next_ = 0;      // order_[next_] is the next to work out
    bool order_sorted_ = false; // order_[next_..] sorted since the last node was found
    std::unordered_map<std::uint16_t, OpponentTurn> odds_;
    // Working rows: a keep per row, a lead per column. Chances are kept as 32-bit floats (about
    // 1e-7 of precision, far below anything a choice turns on: half the memory and twice the
    // arithmetic per instruction of doubles); sums over the 252 throws are made in double.
    std::vector<float> keeps_;
    std::vector<float> best_;
    std::vector<float> last_; // the policy's: each throw written now
    std::vector<double> sum_;
};

} // namespace yatzy::solver
