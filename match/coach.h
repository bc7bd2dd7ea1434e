// The coach of the game scene: while it is on and the table is ready it gives, after each of the
// player's rolls, one verdict: roll again, with a mark above each die to hold, or write, with the
// category marked best; beside each free category's preview, what writing it now gives away
// against that verdict (in expected final points, or, playing to win in the last turns, in the
// chance to win); and above the sheet the expected final total and the chance to win. It also
// keeps, turn by turn, what the player's holds and categories gave away, for the end panel's
// review. One lives per game scene (a second one removes itself), reached through `instance`;
// the scene owns the objects it refers to. It never plays for the player.
#pragma once

#include "platform/core/component.h"

#include "match/coach_advice.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class FieldTable;
class Label;
class SceneObject;
} // namespace platform

namespace yatzy {

class CoachWin;

class Coach : public platform::Component {
public:
    // One turn of the player as the coach saw it.
    struct TurnRecord {
        bool seen = false;      // the coach was on with its table when the category was written
        int category = -1;      // what the player wrote
        int score = 0;          // its points
        int best_category = -1; // what the coach would have written with those dice
        double holds_given_away = 0.0;    // expected points lost by this turn's holds
        double category_given_away = 0.0; // and by the category
        double expected_after = 0.0;      // the expected final total once it was written
        // The chance to win that the turn's holds and category gave away, against the best play
        // to win, and whether it was known then (exactly, or estimated).
        bool chance_seen = false;
        bool chance_exact = false;
        double chance_given_away = 0.0;
    };

    // The verdict on the throw on the table: roll again, or write `category`.
    struct Verdict {
        bool roll_again = false;
        int category = -1;
    };

    // --- fields (the scene wires the objects)
    static Coach* instance;
    // Its fields by name and kind (match/coach_fields.cpp): what tools read and the objects
    // registered.
    static const platform::FieldTable& fields();
    std::vector<platform::SceneObject*> hold_marks; // one above each of the player's dice
    std::vector<platform::Label*> worth_texts;      // 13, beside the previews, in category order
    platform::Label* expected_text = nullptr;       // the expected final total
    platform::Label* win_text = nullptr;            // the verdict and the chance to win
    std::vector<std::string> category_names;        // 13, as the sheet shows them
    bool is_on = false;                             // the stored setting, read at start
    CoachMode mode = CoachMode::win;                // the stored setting, read when made
    std::vector<TurnRecord> turns = std::vector<TurnRecord>(13);
    double expected_at_start = 0.0; // a new game's value, when the first turn was seen
    bool saw_start = false;

    Coach();
    ~Coach() override;

    void awake() override;
    void on_destroy() override;
    void start() override;
    void update(float dt) override;

    // The switch turns it on or off.
    void set_on(bool on);
    // Called by the match controller just before the player's roll (with the holds made), just
    // before the player's mark is written, and when the opponent has chosen its mark.
    void before_roll();
    void before_mark(int category);
    void before_op_mark(int index, int score);

    // The verdict shown on the throw on the table, while it shows one.
    std::optional<Verdict> verdict() const;
    // The chance-to-win work of this match, made on first use (the driver asks it too).
    CoachWin& win(const solver::ValueTable& table);
    // The advice on the player's decision now, with the chance to win where it is ready.
    CoachAdvice advice(const solver::ValueTable& table);

    // --- the review
    bool has_review() const;
    double given_away() const;
    double chance_given_away() const;

private:
    const solver::TurnAnalysis* analysis(const solver::ValueTable& table);
    void show_marks(const CoachAdvice* advice);
    void set_expected(const CoachAdvice& advice);
    void set_label(platform::Label* label, const std::string& text);
    std::string category_name(int c) const;

    std::unique_ptr<solver::TurnAnalysis> turn_;
    const solver::ValueTable* turn_table_ = nullptr;
    std::unique_ptr<CoachWin> win_;
    // What the marks show, so they are rebuilt only when the decision or the chances change.
    std::array<int, 5> shown_dice_{};
    int shown_count_ = 99;
    std::uint16_t shown_filled_ = 0xffff;
    std::uint64_t shown_work_ = ~0ull;
    CoachMode shown_mode_ = CoachMode::win;
    bool marks_shown_ = false;
    std::optional<Verdict> verdict_;
};

} // namespace yatzy
