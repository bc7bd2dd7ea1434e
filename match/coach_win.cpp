// A batch of the coach's chance-to-win work: the endgame solve with the roots asked for, and the
// estimates of positions before the window. One batch runs at a time; what is asked for while it
// runs waits for the next.
#include "match/coach_win.h"

#include "match/bot_odds.h"
#include "solver/value_table.h"

#include <algorithm>
#ifndef __EMSCRIPTEN__
#include <atomic>
#include <future>
#endif

namespace yatzy {

namespace {

bool synchronous_work = false;

// The browser's slice: about three milliseconds of work per frame.
constexpr std::uint64_t slice_budget = 3'000'000;
#ifndef __EMSCRIPTEN__
// The worker's step between looks at whether the match is still there.
constexpr std::uint64_t worker_step = 10'000'000;
#endif

} // namespace

struct CoachWin::Batch {
    std::shared_ptr<const solver::ValueTable> table; // kept while the batch runs
    std::unique_ptr<solver::EndgameSolver> solver;
    std::vector<WinEstimateWork> estimates;
    std::size_t next = 0;

    bool run(std::uint64_t budget) {
        if (solver && !solver->run(budget)) {
            return false;
        }
        while (next < estimates.size()) {
            if (!estimates[next].run(budget)) {
                return false;
            }
            ++next;
            if (budget != 0) {
                return next == estimates.size(); // one estimate per slice at most
            }
        }
        return true;
    }
};

struct CoachWin::Worker {
#ifndef __EMSCRIPTEN__
    std::future<std::unique_ptr<Batch>> pending;
    // Set when the match ends: the worker stops at its next step rather than finish for nobody.
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
#endif
};

void CoachWin::set_synchronous(bool synchronous) {
    synchronous_work = synchronous;
}

bool CoachWin::is_synchronous() {
    return synchronous_work;
}

int CoachWin::exact_window() {
#ifdef __EMSCRIPTEN__
    return 3;
#else
    return solver::EndgameSolver::most_window;
#endif
}

namespace {

std::unique_ptr<solver::EndgameSolver> new_solver(bool multi, int window) {
    auto solver = std::make_unique<solver::EndgameSolver>(bot_odds::opponent(multi), window);
    solver->set_node_limit(CoachWin::node_limit);
    return solver;
}

} // namespace

CoachWin::CoachWin(bool multi, std::shared_ptr<const solver::ValueTable> table)
    : multi_(multi)
    , table_(std::move(table))
    , window_(exact_window())
    , solver_(new_solver(multi, window_))
    , worker_(std::make_unique<Worker>()) {}

CoachWin::~CoachWin() {
#ifndef __EMSCRIPTEN__
    if (worker_->pending.valid()) {
        worker_->stop->store(true);
        worker_->pending.wait();
    }
#endif
}

bool CoachWin::in_window(const MatchPosition& p) const {
    // The solver's window, whether or not it is lent to a batch just now.
    return solver::EndgameSolver::covers(window_, p.player, p.opponent, p.opponent_to_move);
}

bool CoachWin::busy() const {
    return slicing_ != nullptr || !solver_ || !queued_.empty();
}

void CoachWin::request(const MatchPosition& p) {
    if (in_window(p)) {
        if (solver_ && solver_->chance(p.player, p.opponent, p.opponent_to_move, p.lead)) {
            return;
        }
    } else if (!estimates_wanted_ || estimates_.count(key_of(p)) != 0) {
        return;
    }
    if (std::find(queued_.begin(), queued_.end(), p) == queued_.end()) {
        queued_.push_back(p);
    }
    start_batch();
}

void CoachWin::start_batch() {
    if (!solver_ || slicing_ || queued_.empty()) {
        return; // a batch is under way, or nothing is asked for
    }
    auto batch = std::make_unique<Batch>();
    batch->table = table_;
    for (const MatchPosition& p : queued_) {
        if (in_window(p)) {
            if (!batch->solver) {
                batch->solver = std::move(solver_);
            }
            batch->solver->add_root(p.player, p.opponent, p.opponent_to_move);
        } else if (estimates_.count(key_of(p)) == 0) {
            batch->estimates.emplace_back(p, *table_, multi_);
        }
    }
    queued_.clear();
    // A batch of estimates only leaves the solver here, to answer what it already knows.
    if (synchronous_work) {
        batch->run(0);
        finish(std::move(batch));
        return;
    }
#ifdef __EMSCRIPTEN__
    slicing_ = std::move(batch);
#else
    worker_->pending =
        std::async(std::launch::async, [b = std::move(batch), stop = worker_->stop]() mutable {
            // In steps of a few milliseconds, so that the end of the match never waits long.
            while (!b->run(worker_step) && !stop->load()) {
            }
            return std::move(b);
        });
#endif
}

void CoachWin::update() {
#ifndef __EMSCRIPTEN__
    if (worker_->pending.valid() &&
        worker_->pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        finish(worker_->pending.get());
    }
#endif
    if (slicing_ && slicing_->run(slice_budget)) {
        finish(std::move(slicing_));
    }
}

void CoachWin::finish_work() {
    while (busy() || worker_running()) {
#ifndef __EMSCRIPTEN__
        if (worker_->pending.valid()) {
            finish(worker_->pending.get());
            continue;
        }
#endif
        if (slicing_) {
            slicing_->run(0);
            finish(std::move(slicing_));
            continue;
        }
        break;
    }
}

bool CoachWin::worker_running() const {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return worker_->pending.valid();
#endif
}

void CoachWin::finish(std::unique_ptr<Batch> batch) {
    ++finished_;
    if (batch->solver) {
        solver_ = std::move(batch->solver);
        if (solver_->overflowed() && window_ > 1) {
            // Too big a solve for these sheets: a turn less, exactly; the estimate before it.
            window_ -= 1;
            solver_ = new_solver(multi_, window_);
        }
    }
    for (const WinEstimateWork& e : batch->estimates) {
        estimates_[key_of(e.position())] = e.result();
    }
    start_batch();
}

std::optional<CoachWin::Chance> CoachWin::chance(const MatchPosition& p, double player_mean) const {
    if (in_window(p)) {
        if (!solver_) {
            return std::nullopt;
        }
        if (const auto v = solver_->chance(p.player, p.opponent, p.opponent_to_move, p.lead)) {
            return Chance{*v, true};
        }
        return std::nullopt;
    }
    if (const auto e = estimate(p)) {
        return Chance{e->chance(p.lead, player_mean), false};
    }
    return std::nullopt;
}

const solver::TurnChances* CoachWin::turn_chances(const MatchPosition& start) {
    if (start.opponent_to_move || !in_window(start) || !solver_) {
        return nullptr;
    }
    const std::uint64_t key = key_of(start);
    if (turn_ && turn_key_ == key) {
        return turn_.get();
    }
    auto chances = std::make_unique<solver::TurnChances>();
    if (!solver_->turn_chances(start.player, start.opponent, start.lead, *chances)) {
        return nullptr;
    }
    turn_ = std::move(chances);
    turn_key_ = key;
    return turn_.get();
}

std::optional<WinEstimate> CoachWin::estimate(const MatchPosition& p) const {
    const auto it = estimates_.find(key_of(p));
    if (it == estimates_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::size_t CoachWin::memory_bytes() const {
    return sizeof(*this) + (solver_ ? solver_->memory_bytes() : 0) +
           estimates_.size() * (sizeof(WinEstimate) + 4 * sizeof(void*)) +
           (turn_ ? sizeof(solver::TurnChances) : 0);
}

} // namespace yatzy
