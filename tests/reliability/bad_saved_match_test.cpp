// Bad values in a saved match: each key of a good save set to each extreme value, and the app
// started on it. The menu offers the match only while the values still describe one; otherwise
// it says why in one log line and removes the save. An offered match resumes with the sheets the
// store holds and plays on. Nothing crashes either way.
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/debug_log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

#include "main/headless_accounts.h"
#include "match/game_manager.h"
#include "match/match_save.h"
#include "reliability/stored_keys.h"
#include "scenes/scenes.h"
#include "support/app_data.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A rival match at the opponent's fourth turn: the player's Fours to Sixes give the upper bonus.
std::map<std::string, std::int32_t, std::less<>> good_save() {
    yatzy::MatchSave s = yatzy::MatchSave::fresh(200, true);
    s.my = {-1, -1, -1, 12, 20, 36, -1, -1, -1, -1, -1, -1, 21};
    s.op = {3, -1, -1, -1, -1, -1, -1, -1, 25, -1, 30, -1, -1};
    s.my_bonus_score = 68;
    s.op_bonus_score = 3;
    s.my_tick = true;
    s.my_score = 12 + 20 + 36 + 21 + 35;
    s.op_score = 3 + 25 + 30;
    s.step = 4;
    s.turn = 1;
    s.opened = true;
    s.look = {.my_color = 2, .my_face = 0, .op_color = 5, .op_face = 0};
    platform::PreferenceStore prefs{std::make_unique<platform::MemoryMedium>()};
    yatzy::match_save::store(prefs, s);
    return prefs.all();
}

class BadSavedMatch : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(BadSavedMatch, TheMenuOffersOnlyAMatchTheValuesDescribe) {
    const std::int32_t value = GetParam();
    for (const std::string& key : test::match_save_keys()) {
        SCOPED_TRACE(key + " = " + std::to_string(value));
        auto values = good_save();
        values[key] = value;
        platform::HeadlessOptions options;
        options.medium = std::make_unique<platform::MemoryMedium>(values);
        options.step = 1.0 / 30.0;
        platform::HeadlessBackend backend(
            yatzy::with_accounts(test::app_data().settings, std::move(options)));
        platform::Engine& engine = backend.engine();
        yatzy::register_app(engine, test::app_data());
        engine.load_scene_now("menu");
        backend.frames(2);

        platform::SceneObject* offer = engine.registry().find("Menu.resume_offer");
        ASSERT_NE(offer, nullptr);
        int told = 0;
        for (const std::string& line : engine.log().take()) {
            told += line.rfind("match save:", 0) == 0 ? 1 : 0;
        }
        if (!offer->active_in_hierarchy()) {
            EXPECT_NE(engine.prefs().get_int("match_saved", 0), 1);
            // A save removed is told once; a value that leaves no save (match_saved 0) is not.
            EXPECT_EQ(told, key == "match_saved" && value == 0 ? 0 : 1);
            continue;
        }
        EXPECT_EQ(told, 0);
        platform::SceneObject* resume = engine.registry().find("Menu.resume_match");
        ASSERT_TRUE(resume != nullptr && backend.click(*resume));
        backend.frames(2);
        ASSERT_EQ(engine.active_scene(), "game");
        const yatzy::GameManager* gm = yatzy::GameManager::instance;
        ASSERT_NE(gm, nullptr);
        for (int c = 0; c < 13; ++c) {
            const std::int32_t cell = engine.prefs().get_int(yatzy::keys::match_my(c), -1);
            EXPECT_EQ(gm->main_my_texts[static_cast<std::size_t>(c)]->text,
                      cell < 0 ? "" : std::to_string(cell));
        }
        EXPECT_EQ(gm->step, 4);
        // The opponent's turn is played again, and the player's comes.
        const double end = engine.time() + 30.0;
        while (gm->turn != yatzy::GameManager::Turn::Player && engine.time() < end) {
            backend.frame();
        }
        EXPECT_EQ(gm->turn, yatzy::GameManager::Turn::Player);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, BadSavedMatch, ::testing::ValuesIn(test::extreme_values()));

} // namespace
