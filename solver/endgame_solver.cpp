// The endgame's nodes, found from a root, and worked out children first, each for all its leads at
// once: a lead is a column, so a player's turn is the points' backward pass over rows of leads
// (every keep and throw a row), and an opponent's turn a weighted sum of its children's rows.
#include "solver/endgame_solver.h"

#include "solver/dice_space.h"
#include "solver/rules.h"
#include "solver/turn_analysis.h"
#include "solver/value_table.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace yatzy::solver {

// Both sheets' unwritten categories bound what can still change. `lo` is minus the most the player
// can add and `hi` is one less than the most the opponent can add, as a tie wins. With both sheets
// full the range is 0..-1: `w` stays empty and `value` alone answers, 0 for a lead of -1 and 1 for
// a lead of 0.
struct EndgameSolver::Node {
    // An opponent's move: the node it leads to, what it adds to the opponent's total and its
    // chance on fair and on catch-up dice.
    struct Move {
        // A position in `nodes_`, not a pointer; a node's number never changes while the nodes are
        // kept.
        int child = 0;
        int gain = 0;
        double fair = 0.0;
        double catch_up = 0.0;
    };

    TurnState player;
    OpponentSheet opponent;
    bool opponent_to_move = false;
    int level = 0; // both sides' free categories: a child's is lower
    // The chance for leads lo..hi; below lo the match is lost whatever comes, above hi it is won.
    int lo = 0;
    int hi = -1;
    // Entry i is the chance at lead `lo` + i, so the size is `hi` - `lo` + 1. It is allocated when
    // the node is worked out, not when it is found.
    std::vector<float> w;
    std::vector<Move> moves;
    bool done = false;

    // Valid for every lead once the node is done; before that `w` may be empty and a lead within
    // the range would read outside it.
    float value(int lead) const {
        if (lead < lo) {
            return 0.0;
        }
        if (lead > hi) {
            return 1.0;
        }
        return w[static_cast<std::size_t>(lead - lo)];
    }
};

namespace {

constexpr std::size_t first_throw = DiceSpace::first_throw_keep;

// Packs a position into one number without overlap: bit 0 tells whose move it is, bits 1 to 6 hold
// the opponent's upper total, bits 7 to 19 its 13 category flags, and the player's state index
// starts at bit 20. The upper total must therefore stay at 63 or less, or it would run into the
// flags.
std::uint64_t key_of(TurnState p, OpponentSheet o, bool opponent_to_move) {
    return static_cast<std::uint64_t>(state_index(p)) << 20 |
           static_cast<std::uint64_t>(o.filled) << 7 | static_cast<std::uint64_t>(o.upper) << 1 |
           (opponent_to_move ? 1u : 0u);
}

int free_count(std::uint16_t filled) {
    return category_count - std::popcount(static_cast<unsigned>(filled & TurnState::all_filled));
}

// The most a sheet can still add: every free category at its best, the upper bonus while it can
// come, and for the player the Yatzy bonus while it can.
int most_to_come(std::uint16_t filled, int upper, bool yatzy_bonus_ahead) {
    // This may be more than play can reach, since it adds the upper bonus even when no upper
    // category is free. Too high a bound only widens the range of leads; one too low would settle
    // leads as won or lost that are still open.
    int most = 0;
    for (int c = 0; c < category_count; ++c) {
        if (((filled >> c) & 1u) == 0) {
            most += rules::most_score(c);
        }
    }
    if (upper < upper_target && free_count(filled) > 0) {
        most += upper_bonus;
    }
    return most + (yatzy_bonus_ahead ? yatzy_bonus : 0);
}

int player_most(TurnState p) {
    const int free = free_count(p.filled);
    // With the Yatzy category still free, a bonus needs two turns: one to write that category and
    // a later one to throw five alike again. With one category free it can no longer come, unless
    // it is open already.
    const bool ahead = p.yatzy_open || (!p.is_filled(yatzy_category) && free >= 2);
    return free == 0 ? 0 : most_to_come(p.filled, p.upper, ahead);
}

// w[j] += p * (child's chance at lead x0 + j), for j0 <= j < j1.
template <class Node>
void add_into(float* w, int j0, int j1, float p, const Node& child, int x0) {
    // Moves found on only one kind of dice have a chance of 0 for the other, and are skipped here.
    if (p == 0.0) {
        return;
    }
    // Splits the columns in three: below the child's range nothing is added, within it the child's
    // row is read, above it the chance is 1 and `p` itself is added. With a child range of
    // -50..19, `x0` = -60 and columns 0..99, columns 0 to 9 are left alone, 10 to 79 read entries
    // 0 to 69, and 80 to 99 add `p`.
    const int in_lo = std::clamp(child.lo - x0, j0, j1);
    const int in_hi = std::clamp(child.hi - x0 + 1, j0, j1);
    const float* cw = child.w.data();
    const int off = x0 - child.lo;
    for (int j = in_lo; j < in_hi; ++j) {
        w[j] += p * cw[j + off];
    }
    for (int j = in_hi; j < j1; ++j) {
        w[j] += p;
    }
}

// The chance of each of the 252 throws of five fair dice.
const std::array<double, throw_count>& throw_chances() {
    // The number of orders of the five dice, 5! over the product of each face's count factorial,
    // out of 6^5 = 7776. Three of one face and two of another: 120 / (6 * 2) = 10 orders, so 10 /
    // 7776.
    static const std::array<double, throw_count> chances = [] {
        std::array<double, throw_count> out{};
        static constexpr std::array<double, 6> factorial = {1, 1, 2, 6, 24, 120};
        for (int t = 0; t < throw_count; ++t) {
            double ways = factorial[5];
            for (std::uint8_t n : DiceSpace::get().throw_counts(t)) {
                ways /= factorial[n];
            }
            out[static_cast<std::size_t>(t)] = ways / 7776.0;
        }
        return out;
    }();
    return chances;
}

// row[j] = max(row[j], child's chance at lead x0 + j), for j < n; the row holds chances (>= 0).
template <class Node>
void max_into(float* row, int n, const Node& child, int x0) {
    // The same three parts as in `add_into`. Columns below the child's range need no work, because
    // a chance of 0 cannot raise a row that is never negative; above it nothing can beat 1.
    const int in_lo = std::clamp(child.lo - x0, 0, n);
    const int in_hi = std::clamp(child.hi - x0 + 1, 0, n);
    const float* cw = child.w.data();
    const int off = x0 - child.lo;
    for (int j = in_lo; j < in_hi; ++j) {
        row[j] = row[j] < cw[j + off] ? cw[j + off] : row[j];
    }
    for (int j = in_hi; j < n; ++j) {
        row[j] = 1.0;
    }
}

} // namespace

PlayerWrite player_write(TurnState s, int t, int category) {
    const FaceCounts& c = DiceSpace::get().throw_counts(t);
    const int score = score_counts(c, category);
    PlayerWrite w;
    w.gain = score;
    bool open = s.yatzy_open;
    // This tests the state before the write, so the throw that first fills the Yatzy category gets
    // its score without the bonus.
    if (is_five_alike(c) && s.yatzy_open) {
        w.gain += yatzy_bonus; // paid once
        open = false;
    }
    if (category == yatzy_category) {
        open = true; // a 50 or a 0 there: five alike later pay the bonus
    }
    int count = 0;
    if (category < upper_count) {
        // The number of dice showing the face is needed only for the upper categories; for the
        // others `next_state` gets 0.
        count = c[static_cast<std::size_t>(category)];
        // Paid only by the write that crosses the target: from 51, two sixes bring the total to 63
        // and add the bonus, while a sheet already at the target gets nothing more.
        if (s.upper < upper_target && s.upper + score >= upper_target) {
            w.gain += upper_bonus;
        }
    }
    // Must be canonical: `expand` hands this sheet to `node_of`, which keys it as given, while
    // `find` makes its sheets canonical before looking them up.
    w.next = canonical(next_state(s, category, count, open));
    return w;
}

// A window outside 1..`most_window` is brought to the nearest limit. The policy table is kept as a
// pointer and not owned, so it must outlive the solver; null means playing to win.
EndgameSolver::EndgameSolver(Opponent opponent, int window, const ValueTable* points_policy)
    : opponent_(std::move(opponent))
    , window_(std::clamp(window, 1, most_window))
    , policy_(points_policy) {}

// Defined here because destroying the `unique_ptr`s needs the complete `Node`, which the header
// only declares.
EndgameSolver::~EndgameSolver() = default;

bool EndgameSolver::covers(int window, TurnState player, OpponentSheet opponent,
                           bool opponent_to_move) {
    const int mine = free_count(player.filled);
    const int theirs = free_count(opponent.filled);
    // Checking the opponent's count is enough, as the player never has more free than that. With a
    // window of 4, three free against four is covered only when the opponent is to move.
    return theirs <= window && theirs == mine + (opponent_to_move ? 1 : 0);
}

bool EndgameSolver::add_root(TurnState player, OpponentSheet opponent, bool opponent_to_move) {
    if (!covers(player, opponent, opponent_to_move)) {
        return false;
    }
    // May be called again after a finished run: nodes already known are reused and only the new
    // ones are left to do.
    node_of(canonical(player), canonical(opponent), opponent_to_move);
    return true;
}

// Gives the position's number, making the node and queueing it when it is new. Both sheets must
// come in canonical form, or the same position could get two nodes and `find` would miss one.
int EndgameSolver::node_of(TurnState player, OpponentSheet opponent, bool opponent_to_move) {
    const std::uint64_t key = key_of(player, opponent, opponent_to_move);
    if (const auto it = index_.find(key); it != index_.end()) {
        return it->second;
    }
    const int i = static_cast<int>(nodes_.size());
    auto n = std::make_unique<Node>();
    n->player = player;
    n->opponent = opponent;
    n->opponent_to_move = opponent_to_move;
    // Every move fills one category, so a child's level is exactly one less than its parent's.
    // Sorting by level thus puts children first.
    n->level = free_count(player.filled) + opponent.free_count();
    n->lo = -player_most(player);
    n->hi = most_to_come(opponent.filled, opponent.upper, false) - 1;
    // The nodes are held by pointer so that their addresses survive growth of the vector: `expand`
    // holds a reference to its node while its calls here add more.
    nodes_.push_back(std::move(n));
    index_.emplace(key, i);
    // Queued twice: to have its children found, and to be worked out. The new entry breaks the
    // order, so `run` sorts again before working anything out.
    expand_.push_back(i);
    order_.push_back(i);
    order_sorted_ = false;
    return i;
}

const EndgameSolver::Node* EndgameSolver::find(TurnState player, OpponentSheet opponent,
                                               bool opponent_to_move) const {
    const auto it = index_.find(key_of(canonical(player), canonical(opponent), opponent_to_move));
    return it == index_.end() ? nullptr : nodes_[static_cast<std::size_t>(it->second)].get();
}

// Worked out once for each set of filled categories and shared by all nodes with that set,
// whatever their upper totals. The reference stays valid as the map grows.
const OpponentTurn& EndgameSolver::odds(std::uint16_t filled) {
    auto it = odds_.find(filled);
    if (it == odds_.end()) {
        it = odds_.emplace(filled, opponent_.odds(filled)).first;
    }
    return it->second;
}

// Works in two phases: all nodes are found first, then worked out by rising level. The queues keep
// their place between calls, so the next call goes on where this one stopped. The budget is
// checked after each node, so a call does at least one step and can exceed the budget by that
// step's cost.
bool EndgameSolver::run(std::uint64_t budget) {
    std::uint64_t spent = 0;
    while (!expand_.empty()) {
        const int i = expand_.front();
        expand_.pop_front();
        spent += expand(*nodes_[static_cast<std::size_t>(i)]);
        // Checked after a whole node is expanded, so the count can pass the limit briefly by that
        // node's children.
        if (node_limit_ != 0 && nodes_.size() > node_limit_) {
            // Too big to keep: give everything back and say so.
            overflowed_ = true;
            nodes_.clear();
            index_.clear();
            expand_.clear();
            order_.clear();
            // With both lists empty and this at 0, `is_done` is true as well; callers tell this
            // end from a finished solve by `overflowed`.
            next_ = 0;
            return true;
        }
        if (budget != 0 && spent >= budget) {
            // Never the end: the nodes just found still have to be worked out.
            return false;
        }
    }
    if (!order_sorted_) {
        // Only the part not yet worked out is sorted. The nodes before `next_` are done, and
        // moving them would make some be computed twice and others skipped.
        std::stable_sort(order_.begin() + static_cast<std::ptrdiff_t>(next_), order_.end(),
                         [this](int a, int b) {
                             return nodes_[static_cast<std::size_t>(a)]->level <
                                    nodes_[static_cast<std::size_t>(b)]->level;
                         });
        order_sorted_ = true;
    }
    while (next_ < order_.size()) {
        spent += compute(*nodes_[static_cast<std::size_t>(order_[next_++])]);
        if (budget != 0 && spent >= budget) {
            // Asks rather than returning false, since the step that used up the budget may have
            // been the last.
            return is_done();
        }
    }
    return true;
}

std::uint64_t EndgameSolver::expand(Node& n) {
    if (n.opponent_to_move) {
        // Read before `odds` is called, which fills the cache and would make every turn look
        // known.
        const bool known = odds_.count(n.opponent.filled) != 0;
        const OpponentTurn& turn = odds(n.opponent.filled);
        auto add = [&](const OpponentMove& m, bool on_catch_up) {
            const OpponentStep step = opponent_step(n.opponent, m.category, m.score);
            const int child = node_of(n.player, step.next, false);
            // Moves that lead to the same sheet with the same gain are merged and their chances
            // added, so `compute_opponent` passes over each distinct result once for both kinds of
            // dice.
            auto same = [&](const Node::Move& x) {
                return x.child == child && x.gain == step.gain;
            };
            auto it = std::find_if(n.moves.begin(), n.moves.end(), same);
            if (it == n.moves.end()) {
                n.moves.push_back({child, step.gain, 0.0, 0.0});
                // Taken after the insertion, which may move the vector's elements and leave older
                // iterators invalid.
                it = n.moves.end() - 1;
            }
            (on_catch_up ? it->catch_up : it->fair) += m.chance;
        };
        for (const OpponentMove& m : turn.fair) {
            add(m, false);
        }
        for (const OpponentMove& m : turn.catch_up) {
            add(m, true);
        }
        // Working out a turn's odds costs about as much as a few player's rows.
        return (known ? 100 : 500'000) + 100 * (turn.fair.size() + turn.catch_up.size());
    }
    int writes = 0;
    for (int c = 0; c < category_count; ++c) {
        if (n.player.is_filled(c)) {
            continue;
        }
        for (int t = 0; t < throw_count; ++t) {
            const PlayerWrite w = player_write(n.player, t, c);
            // Many throws lead to the same sheet, and `node_of` then returns the node it has. The
            // number is not stored: `last_roll` works out the same writes again and looks the
            // children up.
            node_of(w.next, n.opponent, true);
            ++writes;
        }
    }
    return 100 + 50 * static_cast<std::uint64_t>(writes);
}

std::uint64_t EndgameSolver::compute(Node& n) {
    std::uint64_t spent = 1;
    // When no lead is open there is nothing to store, and the node is done at once.
    if (n.hi >= n.lo) {
        n.w.assign(static_cast<std::size_t>(n.hi - n.lo + 1), 0.0);
        spent = n.opponent_to_move ? compute_opponent(n) : compute_player(n);
    }
    n.done = true;
    return spent;
}

std::uint64_t EndgameSolver::compute_opponent(Node& n) {
    const int width = n.hi - n.lo + 1;
    // Leads up to the catch-up limit throw fair dice; above it, the catch-up dice.
    const int split = std::clamp(opponent_.catch_up_above + 1 - n.lo, 0, width);
    float* w = n.w.data();
    for (const Node::Move& m : n.moves) {
        const Node& child = *nodes_[static_cast<std::size_t>(m.child)];
        // The opponent's points lower the lead, hence the minus; `last_roll` adds the player's
        // gain instead.
        const int x0 = n.lo - m.gain; // the lead after the move, at column 0
        add_into(w, 0, split, m.fair, child, x0);
        add_into(w, split, width, m.catch_up, child, x0);
    }
    return 10 + static_cast<std::uint64_t>(n.moves.size()) * static_cast<std::uint64_t>(width);
}

// Expects the throw rows to be zeroed beforehand, since it only ever raises them, and all children
// to be done.
template <class Category>
void EndgameSolver::last_roll(const Node& n, Category&& category) {
    const int width = n.hi - n.lo + 1;
    const auto cols = static_cast<std::size_t>(width);
    for (int t = 0; t < throw_count; ++t) {
        float* row = keeps_.data() + (first_throw + static_cast<std::size_t>(t)) * cols;
        // A category from 0 up restricts the throw to that one; -1 lets each column take its own
        // best, so the choice can differ from lead to lead.
        const int only = category(t);
        for (int c = 0; c < category_count; ++c) {
            if (n.player.is_filled(c) || (only >= 0 && c != only)) {
                continue;
            }
            const PlayerWrite pw = player_write(n.player, t, c);
            const Node* child = find(pw.next, n.opponent, true);
            assert(child != nullptr && child->done);
            max_into(row, width, *child, n.lo + pw.gain);
        }
    }
}

void EndgameSolver::average_keeps(int width) {
    // A keep of n dice is worth the mean over the six faces of the keep of n + 1.
    const DiceSpace& space = DiceSpace::get();
    const auto cols = static_cast<std::size_t>(width);
    float* keeps = keeps_.data();
    // Runs downwards because a keep with one more die has a higher number, so the six rows read
    // here are already final. Starting below the throws also means `keep_plus` never gives -1.
    for (int k = static_cast<int>(first_throw) - 1; k >= 0; --k) {
        float* dst = keeps + static_cast<std::size_t>(k) * cols;
        const float* s[face_count];
        for (int f = 0; f < face_count; ++f) {
            s[f] = keeps + static_cast<std::size_t>(space.keep_plus(k, f)) * cols;
        }
        for (int j = 0; j < width; ++j) {
            dst[j] =
                (s[0][j] + s[1][j] + s[2][j] + s[3][j] + s[4][j] + s[5][j]) * (1.0 / face_count);
        }
    }
}

namespace {

// b[j] = the largest of a[j] and the rows in s, for j < width.
template <int N>
void max_of(float* b, const float* a, const float* const* s, int width) {
    // `N` is fixed at compile time, so the inner loop has a constant length for each column.
    for (int j = 0; j < width; ++j) {
        float v = a[j];
        for (int q = 0; q < N; ++q) {
            v = v < s[q][j] ? s[q][j] : v;
        }
        b[j] = v;
    }
}

void max_rows(float* b, const float* a, const float* const* s, int n, int width) {
    switch (n) {
    case 0:
        std::copy(a, a + width, b);
        return;
    case 1:
        return max_of<1>(b, a, s, width);
    case 2:
        return max_of<2>(b, a, s, width);
    case 3:
        return max_of<3>(b, a, s, width);
    case 4:
        return max_of<4>(b, a, s, width);
    case 5:
        return max_of<5>(b, a, s, width);
    default:
        return max_of<6>(b, a, s, width);
    }
}

} // namespace

// Works backwards through the turn. The throw rows of `keeps_` first hold the chances with no roll
// left; each pass averages them down to the smaller keeps, picks a hold for every throw, and puts
// the result back as the throw rows with one more roll left. After two passes they hold the
// chances just after the first roll.
std::uint64_t EndgameSolver::compute_player(Node& n) {
    const DiceSpace& space = DiceSpace::get();
    const int width = n.hi - n.lo + 1;
    const auto cols = static_cast<std::size_t>(width);
    const std::size_t rows = static_cast<std::size_t>(keep_count) * cols;
    // The working rows are shared by all nodes and still hold the last node's values, laid out for
    // its width; each row must be written before it is read.
    keeps_.resize(rows);
    best_.resize(rows);
    // The throws' rows start at 0 (every chance is at least that); the others are written whole.
    std::fill(keeps_.begin() + static_cast<std::ptrdiff_t>(first_throw * cols), keeps_.end(), 0.0);
    float* keeps = keeps_.data();
    float* best = best_.data();
    std::unique_ptr<TurnAnalysis> points;
    if (policy_ != nullptr) {
        points = std::make_unique<TurnAnalysis>(*policy_, n.player);
        last_roll(n, [&](int t) { return points->best_category(t); });
        // Saved because the first pass overwrites the throw rows, while the second still needs the
        // value of writing at once.
        last_.assign(keeps + first_throw * cols, keeps + rows);
    } else {
        last_roll(n, [](int) { return -1; });
    }
    for (int r = 1; r <= 2; ++r) {
        average_keeps(width);
        if (points) {
            // The coach's choice for points: write now, or the keep it holds.
            for (int t = 0; t < throw_count; ++t) {
                // The policy looks at points and not at the lead, so one choice serves the whole
                // row.
                const float* src =
                    points->writing_is_best(t, r)
                        ? last_.data() + static_cast<std::size_t>(t) * cols
                        : keeps + static_cast<std::size_t>(points->best_keep(t, r)) * cols;
                std::copy(src, src + width,
                          best + (first_throw + static_cast<std::size_t>(t)) * cols);
            }
        } else {
            // The best keep within each keep, smallest first; for a throw, the best hold it
            // allows.
            for (int k = 0; k < keep_count; ++k) {
                const float* smaller[face_count];
                // Counts the rows gathered in `smaller`, and hides the node `n` inside this loop.
                int n = 0;
                for (int f = 0; f < face_count; ++f) {
                    const int m = space.keep_minus(k, f);
                    if (m >= 0) {
                        smaller[n++] = best + static_cast<std::size_t>(m) * cols;
                    }
                }
                // A smaller keep's best row already covers everything within it, so one step down
                // for each face present reaches all sub-keeps without listing them. A throw's own
                // row is among the candidates, which stands for holding all five dice.
                max_rows(best + static_cast<std::size_t>(k) * cols,
                         keeps + static_cast<std::size_t>(k) * cols, smaller, n, width);
            }
        }
        // Only the throw rows go back: `average_keeps` rebuilds the smaller keeps from them in the
        // next pass.
        std::copy(best + first_throw * cols, best + rows, keeps + first_throw * cols);
    }
    // The turn's start: the first roll's throw, weighed by its chance (summed in double).
    const auto& chances = throw_chances();
    sum_.assign(cols, 0.0);
    double* sum = sum_.data();
    for (int t = 0; t < throw_count; ++t) {
        const double p = chances[static_cast<std::size_t>(t)];
        const float* src = keeps + (first_throw + static_cast<std::size_t>(t)) * cols;
        for (int j = 0; j < width; ++j) {
            sum[j] += p * src[j];
        }
    }
    std::copy(sum, sum + width, n.w.begin());
    // The cost grows with the free categories, as each is tried for all 252 throws, and with the
    // width of the rows.
    const int free = category_count - std::popcount(static_cast<unsigned>(n.player.filled));
    const std::uint64_t work = 252u * static_cast<std::uint64_t>(free) + 210u * 7u + 462u * 4u;
    return 10 + 2 * work * cols;
}

std::optional<double> EndgameSolver::chance(TurnState player, OpponentSheet opponent,
                                            bool opponent_to_move, int lead) const {
    const Node* n = find(player, opponent, opponent_to_move);
    if (n == nullptr || !n->done) {
        return std::nullopt;
    }
    // Any lead may be asked for, also one outside the stored range, which gives 0 or 1.
    return n->value(lead);
}

// Reads only the nodes after the player's write, so these must be done while the turn's own node
// is not consulted. On false, `out` may already be partly filled and must not be used.
bool EndgameSolver::turn_chances(TurnState player, OpponentSheet opponent, int lead,
                                 TurnChances& out) const {
    player = canonical(player);
    for (int t = 0; t < throw_count; ++t) {
        double top = 0.0;
        for (int c = 0; c < category_count; ++c) {
            double& v = out.category[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)];
            // Set before the test, so a filled category keeps -1 and cannot be taken for a chance
            // of 0.
            v = -1.0;
            if (player.is_filled(c)) {
                continue;
            }
            const PlayerWrite pw = player_write(player, t, c);
            const Node* child = find(pw.next, opponent, true);
            if (child == nullptr || !child->done) {
                return false;
            }
            v = child->value(lead + pw.gain);
            top = std::max(top, v);
        }
        // The best category's chance is the throw's worth with no roll left; `roll_back` works out
        // the rest of the turn from these.
        out.values.throws[0][static_cast<std::size_t>(t)] = top;
    }
    roll_back(out.values);
    return true;
}

// An estimate: vectors count by capacity, as they hold that memory even when shorter, and each map
// entry is taken as its key, its value and two pointers.
std::size_t EndgameSolver::memory_bytes() const {
    std::size_t bytes = sizeof(*this) +
                        (keeps_.capacity() + best_.capacity() + last_.capacity()) * sizeof(float) +
                        sum_.capacity() * sizeof(double);
    for (const auto& n : nodes_) {
        bytes += sizeof(Node) + n->w.capacity() * sizeof(float) +
                 n->moves.capacity() * sizeof(Node::Move);
    }
    bytes += index_.size() * (sizeof(std::uint64_t) + sizeof(int) + 2 * sizeof(void*));
    bytes += order_.capacity() * sizeof(int);
    for (const auto& [key, turn] : odds_) {
        bytes += sizeof(key) + sizeof(turn) + 2 * sizeof(void*) +
                 (turn.fair.capacity() + turn.catch_up.capacity()) * sizeof(OpponentMove);
    }
    return bytes;
}

} // namespace yatzy::solver
