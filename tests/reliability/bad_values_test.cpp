// Bad stored values: every key of the store set to each extreme value (alone, each theme family
// together, and all keys at once), and then every walk through the app that exists is played: no
// crash, no assertion, and in the sanitizer build no undefined behaviour and no access out of
// bounds. The walks are a table; each screen that lands adds its own.
#include "platform/backends/headless/headless_backend.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/scene_object.h"

#include "match/game_manager.h"
#include "reliability/stored_keys.h"
#include "scenes/scenes.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One run of the app on a fresh headless engine, with the controls a player has.
class Walker {
public:
    Walker() { yatzy::register_app(engine()); }

    platform::Engine& engine() { return backend_.engine(); }

    platform::HeadlessBackend& backend() { return backend_; }

    // A click on a registered object, when it exists and has a rectangle.
    bool click(const std::string& name) {
        platform::SceneObject* o = engine().registry().find(name);
        return o != nullptr && backend_.click(*o);
    }

    std::string text(const std::string& name) {
        platform::SceneObject* o = engine().registry().find(name);
        const platform::Label* label = o != nullptr ? o->get_component<platform::Label>() : nullptr;
        return label != nullptr ? label->text : std::string();
    }

    bool enabled(const std::string& name) {
        platform::SceneObject* o = engine().registry().find(name);
        const platform::Button* b = o != nullptr ? o->get_component<platform::Button>() : nullptr;
        return b != nullptr && b->interactable;
    }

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
    platform::HeadlessBackend backend_;
};

// The game scene from its start to both sheets full: the player rolls twice and writes the first
// free category each turn, the opponent plays its own turns. A match that a value stalls just
// ends the walk early.
void play_whole_match(Walker& w) {
    using Turn = yatzy::GameManager::Turn;
    w.engine().load_scene_now("game");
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
    w.wait_for(
        [] {
            const yatzy::GameManager* gm = yatzy::GameManager::instance;
            return gm == nullptr || gm->check_game_over();
        },
        60.0);
    w.backend().advance(5.0);
}

struct Walk {
    const char* name;
    std::function<void(Walker&)> play;
};

const std::vector<Walk>& walks() {
    static const std::vector<Walk> all = {
        {"game_whole_match", play_whole_match},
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
