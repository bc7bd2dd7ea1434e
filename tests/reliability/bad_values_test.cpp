// Bad stored values: every key of the store set to each extreme value (alone, each theme family
// together, and all keys at once), and then every walk through the app that exists is played: no
// crash, no assertion, and in the sanitizer build no undefined behaviour and no access out of
// bounds. The walks are a table; each screen that lands adds its own.
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/device.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_bar.h"

#include "base/setting_row.h"
#include "main/headless_accounts.h"
#include "match/game_manager.h"
#include "reliability/stored_keys.h"
#include "scenes/scenes.h"
#include "support/app_data.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One run of the app on a fresh headless engine, with the controls a player has.
class Walker {
public:
    Walker()
        : backend_(options()) {
        yatzy::register_app(engine(), test::app_data());
    }

    platform::Engine& engine() { return backend_.engine(); }

    platform::HeadlessBackend& backend() { return backend_; }

    // A click on a registered object, when it is shown: a player presses only what they see.
    bool click(const std::string& name) {
        platform::SceneObject* o = engine().registry().find(name);
        return o != nullptr && o->active_in_hierarchy() && backend_.click(*o);
    }

    std::string text(const std::string& name) {
        platform::SceneObject* o = engine().registry().find(name);
        const platform::Label* label = o != nullptr ? o->get_component<platform::Label>() : nullptr;
        return label != nullptr ? label->text : std::string();
    }

    bool shown(const std::string& name) {
        const platform::SceneObject* o = engine().registry().find(name);
        return o != nullptr && o->active_in_hierarchy();
    }

    bool enabled(const std::string& name) {
        platform::SceneObject* o = engine().registry().find(name);
        const platform::Button* b = o != nullptr ? o->get_component<platform::Button>() : nullptr;
        return b != nullptr && b->interactable;
    }

    // Where the walk got to, in order: a walk that stops early on a bad value is no failure, but
    // on a fresh store every walk must reach all of its milestones.
    void reached(const std::string& milestone) { milestones.push_back(milestone); }

    std::vector<std::string> milestones;

    // Frames until `done` holds (true) or `limit` seconds of virtual time have passed (false).
    bool wait_for(const std::function<bool()>& done, double limit) {
        const double end = engine().time() + limit;
        while (!done()) {
            if (engine().time() > end) {
                return false;
            }
            backend_.frame();
        }
        return true;
    }

private:
    // Frames of 1/30 s: the walks look at what the values do, not at the smoothness of motion,
    // and play twice as many cases in the time.
    static platform::HeadlessOptions options() {
        platform::HeadlessOptions o;
        o.step = 1.0 / 30.0;
        return yatzy::with_accounts(test::app_data().settings, std::move(o));
    }

    platform::HeadlessBackend backend_;
};

// The match in the game scene, from its start to both sheets full: the player rolls twice (in the
// first turn three times and once more for an advert) and writes the first free category each
// turn, the opponent plays its own turns. A match that a value
// stalls just ends the walk early.
void play_match(Walker& w) {
    using Turn = yatzy::GameManager::Turn;
    const auto players_turn = [&w] {
        const yatzy::GameManager* gm = yatzy::GameManager::instance;
        return gm != nullptr && gm->turn == Turn::Player && w.enabled("GameManager.roll_button");
    };
    for (int turn = 0; turn < 13; ++turn) {
        if (!w.wait_for(players_turn, 60.0)) {
            return;
        }
        for (int roll = 0; roll < 2; ++roll) {
            w.click("GameManager.roll_button");
            w.backend().advance(1.8);
        }
        if (turn == 0) {
            // A third roll, then one more for a rewarded advert.
            w.click("GameManager.roll_button");
            w.backend().advance(1.8);
            if (w.click("GameManager.extra_roll_button")) {
                w.reached("extra roll");
                w.backend().frames(2);
                w.click("GameManager.roll_button");
                w.backend().advance(1.8);
            }
        }
        for (int c = 0; c < 13; ++c) {
            const std::string index = "[" + std::to_string(c) + "]";
            if (w.text("GameManager.main_my_texts" + index).empty()) {
                w.click("GameManager.writers" + index);
                break;
            }
        }
        w.click("GameManager.play_button");
        w.backend().advance(1.6);
    }
    // The opponent's last turn, then the end panel.
    if (w.wait_for([&w] { return w.shown("PopUps.winlost_panel"); }, 60.0)) {
        w.reached("match over");
    }
    w.backend().advance(1.0);
}

void play_game_scene(Walker& w) {
    w.engine().load_scene_now("game");
    play_match(w);
    w.backend().advance(3.0);
}

// The daily gift's panel when it is open: the double asked for, then the panel closed.
void collect_gift(Walker& w) {
    if (w.shown("DailyReward.close_gift")) {
        w.click("DailyReward.double_coins_video_watch");
        w.backend().advance(0.6);
        if (w.click("DailyReward.close_gift")) {
            w.reached("gift collected");
        }
        w.backend().advance(0.6);
    }
}

// The themes shop: the first card theme for sale bought and put in use, a table colour the coins
// do not cover tried (the not-enough pop-up over the shop), the shop closed.
void shop_themes(Walker& w) {
    if (!w.click("Menu.open_themes")) {
        return;
    }
    w.backend().advance(0.6);
    if (w.click("ThemeController.cards[1].buy_card") &&
        w.click("ThemeController.cards[1].set_in_use_card")) {
        w.reached("theme bought");
    }
    platform::SceneObject* bar = w.engine().registry().find("Menu.scrollbar");
    if (auto* scroll = bar != nullptr ? bar->get_component<platform::ScrollBar>() : nullptr) {
        scroll->set_value(1.0f); // the table colours, at the end of the list
    }
    w.backend().frame();
    w.click("ThemeController.bgs[5].buy_bg");
    w.backend().advance(0.6);
    w.click("Menu.close_not_enough");
    w.backend().advance(0.6);
    w.click("ThemeController.bgs[0].set_in_use_bg");
    w.click("Menu.close_themes");
    w.backend().advance(0.6);
}

// The records screen opened and closed; the settings pop-up with every switch of the settings
// table turned over and back (what each setting does for a whole walk is the stored values'
// own case), how to play opened and closed.
void records_and_settings(Walker& w) {
    if (w.click("Stats.open")) {
        w.backend().frames(2);
        if (w.click("Stats.close")) {
            w.reached("records seen");
        }
    }
    if (!w.click("Settings.open")) {
        return;
    }
    w.backend().advance(0.6);
    for (const yatzy::SettingRow* row : yatzy::setting_rows::all) {
        for (int press = 0; press < 2; ++press) {
            w.click("Settings.switch_" + std::string(row->name));
            w.backend().frame();
        }
    }
    for (const char* control : {"Settings.how_to_play", "HowToScript.close_pause"}) {
        w.click(control);
        w.backend().frame();
    }
    if (w.click("Settings.close")) {
        w.reached("settings changed");
    }
    w.backend().advance(0.6);
}

// Through the menu: the daily gift, its controls (sound, stake, the themes shop with a purchase,
// the coin store with a coin pack bought, the info panel, a rewarded advert), a classic match to
// its end panel with the rating prompt answered yes, back to the menu (the records screen with
// that match, the settings turned over), then a rival match after
// the loading wait, paused and left, and the menu again for a while (the daily gift's countdown).
void play_through_menu(Walker& w) {
    w.backend().device().set_network(true);
    w.engine().load_scene_now("menu");
    w.backend().advance(1.0);
    collect_gift(w);
    shop_themes(w);
    for (const char* control :
         {"Menu.sound_on_off", "Menu.sound_on_off", "Menu.move_up_bet", "Menu.move_down_bet",
          "Menu.move_down_bet", "InfoPop.open", "InfoPop.close", "Menu.show_ad"}) {
        w.click(control);
        w.backend().advance(0.6);
    }
    if (w.click("Menu.open_gold_store")) {
        w.backend().advance(0.6);
        if (w.click("Purchaser.buy_1")) {
            w.reached("coin pack bought");
        }
        w.backend().frames(3);
        w.click("Menu.close_gold_store");
        w.backend().advance(0.6);
    }
    w.click("Menu.open_choosing");
    w.backend().advance(0.6);
    w.click("Menu.play");
    w.backend().advance(0.5);
    if (w.engine().active_scene() == "game") {
        w.reached("classic match");
        play_match(w);
        w.click("Rate.rate_yes");
        w.backend().advance(0.8);
        w.click("PopUps.exit");
        w.backend().advance(1.0);
        if (w.engine().active_scene() == "menu") {
            w.reached("menu again");
            records_and_settings(w);
        }
    }
    w.click("Menu.close_not_enough");
    w.click("Menu.open_choosing_multi");
    w.backend().advance(0.6);
    w.click("Menu.play");
    w.wait_for([&w] { return w.engine().active_scene() == "game"; }, 10.0);
    if (w.engine().active_scene() == "game") {
        w.reached("rival match");
        w.backend().advance(1.0);
        w.click("GameManager.roll_button");
        w.backend().advance(2.0);
        w.click("PopUps.open_pause");
        w.backend().advance(0.6);
        w.click("PopUps.pause_panel.exit");
        w.backend().advance(1.0);
        if (w.engine().active_scene() == "menu") {
            w.reached("left for the menu");
        }
    }
    w.backend().advance(3.0);
}

// A classic match stopped in its second turn and taken up again from the menu (built afresh, as
// at the next start), played on for a turn, paused and left.
void resume_saved_match(Walker& w) {
    w.engine().load_scene_now("menu");
    w.backend().advance(1.0);
    collect_gift(w);
    w.click("Menu.open_choosing");
    w.backend().advance(0.6);
    w.click("Menu.play");
    w.backend().advance(0.6);
    if (w.click("Menu.confirm_forfeit")) { // a value made a match look saved
        w.backend().advance(0.6);
    }
    if (w.engine().active_scene() != "game") {
        return;
    }
    const auto players_turn = [&w] {
        const yatzy::GameManager* gm = yatzy::GameManager::instance;
        return gm != nullptr && gm->turn == yatzy::GameManager::Turn::Player &&
               w.enabled("GameManager.roll_button");
    };
    w.click("GameManager.roll_button");
    w.backend().advance(1.8);
    w.click("GameManager.writers[12]");
    w.click("GameManager.play_button");
    if (!w.wait_for(players_turn, 60.0)) {
        return;
    }
    w.click("GameManager.roll_button"); // the turn under way when the app stops
    w.backend().advance(0.5);
    w.engine().load_scene_now("menu");
    w.backend().advance(1.0);
    collect_gift(w);
    if (!w.click("Menu.resume_match")) {
        return;
    }
    w.backend().frames(2);
    if (w.engine().active_scene() == "game" && !w.text("GameManager.main_my_texts[12]").empty()) {
        w.reached("resumed");
    }
    if (w.wait_for(players_turn, 60.0)) {
        w.click("GameManager.roll_button");
        w.backend().advance(1.8);
        w.click("GameManager.writers[0]");
        w.click("GameManager.play_button");
        w.backend().advance(1.6);
    }
    w.click("PopUps.open_pause");
    w.backend().advance(0.6);
    if (w.click("PopUps.pause_panel.exit")) {
        w.reached("left for the menu");
    }
    w.backend().advance(1.0);
}

struct Walk {
    const char* name;
    std::function<void(Walker&)> play;
    std::vector<std::string> milestones; // reached on a fresh store
};

const std::vector<Walk>& walks() {
    static const std::vector<Walk> all = {
        {"game_scene", play_game_scene, {"extra roll", "match over"}},
        {"menu",
         play_through_menu,
         {"gift collected", "theme bought", "coin pack bought", "classic match", "extra roll",
          "match over", "menu again", "records seen", "settings changed", "rival match",
          "left for the menu"}},
        {"resume", resume_saved_match, {"gift collected", "resumed", "left for the menu"}},
    };
    return all;
}

// Plays one walk with the given keys set to the value before the app starts.
void walk_with(const Walk& walk, const std::vector<std::string>& keys, std::int32_t value) {
    Walker w;
    for (const std::string& key : keys) {
        w.engine().prefs().set_int(key, value);
    }
    ASSERT_EQ(w.engine().prefs().commit(), "");
    walk.play(w);
    w.backend().frames(10); // the frames after the walk run as well
}

TEST(BadStoredValuesWalks, OnAFreshStoreEveryWalkReachesAllItsMilestones) {
    for (const Walk& walk : walks()) {
        SCOPED_TRACE(walk.name);
        Walker w;
        w.engine().random().seed(11);
        walk.play(w);
        EXPECT_EQ(w.milestones, walk.milestones);
    }
}

using Case = std::tuple<std::size_t, std::int32_t>; // walk, value

class BadStoredValues : public ::testing::TestWithParam<Case> {};

TEST_P(BadStoredValues, NoWalkFailsWhateverAKeyHolds) {
    const auto [walk_index, value] = GetParam();
    const Walk& walk = walks()[walk_index];
    std::vector<std::string> every_key;
    for (const std::vector<std::string>& keys : test::stored_key_cases()) {
        SCOPED_TRACE(keys.front() + (keys.size() > 1 ? " and its family" : "") + " = " +
                     std::to_string(value));
        walk_with(walk, keys, value);
        every_key.insert(every_key.end(), keys.begin(), keys.end());
    }
    SCOPED_TRACE("every key = " + std::to_string(value));
    walk_with(walk, every_key, value);
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    const auto [walk, value] = info.param;
    const std::string v = value < 0 ? "minus_" + std::to_string(-static_cast<std::int64_t>(value))
                                    : std::to_string(value);
    return std::string(walks()[walk].name) + "_" + v;
}

INSTANTIATE_TEST_SUITE_P(Walks, BadStoredValues,
                         ::testing::Combine(::testing::Range<std::size_t>(0, walks().size()),
                                            ::testing::ValuesIn(test::extreme_values())),
                         case_name);

} // namespace
