// `state Coach`: the coach's setting, its table's state and its record of the match, for the
// driver and the tests.
#include "scenes/coach_inspect.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

#include "match/coach.h"
#include "match/coach_tables.h"

#include <nlohmann/json.hpp>

namespace yatzy {

namespace {

// Turns the running coach into a JSON snapshot under the name "Coach". The registry is given the
// function, not a coach, so a call looks up `Coach::instance` anew and reads the fields as they
// stand then. The table's state comes from CoachTables itself and is spelled out as a word.
const char* status_name(CoachTables::Status s) {
    switch (s) {
    case CoachTables::Status::idle:
        return "idle";
    case CoachTables::Status::loading:
        return "loading";
    case CoachTables::Status::ready:
        return "ready";
    case CoachTables::Status::failed:
        return "failed";
    }
    // Reached only by a value the switch doesn't list; the function must still return something.
    return "idle";
}

std::optional<nlohmann::json> inspect_coach() {
    const Coach* coach = Coach::instance;
    // With no coach the result is empty, which differs from a coach with default values.
    if (coach == nullptr) {
        return std::nullopt;
    }
    nlohmann::json f;
    f["is_on"] = coach->is_on;
    f["table"] = status_name(CoachTables::status());
    f["saw_start"] = coach->saw_start;
    f["expected_at_start"] = coach->expected_at_start;
    f["given_away"] = coach->given_away();
    // Made an array from the start, so a match without turns gives [] and not null.
    nlohmann::json turns = nlohmann::json::array();
    for (const Coach::TurnRecord& r : coach->turns) {
        turns.push_back({{"seen", r.seen},
                         {"category", r.category},
                         {"score", r.score},
                         {"best_category", r.best_category},
                         {"holds_given_away", r.holds_given_away},
                         {"category_given_away", r.category_given_away},
                         {"expected_after", r.expected_after}});
    }
    f["turns"] = turns;
    return f;
}

} // namespace

void register_coach_inspection(platform::Engine& engine) {
    engine.registry().add_controller("Coach", inspect_coach);
}

} // namespace yatzy
