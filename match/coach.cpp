// The coach's marks, refreshed when the player's decision changes (a roll settled, a category
// written), and its record of each turn.
#include "match/coach.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "platform/ui/label.h"

#include "base/stored_keys.h"
#include "match/coach_tables.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "match/writer.h"

#include <cmath>

namespace yatzy {

// Measures the player's dice and sheet against the solver's table, and turns the result into
// marks, label text and one record per turn. update runs each frame but redraws the marks only
// when the dice, the roll counter or the filled categories differ from those last shown.
// before_roll and before_mark file losses under the current step, so they must run before the
// match changes the dice, counter, score or sheet. All three share one cached TurnAnalysis. Until
// CoachTables supplies a table, update shows a status text and the two recording calls return
// early.
Coach* Coach::instance = nullptr;

namespace {

// The previews are up once the roll has settled and the sheet has been filled in.
bool previews_shown(const GameManager& gm) {
    // The first free category answers for the whole sheet: its preview is either filled in or not.
    // A full sheet has no such category and gives false.
    for (std::size_t c = 0; c < gm.preview_texts.size() && c < gm.main_my_texts.size(); ++c) {
        if (gm.main_my_texts[c] != nullptr && gm.main_my_texts[c]->text.empty()) {
            return gm.preview_texts[c] != nullptr && !gm.preview_texts[c]->text.empty();
        }
    }
    return false;
}

} // namespace

void Coach::awake() {
    if (instance != nullptr) {
        object().destroy();
        return;
    }
    instance = this;
}

// A duplicate that removed itself in awake also ends here, so the pointer is cleared only by the
// coach it refers to.
void Coach::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Coach::start() {
    // With no stored setting the fallback 0 leaves the coach off.
    set_on(engine().prefs().get_int(keys::coach, 0) == 1);
}

// Changes the running state only; the stored setting is not written here. is_on has to be set
// before show_marks, which reads it to decide whether the expected text is cleared.
void Coach::set_on(bool on) {
    is_on = on;
    if (on) {
        CoachTables::request();
    }
    marks_shown_ = true; // force the marks to be redrawn (or hidden)
    show_marks(nullptr);
}

// Rebuilds the analysis when the filled categories, upper sum, Yatzy flag or table address
// changes, and otherwise reuses it across frames and rolls of a turn. turn_ owns the result, so a
// pointer from an earlier call dies with the next rebuild.
const solver::TurnAnalysis* Coach::analysis(const solver::ValueTable& table) {
    const GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        return nullptr;
    }
    const solver::TurnState s = player_state(*gm);
    if (!turn_ || turn_table_ != &table || turn_->state().filled != s.filled ||
        turn_->state().upper != s.upper || turn_->state().yatzy_open != s.yatzy_open) {
        turn_ = std::make_unique<solver::TurnAnalysis>(table, s);
        turn_table_ = &table;
    }
    return turn_.get();
}

void Coach::update(float) {
    // Taken before the on/off check, so a table message reaches the log even while the coach is
    // off.
    if (const std::string m = CoachTables::take_message(); !m.empty()) {
        engine().log().line(m);
    }
    GameManager* gm = GameManager::instance;
    if (!is_on || gm == nullptr) {
        return;
    }
    const solver::ValueTable* table = CoachTables::table();
    if (table == nullptr) {
        if (expected_text != nullptr) {
            const bool failed = CoachTables::status() == CoachTables::Status::failed;
            const char* text = failed ? "Coach unavailable" : "Coach is getting ready\u2026";
            if (expected_text->text != text) {
                expected_text->text = text;
            }
            // No real expectation equals -1, so the first set_expected after the table arrives
            // replaces this status text even if the figure is the one shown before.
            shown_expected_ = -1.0;
        }
        return;
    }
    // Possible only before the first throw of the match. A coach switched on later leaves
    // saw_start false, and the review then has no starting value.
    if (!saw_start && gm->step == 0 && !player_has_thrown(*gm)) {
        saw_start = true;
        expected_at_start = table->new_game_value();
    }
    const bool deciding = gm->turn == GameManager::Turn::Player && player_has_thrown(*gm) &&
                          previews_shown(*gm) && !gm->is_player_marking();
    const std::array<int, 5> dice = player_dice(*gm);
    const solver::TurnState s = player_state(*gm);
    // The counter is compared as well because a roll can bring the same five values again: the
    // dice match, but with fewer rolls left the best hold may differ.
    if (deciding && marks_shown_ && dice == shown_dice_ && gm->count == shown_count_ &&
        s.filled == shown_filled_) {
        return;
    }
    if (!deciding) {
        // Between decisions (before a roll, while the dice settle, the opponent's turn) the
        // expected final is the turn start's, once the throw is hidden again.
        if (!player_has_thrown(*gm) || gm->turn != GameManager::Turn::Player) {
            // Under this condition advise ignores the dice and uses the table's value for the
            // sheet, so no analysis is needed. While the player's own roll settles this is
            // skipped, and the previous figure stays up.
            set_expected(advise(*gm, *table).expected);
        }
        if (marks_shown_) {
            show_marks(nullptr);
        }
        return;
    }
    const CoachAdvice a = advise(*gm, *table, analysis(*table));
    shown_dice_ = dice;
    shown_count_ = gm->count;
    shown_filled_ = s.filled;
    show_marks(&a);
}

// A null advice hides every mark. While the coach is on it leaves the expected text alone, so that
// figure stays readable between decisions.
void Coach::show_marks(const CoachAdvice* a) {
    marks_shown_ = a != nullptr;
    for (std::size_t i = 0; i < hold_marks.size(); ++i) {
        if (hold_marks[i] != nullptr) {
            hold_marks[i]->set_active(a != nullptr && i < a->hold.size() && a->hold[i]);
        }
    }
    for (std::size_t c = 0; c < worth_texts.size() && c < 13; ++c) {
        platform::Label* label = worth_texts[c];
        if (label == nullptr) {
            continue;
        }
        // Cleared first so that a category written since the last redraw keeps no old figure.
        label->text.clear();
        if (a == nullptr || !a->categories[c]) {
            continue;
        }
        // Both totals contain the score so far, which cancels out: 212.4 for the best and 203.8
        // here show a loss of 8.6.
        const double best = *a->categories[static_cast<std::size_t>(a->best_category)];
        if (static_cast<int>(c) == a->best_category) {
            label->text = "\u2605 BEST";
        } else {
            // Shown to a tenth; a loss that rounds to nothing reads as such.
            const double loss = std::max(0.0, best - *a->categories[c]);
            label->text = "\u2212" + tenths(loss);
        }
    }
    if (!is_on && expected_text != nullptr) {
        expected_text->text.clear();
        shown_expected_ = -1.0;
    } else if (a != nullptr) {
        set_expected(a->expected);
    }
}

void Coach::set_expected(double expected) {
    // update may call this every frame with the same figure; the text is rebuilt only when it
    // moves.
    if (expected_text == nullptr || std::abs(expected - shown_expected_) < 1e-9) {
        return;
    }
    shown_expected_ = expected;
    expected_text->text = "Coach: expected final " + tenths(expected);
}

void Coach::before_roll() {
    GameManager* gm = GameManager::instance;
    const solver::ValueTable* table = is_on ? CoachTables::table() : nullptr;
    // Before the first throw there are no holds to judge, and a negative counter means no roll is
    // left.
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
    // The roll about to be made still counts: a counter of 1 means two rolls left, 0 means one.
    const int rolls_left = gm->count + 1;
    const double loss =
        turn->throw_value(dice, rolls_left) - turn->hold_value(dice, held, rolls_left);
    // Added up because a turn can have two rounds of holds. If the best play is worth 61.5 and the
    // chosen hold 60.2, the turn gains 1.3; the floor at zero absorbs rounding noise.
    turns[static_cast<std::size_t>(gm->step)].holds_given_away += std::max(0.0, loss);
}

// The category must be 0 to 12, as it indexes the arrays unchecked.
void Coach::before_mark(int category) {
    GameManager* gm = GameManager::instance;
    const solver::ValueTable* table = is_on ? CoachTables::table() : nullptr;
    if (gm == nullptr || table == nullptr || gm->step < 0 ||
        gm->step >= static_cast<int>(turns.size())) {
        return;
    }
    const CoachAdvice a = advise(*gm, *table, analysis(*table));
    const auto chosen = a.categories[static_cast<std::size_t>(category)];
    // A category that is already filled has no value, so the turn's record stays as it was.
    if (!chosen || a.best_category < 0) {
        return;
    }
    TurnRecord& r = turns[static_cast<std::size_t>(gm->step)];
    r.seen = true;
    r.category = category;
    r.score = gm->writers[static_cast<std::size_t>(category)]->score;
    r.best_category = a.best_category;
    r.category_given_away =
        std::max(0.0, *a.categories[static_cast<std::size_t>(a.best_category)] - *chosen);
    // This total is the score before the mark plus what the category brings, now and later. Taken
    // after the score had been updated, it would count these points twice.
    r.expected_after = *chosen;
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
        // Holds count even when the turn was not seen at its end, for instance because the coach
        // was switched off between a roll and the mark.
        sum += r.holds_given_away + (r.seen ? r.category_given_away : 0.0);
    }
    return sum;
}

} // namespace yatzy
