// The coach's marks, refreshed when the player's decision changes (a roll settled, a category
// written) or its chances become ready, and its record of each turn.
#include "match/coach.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/ui/label.h"

#include "base/setting_row.h"
#include "match/coach_tables.h"
#include "match/coach_win.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "match/sheet_position.h"
#include "match/writer.h"
#include "solver/endgame_solver.h"

#include <algorithm>
#include <cmath>

namespace yatzy {

// Each frame update() checks whether the player faces a new decision; if so, advice() turns sheets
// and dice into one CoachAdvice, which show_marks() and set_expected() write to the scene's
// objects. The turn's analysis and the match's CoachWin are made on first use and kept between
// calls. before_roll() and before_mark() must run while the dice and sheet still show the state
// before the roll or the mark, since they compare the player's choice with the best one from that
// state. The losses they find gather in turns, indexed by the game's step, and the review methods
// sum them.
Coach* Coach::instance = nullptr;

namespace {

// The previews are up once the roll has settled and the sheet has been filled in: the first
// free category shows one.
bool previews_shown(const GameManager& gm) {
    // Only the first free category is looked at. A full sheet, a missing label or an empty text
    // gives false, and update() then treats the throw as not yet open for a decision.
    const SideSheet sheet = read_sheets(gm).player;
    for (std::size_t c = 0; c < gm.preview_texts.size(); ++c) {
        if (sheet.is_free(static_cast<int>(c))) {
            return gm.preview_texts[c] != nullptr && !gm.preview_texts[c]->text.empty();
        }
    }
    return false;
}

// A loss in the chance to win, in points of percent ("3.2 %").
std::string percent_points(double loss) {
    // The loss comes in as a fraction of 1, so 0.032 gives "3.2 %".
    return tenths(loss * 100.0) + " %";
}

// Needs win_chance to be set. set_expected() replaces the first letter with a capital when the
// phrase stands alone, so it must go on starting with "c".
std::string chance_phrase(const CoachAdvice& a) {
    return std::string("chance to win ") + (a.win_exact ? "" : "\u2248 ") + percent(*a.win_chance);
}

} // namespace

// Defined here, where coach_win.h is included: the header only declares CoachWin, and the
// unique_ptr to it needs the full type to destroy it.
Coach::Coach() = default;

Coach::~Coach() = default;

void Coach::awake() {
    // The first coach keeps the instance; a later one leaves before it reads the stored mode.
    if (instance != nullptr) {
        object().destroy();
        return;
    }
    instance = this;
    mode = stored_coach_mode(engine().prefs());
}

void Coach::on_destroy() {
    // When a duplicate turned away by awake() is destroyed, the pointer to the coach that stays
    // must survive.
    if (instance == this) {
        instance = nullptr;
    }
}

void Coach::start() {
    set_on(setting_rows::coach.is_on(engine().prefs()));
}

void Coach::set_on(bool on) {
    // Set before show_marks(), which blanks the two text labels only when it finds the coach off.
    // The clearing also leaves marks_shown_ false, so the next update() on a decision draws the
    // marks anew even if the dice are the same.
    is_on = on;
    if (on) {
        CoachTables::request();
    }
    marks_shown_ = true; // force the marks to be redrawn (or hidden)
    show_marks(nullptr);
}

CoachWin& Coach::win(const solver::ValueTable& table) {
    // One CoachWin serves the coach for its whole life: the table and the game type count only on
    // the first call, and later calls get the same object whatever table they pass.
    if (!win_) {
        const GameManager* gm = GameManager::instance;
        // Shared with the tables' keeper, so a worker still busy keeps it; a table from
        // elsewhere is its owner's to keep.
        std::shared_ptr<const solver::ValueTable> shared = CoachTables::shared_table();
        if (shared.get() != &table) {
            // An aliasing pointer with an empty owner: it points at the table but holds no share
            // in it and will not delete it, so the table must outlive win_.
            shared = std::shared_ptr<const solver::ValueTable>(std::shared_ptr<void>(), &table);
        }
        win_ = std::make_unique<CoachWin>(gm != nullptr && gm->isMulti, std::move(shared));
    }
    return *win_;
}

const solver::TurnAnalysis* Coach::analysis(const solver::ValueTable& table) {
    const GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        return nullptr;
    }
    const solver::TurnState s = player_state(*gm);
    // The analysis is built from the sheet and not from the dice, so one serves all the throws of
    // a turn. It is rebuilt when the state or the table changes, which ends the life of the
    // pointer returned earlier.
    if (!turn_ || turn_table_ != &table || turn_->state() != s) {
        turn_ = std::make_unique<solver::TurnAnalysis>(table, s);
        turn_table_ = &table;
    }
    return turn_.get();
}

CoachAdvice Coach::advice(const solver::ValueTable& table) {
    // Callers must have checked that a GameManager exists.
    const GameManager& gm = *GameManager::instance;
    CoachWin& w = win(table);
    // The position is requested even when no chance is ready for this call; update() later sees
    // the count of finished work change and asks for the advice again.
    if (const auto at = match_position(gm)) {
        w.request(*at);
    }
    const bool deciding = gm.turn == GameManager::Turn::Player && player_has_thrown(gm);
    return advise(gm, table, deciding ? analysis(table) : nullptr, &w, mode);
}

void Coach::update(float) {
    // This and the step for win_ come before the check of is_on, so a coach switched off still
    // logs the tables' messages and keeps its chance work moving.
    if (const std::string m = CoachTables::take_message(); !m.empty()) {
        engine().log().line(m);
    }
    if (win_) {
        win_->update();
    }
    GameManager* gm = GameManager::instance;
    if (!is_on || gm == nullptr) {
        return;
    }
    const solver::ValueTable* table = CoachTables::table();
    if (table == nullptr) {
        if (expected_text != nullptr) {
            const bool failed = CoachTables::status() == CoachTables::Status::failed;
            set_label(expected_text, failed ? "Coach unavailable" : "Coach is getting ready\u2026");
        }
        return;
    }
    // Taken once, at step 0 before the first throw. If the table gets ready later than that,
    // saw_start stays false and expected_at_start stays 0.
    if (!saw_start && gm->step == 0 && !player_has_thrown(*gm)) {
        saw_start = true;
        expected_at_start = table->new_game_value();
    }
    const bool deciding = gm->turn == GameManager::Turn::Player && player_has_thrown(*gm) &&
                          previews_shown(*gm) && !gm->is_player_marking();
    const std::array<int, 5> dice = player_dice(*gm);
    const solver::TurnState s = player_state(*gm);
    const std::uint64_t work = win(*table).finished();
    // Everything the drawn marks depend on is compared, so an unchanged decision costs no new
    // advice. More finished work counts as a change, as it may bring a chance or replace an
    // estimate with an exact one.
    if (deciding && marks_shown_ && dice == shown_dice_ && gm->count == shown_count_ &&
        s.filled == shown_filled_ && work == shown_work_ && mode == shown_mode_) {
        return;
    }
    if (!deciding) {
        // Between decisions (before a roll, while the dice settle, the opponent's turn) the
        // expected final and the chance are the turn boundary's, once the throw is hidden again;
        // while a side's dice fly to its sheet they stay as they were.
        if (!player_has_thrown(*gm) || gm->turn != GameManager::Turn::Player) {
            if (match_position(*gm)) {
                set_expected(advice(*table));
            }
        }
        if (marks_shown_) {
            show_marks(nullptr);
        }
        return;
    }
    const CoachAdvice a = advice(*table);
    shown_dice_ = dice;
    shown_count_ = gm->count;
    shown_filled_ = s.filled;
    // Read again after advice(), so that a count that moved during the call does not cause a
    // second redraw.
    shown_work_ = win(*table).finished();
    shown_mode_ = mode;
    show_marks(&a);
}

std::string Coach::category_name(int c) const {
    // An index without a name falls back to a number counted from 1: index 2 gives "category 3".
    return c >= 0 && c < static_cast<int>(category_names.size())
               ? category_names[static_cast<std::size_t>(c)]
               : "category " + std::to_string(c + 1);
}

void Coach::set_label(platform::Label* label, const std::string& text) {
    // A label that is not wired is skipped, and an equal text is not written again, since update()
    // can come here on every frame.
    if (label != nullptr && label->text != text) {
        label->text = text;
    }
}

void Coach::show_marks(const CoachAdvice* a) {
    // Null advice switches the hold marks off and empties the worth texts, but the two text labels
    // keep what they show unless the coach is off.
    marks_shown_ = a != nullptr;
    verdict_.reset();
    if (a != nullptr) {
        verdict_ = Verdict{a->roll_again, a->roll_again ? -1 : a->best_category};
    }
    for (std::size_t i = 0; i < hold_marks.size(); ++i) {
        if (hold_marks[i] != nullptr) {
            hold_marks[i]->set_active(a != nullptr && a->roll_again && i < a->hold.size() &&
                                      a->hold[i]);
        }
    }
    for (std::size_t c = 0; c < worth_texts.size() && c < 13; ++c) {
        std::string text;
        if (a != nullptr && a->categories[c] && a->best_category >= 0) {
            const auto best = static_cast<std::size_t>(a->best_category);
            if (!a->roll_again && c == best) {
                text = "\u2605 BEST";
            } else if (a->follows_chance) {
                // Against the verdict: rolling on, or the best category now.
                const double top = a->roll_again ? *a->win_chance : *a->category_chances[best];
                // With a top chance of 0.620 and 0.588 for this category, the loss of 0.032 reads
                // as 3.2 %. add_chances() fills win_chance before it sets follows_chance, so the
                // value is there to read.
                text = "\u2212" + percent_points(std::max(0.0, top - *a->category_chances[c]));
            } else {
                // Shown to a tenth; a loss that rounds to nothing reads as such.
                const double top = a->roll_again ? a->expected : *a->categories[best];
                // Both values include the total already written, so it cancels out: 214.6 expected
                // against 209.3 for this category reads as 5.3.
                text = "\u2212" + tenths(std::max(0.0, top - *a->categories[c]));
            }
        }
        set_label(worth_texts[c], text);
    }
    if (!is_on) {
        set_label(expected_text, "");
        set_label(win_text, "");
    } else if (a != nullptr) {
        set_expected(*a);
    }
}

void Coach::set_expected(const CoachAdvice& a) {
    set_label(expected_text, "Coach: expected final " + tenths(a.expected));
    std::string line;
    if (a.decision == CoachAdvice::Decision::hold ||
        a.decision == CoachAdvice::Decision::category) {
        // The verdict picks the words, not the decision: the decision is hold whenever rolls are
        // left, though writing now may still be best.
        line = a.roll_again ? "Roll again" : "Write " + category_name(a.best_category);
        if (a.win_chance) {
            line += " \u00b7 " + chance_phrase(a);
        }
    } else if (a.win_chance) {
        line = "C" + chance_phrase(a).substr(1);
    }
    set_label(win_text, line);
}

std::optional<Coach::Verdict> Coach::verdict() const {
    if (!is_on || !marks_shown_) {
        return std::nullopt;
    }
    return verdict_;
}

void Coach::before_roll() {
    GameManager* gm = GameManager::instance;
    const solver::ValueTable* table = is_on ? CoachTables::table() : nullptr;
    // Before the first throw there is no hold to judge, and a count below 0 means no roll is left.
    // Past this check the count is 1 or 0 and the step is a valid index into turns.
    if (gm == nullptr || table == nullptr || !player_has_thrown(*gm) || gm->count < 0 ||
        gm->step < 0 || gm->step >= static_cast<int>(turns.size())) {
        return;
    }
    const solver::TurnAnalysis* turn = analysis(*table);
    const std::array<int, 5> dice = player_dice(*gm);
    std::array<bool, 5> held{};
    for (std::size_t i = 0; i < held.size() && i < gm->dice_list.size(); ++i) {
        held[i] = gm->dice_list[i]->isLocked;
    }
    // The roll about to be made still counts as left: a count of 1 means two rolls, a count of 0
    // means one.
    const int rolls_left = gm->count + 1;
    const double best = turn->throw_value(dice, rolls_left);
    const double kept = turn->hold_value(dice, held, rolls_left);
    TurnRecord& r = turns[static_cast<std::size_t>(gm->step)];
    // Adds up over the turn, as two of its rolls can follow a hold. A best value of 31.5 against
    // 29.0 with the dice held adds 2.5; the floor at 0 keeps a rounding error from turning into a
    // gain.
    r.holds_given_away += std::max(0.0, best - kept);

    const auto at = match_position(*gm);
    if (!at) {
        return;
    }
    CoachWin& w = win(*table);
    const int t = solver::DiceSpace::get().throw_index(dice);
    // A keep is looked up by how many dice of each face stay, not by which dice: holding the fours
    // of 4 2 4 6 4 puts 3 at index 3 and leaves the rest at 0.
    solver::FaceCounts kept_counts{};
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (held[i]) {
            ++kept_counts[static_cast<std::size_t>(dice[i] - 1)];
        }
    }
    const int keep = solver::DiceSpace::get().keep_index(kept_counts);
    const auto rl = static_cast<std::size_t>(std::clamp(rolls_left, 1, 2));
    // Exact chances go first; failing them, the estimate turns the two point values into chances
    // at the current lead. With neither, this hold adds nothing to the chance given away.
    if (const solver::TurnChances* tc = w.turn_chances(*at); tc != nullptr && keep >= 0) {
        const double top = tc->values.throws[rl][static_cast<std::size_t>(t)];
        r.chance_given_away +=
            std::max(0.0, top - tc->values.keeps[rl][static_cast<std::size_t>(keep)]);
        r.chance_seen = true;
        r.chance_exact = true;
    } else if (const auto e = w.estimate(*at)) {
        r.chance_given_away += std::max(0.0, e->chance(at->lead, best) - e->chance(at->lead, kept));
        r.chance_seen = true;
    }
}

void Coach::before_mark(int category) {
    GameManager* gm = GameManager::instance;
    const solver::ValueTable* table = is_on ? CoachTables::table() : nullptr;
    if (gm == nullptr || table == nullptr || gm->step < 0 ||
        gm->step >= static_cast<int>(turns.size())) {
        return;
    }
    const CoachAdvice a = advice(*table);
    // The category is used as an index as it stands, so it must be 0 to 12. It must also still be
    // free: without a value in the advice nothing is recorded.
    const auto chosen = a.categories[static_cast<std::size_t>(category)];
    if (!chosen || a.best_category < 0) {
        return;
    }
    TurnRecord& r = turns[static_cast<std::size_t>(gm->step)];
    // The most points are searched for here because best_category may follow the chance to win. If
    // that category is worth 221 and another 230, writing the first gives away 9 points although
    // it was the advice.
    double most = *chosen;
    for (const auto& v : a.categories) {
        most = v ? std::max(most, *v) : most;
    }
    r.seen = true;
    r.category = category;
    r.score = gm->writers[static_cast<std::size_t>(category)]->score;
    r.best_category = a.best_category;
    r.category_given_away = std::max(0.0, most - *chosen);
    r.expected_after = *chosen;
    if (const auto mine = a.category_chances[static_cast<std::size_t>(category)]) {
        double top = *mine;
        for (const auto& v : a.category_chances) {
            top = v ? std::max(top, *v) : top;
        }
        // Comes on top of what the turn's holds gave away. The search for top starts from the
        // chosen chance, so the difference cannot be negative.
        r.chance_given_away += top - *mine;
        r.chance_seen = true;
        r.chance_exact = r.chance_exact || a.win_exact;
    }
    // The opponent's turn comes next: its position is known now.
    if (const auto at = match_position(*gm)) {
        const int t = solver::DiceSpace::get().throw_index(player_dice(*gm));
        const solver::PlayerWrite w = solver::player_write(at->player, t, category);
        // The sheets do not show the write yet, so the position after it is put together here from
        // the player's new state, the raised lead and the passed turn.
        MatchPosition next = *at;
        next.player = w.next;
        next.lead += w.gain;
        next.opponent_to_move = true;
        win(*table).request(next);
    }
}

void Coach::before_op_mark(int index, int score) {
    GameManager* gm = GameManager::instance;
    const solver::ValueTable* table = is_on ? CoachTables::table() : nullptr;
    if (gm == nullptr || table == nullptr || index < 0 || index >= 13) {
        return;
    }
    // The player's next turn is known from here: start its work while the dice fly.
    if (const auto at = match_position(*gm); at && at->opponent_to_move) {
        const solver::OpponentStep step = solver::opponent_step(at->opponent, index, score);
        MatchPosition next = *at;
        next.opponent = step.next;
        // The lead is the player's total less the opponent's, so the opponent's gain comes off: a
        // lead of 12 and a gain of 20 leave -8.
        next.lead -= step.gain;
        next.opponent_to_move = false;
        win(*table).request(next);
    }
}

bool Coach::has_review() const {
    for (const TurnRecord& r : turns) {
        if (r.seen) {
            return true;
        }
    }
    return false;
}

double Coach::given_away() const {
    double sum = 0.0;
    for (const TurnRecord& r : turns) {
        // Losses from holds count even where seen stayed false, as when the coach was switched off
        // before the category was written.
        sum += r.holds_given_away + (r.seen ? r.category_given_away : 0.0);
    }
    return sum;
}

double Coach::chance_given_away() const {
    double sum = 0.0;
    for (const TurnRecord& r : turns) {
        sum += r.chance_seen ? r.chance_given_away : 0.0;
    }
    return sum;
}

} // namespace yatzy
