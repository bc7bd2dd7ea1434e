// `coach`: `expected` (the player's total so far plus the expected points to come under optimal
// play, with fair dice), `hold` (five booleans, while rolls remain; all false before the turn's
// first roll) or `category` (after the last roll), and `categories` (thirteen expected finals,
// null for filled categories and before the turn's first roll); `mode` (what the coach plays for:
// "points" or "win", its stored setting), `win_chance` (the chance to win at this decision with
// play to win from here, null while a side's dice fly to its sheet), `win_exact` (false: an
// estimate, before the last turns), `category_win_chances` (each free category written now), and
// on a throw `verdict` ("roll" or "write") with `write`, the category, when it says write. Hold,
// category and verdict follow the mode. The first `coach` waits for the table; the chances are
// worked out at once.
#include "main/driver/coach_command.h"

#include "main/driver/driver.h"
#include "match/coach.h"
#include "match/coach_advice.h"
#include "match/coach_tables.h"
#include "match/game_manager.h"

namespace yatzy {

using nlohmann::json;

namespace {

json optional_number(const std::optional<double>& v) {
    return v ? json(*v) : json(nullptr);
}

} // namespace

void add_coach_command(Driver& driver) {
    driver.add_command("coach", [](const Driver::Args& a, json& out) {
        args::expect_count(a, 0, 0, "coach");
        const GameManager* gm = GameManager::instance;
        if (gm == nullptr) {
            throw CommandError{"GameManager has no live instance (start game first)"};
        }
        Coach* coach = Coach::instance;
        if (coach == nullptr) {
            throw CommandError{"Coach has no live instance in this scene"};
        }
        CoachTables::request();
        const solver::ValueTable* table = CoachTables::wait();
        if (table == nullptr) {
            throw CommandError{"the coach's table is not available"};
        }
        const CoachAdvice advice = coach->advice(*table);
        out["expected"] = advice.expected;
        if (advice.decision == CoachAdvice::Decision::category) {
            out["category"] = advice.category;
        } else if (advice.decision != CoachAdvice::Decision::none) {
            out["hold"] = json(std::vector<bool>(advice.hold.begin(), advice.hold.end()));
        }
        json categories = json::array();
        json chances = json::array();
        for (std::size_t c = 0; c < advice.categories.size(); ++c) {
            categories.push_back(optional_number(advice.categories[c]));
            chances.push_back(optional_number(advice.category_chances[c]));
        }
        out["categories"] = categories;
        out["mode"] = advice.mode == CoachMode::win ? "win" : "points";
        out["win_chance"] = optional_number(advice.win_chance);
        out["win_exact"] = advice.win_exact;
        out["category_win_chances"] = chances;
        if (advice.decision == CoachAdvice::Decision::hold ||
            advice.decision == CoachAdvice::Decision::category) {
            out["verdict"] = advice.roll_again ? "roll" : "write";
            if (!advice.roll_again) {
                out["write"] = advice.best_category;
            }
        }
    });
}

} // namespace yatzy
