// `coach`: `expected` (the player's total so far plus the expected points to come under optimal
// play, with fair dice), `hold` (five booleans, while rolls remain; all false before the turn's
// first roll) or `category` (after the last roll), and `categories` (thirteen expected finals,
// null for filled categories and before the turn's first roll). The first `coach` waits for the
// table to be read.
#include "main/driver/coach_command.h"

#include "main/driver/driver.h"
#include "match/coach_advice.h"
#include "match/coach_tables.h"
#include "match/game_manager.h"

namespace yatzy {

using nlohmann::json;

void add_coach_command(Driver& driver) {
    driver.add_command("coach", [](const Driver::Args& a, json& out) {
        args::expect_count(a, 0, 0, "coach");
        const GameManager* gm = GameManager::instance;
        if (gm == nullptr) {
            throw CommandError{"GameManager has no live instance (start game first)"};
        }
        CoachTables::request();
        const solver::ValueTable* table = CoachTables::wait();
        if (table == nullptr) {
            throw CommandError{"the coach's table is not available"};
        }
        const CoachAdvice advice = advise(*gm, *table);
        out["expected"] = advice.expected;
        if (advice.decision == CoachAdvice::Decision::category) {
            out["category"] = advice.category;
        } else if (advice.decision != CoachAdvice::Decision::none) {
            out["hold"] = json(std::vector<bool>(advice.hold.begin(), advice.hold.end()));
        }
        json categories = json::array();
        for (const auto& v : advice.categories) {
            categories.push_back(v ? json(*v) : json(nullptr));
        }
        out["categories"] = categories;
    });
}

} // namespace yatzy
