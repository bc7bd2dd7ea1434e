// The coach of the game scene: while it is on and the table is ready it marks, after each of the
// player's rolls, the dice it would hold and, beside each free category's preview, what writing
// it is worth in expected final points against the best (the best marked). It also keeps, turn by
// turn, what the player's holds and categories gave away against the best, for the end panel's
// review. One lives per game scene (a second one removes itself), reached through `instance`;
// the scene owns the objects it refers to. It never plays for the player.
#pragma once

#include "platform/core/component.h"

#include "match/coach_advice.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class FieldTable;
class Label;
class SceneObject;
} // namespace platform

namespace yatzy {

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
    };

    // --- fields (the scene wires the objects)
    static Coach* instance;
    // Its fields by name and kind (match/coach_fields.cpp): what tools read and the objects
    // registered.
    static const platform::FieldTable& fields();
    std::vector<platform::SceneObject*> hold_marks; // one above each of the player's dice
    std::vector<platform::Label*> worth_texts;      // 13, beside the previews, in category order
    platform::Label* expected_text = nullptr;       // the expected final total
    bool is_on = false;                             // the stored setting, read at start
    std::vector<TurnRecord> turns = std::vector<TurnRecord>(13);
    double expected_at_start = 0.0; // a new game's value, when the first turn was seen
    bool saw_start = false;

    void awake() override;
    void on_destroy() override;
    void start() override;
    void update(float dt) override;

    // The switch turns it on or off.
    void set_on(bool on);
    // Called by the match controller just before the player's roll (with the holds made) and
    // just before the player's mark is written.
    void before_roll();
    void before_mark(int category);

    // --- the review
    bool has_review() const;
    double given_away() const;

private:
    const solver::TurnAnalysis* analysis(const solver::ValueTable& table);
    void show_marks(const CoachAdvice* advice);
    void set_expected(double expected);

    std::unique_ptr<solver::TurnAnalysis> turn_;
    const solver::ValueTable* turn_table_ = nullptr;
    // What the marks show, so they are rebuilt only when the decision changes.
    std::array<int, 5> shown_dice_{};
    int shown_count_ = 99;
    std::uint16_t shown_filled_ = 0xffff;
    bool marks_shown_ = false;
    double shown_expected_ = -1.0;
};

} // namespace yatzy
