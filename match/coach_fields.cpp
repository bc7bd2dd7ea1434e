// Coach's field table: its setting, its table's state, its record of the match, and the marks
// the scene wires.
#include "platform/core/fields.h"
#include "platform/ui/label.h"

#include "match/coach.h"
#include "match/coach_tables.h"

namespace yatzy {

namespace {

// Exposes a Coach's fields by name: scene objects and settings are registered as member pointers,
// while the table's state and the two given-away totals are worked out by lambdas instead of being
// kept as fields of their own. The turns go through a writer function that emits one record per
// element in order, unseen turns too, so a record's position in the list stays the turn's index.
void write_turns(const Coach& coach, platform::FieldWriter& w) {
    w.begin_list();
    for (const Coach::TurnRecord& r : coach.turns) {
        w.begin_record();
        w.key("seen");
        w.boolean(r.seen);
        w.key("category");
        w.integer(r.category);
        w.key("score");
        w.integer(r.score);
        w.key("best_category");
        w.integer(r.best_category);
        w.key("holds_given_away");
        w.number(r.holds_given_away);
        w.key("category_given_away");
        w.number(r.category_given_away);
        w.key("expected_after");
        w.number(r.expected_after);
        w.key("chance_seen");
        w.boolean(r.chance_seen);
        w.key("chance_exact");
        w.boolean(r.chance_exact);
        w.key("chance_given_away");
        w.number(r.chance_given_away);
        w.end_record();
    }
    w.end_list();
}

} // namespace

const platform::FieldTable& Coach::fields() {
    // Enumeration names go by position, so the list for `table` must keep the order of
    // CoachTables::Status (idle is 0, failed is 3) and `mode` that of CoachMode. Reading `table`
    // also polls the loader, so it can itself turn loading into ready.
    static const auto table =
        platform::Fields<Coach>("Coach")
            .objects("hold_marks", &Coach::hold_marks)
            .objects("worth_texts", &Coach::worth_texts)
            .object("expected_text", &Coach::expected_text)
            .object("win_text", &Coach::win_text)
            .value("is_on", &Coach::is_on)
            .enumeration("mode", &Coach::mode, {"points", "win"})
            .computed_enumeration(
                "table", {"idle", "loading", "ready", "failed"},
                [](const Coach&) { return static_cast<int>(CoachTables::status()); })
            .value("saw_start", &Coach::saw_start)
            .value("expected_at_start", &Coach::expected_at_start)
            .computed("given_away", [](const Coach& c) { return c.given_away(); })
            .computed("chance_given_away", [](const Coach& c) { return c.chance_given_away(); })
            .record("turns", true, write_turns);
    return table;
}

} // namespace yatzy
