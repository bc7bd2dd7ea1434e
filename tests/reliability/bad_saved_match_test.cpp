// Bad values in a saved match: each key of a good save set to each extreme value, and the app
// started on it. The menu offers the match only while the values still describe one; otherwise
// it says why in one log line and removes the save. An offered match resumes with the sheets the
// store holds and plays on; its turn under way comes back as stored while the values describe a
// turn, and otherwise starts again from its start with one log line. Nothing crashes either way.
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/debug_log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/time/date_time.h"
#include "platform/ui/label.h"

#include "main/headless_accounts.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "match/match_save.h"
#include "reliability/stored_keys.h"
#include "scenes/scenes.h"
#include "support/app_data.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

using Values = std::map<std::string, std::int32_t, std::less<>>;
using Turn = yatzy::GameManager::Turn;

// A rival match in the player's fifth turn, two rolls made and two dice held: the player's Fours
// to Sixes give the upper bonus. On the opponent's turn instead (`opponents`), the player has
// marked once more and the opponent's turn began from a known state of the random source.
Values good_save(bool opponents) {
    yatzy::MatchSave s = yatzy::MatchSave::fresh(200, true);
    s.my = {-1, -1, -1, 12, 25, 30, -1, -1, -1, -1, -1, -1, 21};
    s.op = {3, -1, -1, -1, -1, -1, -1, -1, 25, 30, -1, -1, 17};
    s.my_bonus_score = 67;
    s.op_bonus_score = 3;
    s.my_tick = true;
    s.my_score = 12 + 25 + 30 + 21 + 35;
    s.op_score = 3 + 25 + 30 + 17;
    s.step = 4;
    s.opened = true;
    s.look = {.my_color = 2, .my_face = 0, .op_color = 5, .op_face = 0};
    s.under_way.rolls_left = 0;
    s.under_way.faces = {2, 5, 5, 1, 6};
    s.under_way.held = {false, true, true, false, false};
    if (opponents) {
        s.my[7] = 0;
        s.step = 5;
        s.turn = 1;
        s.under_way = {};
        s.under_way.random = {0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull};
    }
    EXPECT_EQ(s.problem() + s.turn_problem(), "");
    platform::PreferenceStore prefs{std::make_unique<platform::MemoryMedium>()};
    yatzy::match_save::store(prefs, s);
    return prefs.all();
}

struct Outcome {
    bool offered = false;
    int match_lines = 0; // "the saved match cannot be resumed"
    int turn_lines = 0;  // "the turn under way cannot be taken up"
};

// The app started on `values`: what the menu did, and, when it offered the match, the match
// resumed, checked against the store, and played on to the player's next roll.
Outcome start_on(const Values& values) {
    Outcome out;
    platform::HeadlessOptions options;
    options.medium = std::make_unique<platform::MemoryMedium>(values);
    options.step = 1.0 / 30.0;
    platform::HeadlessBackend backend(
        yatzy::with_accounts(test::app_data().settings, std::move(options)));
    platform::Engine& engine = backend.engine();
    yatzy::register_app(engine, test::app_data());
    // Today's gift given: its panel stays closed over the offer.
    const platform::DateTime due = backend.clock().now().add_days(1.0);
    for (const auto& [key, v] : std::initializer_list<std::pair<std::string_view, int>>{
             {yatzy::keys::gift, 1},
             {yatzy::keys::year, due.year()},
             {yatzy::keys::month, due.month()},
             {yatzy::keys::day, due.day()},
             {yatzy::keys::hour, due.hour()},
             {yatzy::keys::minute, due.minute()},
             {yatzy::keys::millisecond, due.millisecond()}}) {
        engine.prefs().set_int(key, v);
    }
    engine.load_scene_now("menu");
    backend.frames(2);

    platform::SceneObject* offer = engine.registry().find("Menu.resume_offer");
    EXPECT_NE(offer, nullptr);
    const auto count_lines = [&engine, &out] {
        for (const std::string& line : engine.log().take()) {
            out.match_lines += line.rfind("match save: the saved match", 0) == 0 ? 1 : 0;
            out.turn_lines += line.rfind("match save: the turn under way", 0) == 0 ? 1 : 0;
        }
    };
    count_lines();
    out.offered = offer != nullptr && offer->active_in_hierarchy();
    if (!out.offered) {
        EXPECT_NE(engine.prefs().get_int("match_saved", 0), 1);
        return out;
    }
    platform::SceneObject* resume = engine.registry().find("Menu.resume_match");
    EXPECT_TRUE(resume != nullptr && backend.click(*resume));
    backend.frames(3);
    count_lines();
    EXPECT_EQ(engine.active_scene(), "game");
    const yatzy::GameManager* gm = yatzy::GameManager::instance;
    if (gm == nullptr) {
        ADD_FAILURE() << "no match";
        return out;
    }
    // The sheets as the save offered them.
    for (int c = 0; c < 13; ++c) {
        const std::int32_t cell = values.at(yatzy::keys::match_my(c));
        EXPECT_EQ(gm->main_my_texts[static_cast<std::size_t>(c)]->text,
                  cell < 0 ? "" : std::to_string(cell));
    }
    EXPECT_EQ(gm->step, values.find(yatzy::keys::match_step)->second);
    const platform::PreferenceStore& prefs = engine.prefs();
    if (gm->turn == Turn::Player) {
        // The turn as the store now holds it: as saved, or from its start when it was refused.
        EXPECT_EQ(gm->count, prefs.get_int(yatzy::keys::match_rolls_left, -9));
        for (int d = 0; d < 5 && gm->count < 2; ++d) {
            const yatzy::Dice& die = *gm->dice_list[static_cast<std::size_t>(d)];
            EXPECT_EQ(die.value, prefs.get_int(yatzy::keys::match_die(d), -9)) << d;
            EXPECT_EQ(die.isLocked, prefs.get_int(yatzy::keys::match_held(d), -9) == 1) << d;
        }
        const platform::SceneObject* extra =
            engine.registry().find("GameManager.extra_roll_button");
        EXPECT_EQ(extra != nullptr && extra->active_self(), gm->count == -1);
    }
    // The opponent's turn is played, and the player's comes; its next roll goes.
    const double end = engine.time() + 30.0;
    while (gm->turn != Turn::Player && engine.time() < end) {
        backend.frame();
    }
    EXPECT_EQ(gm->turn, Turn::Player);
    if (platform::SceneObject* roll = engine.registry().find("GameManager.roll_button")) {
        backend.click(*roll);
        backend.advance(2.0);
    }
    count_lines();
    return out;
}

TEST(BadSavedMatch, TheGoodSavesAreTakenUpAsTheyStand) {
    for (const bool opponents : {false, true}) {
        SCOPED_TRACE(opponents ? "the opponent's turn" : "the player's turn");
        const Outcome o = start_on(good_save(opponents));
        EXPECT_TRUE(o.offered);
        EXPECT_EQ(o.match_lines + o.turn_lines, 0);
    }
}

class BadSavedMatchValues : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(BadSavedMatchValues, TheMenuOffersOnlyAMatchTheValuesDescribe) {
    const std::int32_t value = GetParam();
    for (const bool opponents : {false, true}) {
        for (const std::string& key : test::match_save_keys()) {
            // On the opponent's turn only its own keys are new: the rest is tried on the player's.
            if (opponents && key.rfind("match_bot_random_", 0) != 0) {
                continue;
            }
            SCOPED_TRACE(key + " = " + std::to_string(value) +
                         (opponents ? " on the opponent's turn" : ""));
            Values values = good_save(opponents);
            values[key] = value;
            const Outcome o = start_on(values);
            if (!o.offered) {
                // A save removed is told once; a value that leaves no save (match_saved 0) is not.
                EXPECT_EQ(o.match_lines, key == "match_saved" && value == 0 ? 0 : 1);
                EXPECT_EQ(o.turn_lines, 0);
                continue;
            }
            EXPECT_EQ(o.match_lines, 0);
            EXPECT_LE(o.turn_lines, 1); // a turn refused is told once, at the menu
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, BadSavedMatchValues, ::testing::ValuesIn(test::extreme_values()));

} // namespace
