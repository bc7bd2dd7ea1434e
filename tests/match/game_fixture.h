// A headless engine with the app registered and the game scene loaded on demand, plus helpers
// to press registered controls, step virtual time and read the match's objects.
#pragma once

#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

#include "match/bot.h"
#include "match/dice.h"
#include "match/game_manager.h"
#include "match/writer.h"
#include "scenes/scenes.h"
#include "support/app_data.h"
#include "support/headless_fixture.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

class GameSceneTest : public HeadlessTest {
protected:
    void SetUp() override { yatzy::register_app(engine(), test::app_data()); }

    void start_game() { engine().load_scene_now("game"); }

    yatzy::GameManager& gm() { return running(yatzy::GameManager::instance, "GameManager"); }

    yatzy::Bot& bot() { return running(yatzy::Bot::instance, "Bot"); }

    // A controller's registered instance; none running fails the test with its name, as a name
    // missing from the registry does (below).
    template <class Controller>
    static Controller& running(Controller* instance, const char* name) {
        if (instance == nullptr) {
            throw std::runtime_error(std::string("no ") + name + " is running");
        }
        return *instance;
    }

    platform::SceneObject& object(const std::string& name) {
        platform::SceneObject* o = engine().registry().find(name);
        if (o == nullptr) {
            // Thrown, so the test stops here and GoogleTest reports it as a failure with the name.
            throw std::runtime_error("nothing registered as " + name);
        }
        return *o;
    }

    // A click at the registered object's centre, through hit testing; true when it took it.
    bool click(const std::string& name) {
        return backend_.click(object(name)) && engine().last_click_name() == name;
    }

    void advance(double seconds) { backend_.advance(seconds); }

    void frames(int n) { backend_.frames(n); }

    // Frames until the condition holds (true) or `limit` seconds have passed (false).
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

    // Sets a side's dice and the shared dice values, as the driver's set_dice does.
    void set_dice(bool player, std::array<int, 5> faces) {
        auto& list = player ? gm().dice_list : gm().op_dice_list;
        for (std::size_t i = 0; i < 5; ++i) {
            list[i]->object().set_local_euler(list[i]->get_rotation_vector(faces[i]));
        }
        player ? gm().get_dice_values() : gm().get_op_dice_values();
    }

    // The text of a label registered under `name`.
    std::string text(const std::string& name) {
        const platform::Label* label = object(name).get_component<platform::Label>();
        if (label == nullptr) {
            ADD_FAILURE() << name << " has no label";
            return {};
        }
        return label->text;
    }

    bool enabled(const std::string& name) {
        return object(name).get_component<platform::Button>()->interactable;
    }

    // A roll through the roll button, then time for the dice to settle and the previews to fill.
    void roll_and_settle() {
        EXPECT_TRUE(click("GameManager.roll_button"));
        advance(1.8);
    }

    // Writes the sheet label of a category as if it were filled (scene state is the record).
    void fill_mine(int category, const std::string& value = "0") {
        gm().main_my_texts[static_cast<std::size_t>(category)]->text = value;
    }

    void fill_theirs(int category, const std::string& value = "0") {
        gm().main_op_texts[static_cast<std::size_t>(category)]->text = value;
    }

    static std::string cell(int i) { return "GameManager.writers[" + std::to_string(i) + "]"; }

    // The player's mark of a chosen category through the cell and the play button, then the
    // flight; the turn has passed to the opponent afterwards.
    void mark(int category) {
        EXPECT_TRUE(click(cell(category)));
        EXPECT_TRUE(click("GameManager.play_button"));
        advance(1.5);
    }

    // Frames until the player's mark has landed, the opponent has played and the turn is the
    // player's again.
    bool wait_for_player_turn() {
        using Turn = yatzy::GameManager::Turn;
        return wait_for([this] { return gm().turn == Turn::Bot; }, 3.0) &&
               wait_for([this] { return gm().turn == Turn::Player; }, 30.0);
    }
};

} // namespace test

namespace test {

// The names of the design events recorded since the last take, in order.
inline std::vector<std::string> design_names(platform::RecordingAnalytics& analytics) {
    std::vector<std::string> names;
    for (const auto& e : analytics.take()) {
        if (e.kind == platform::AnalyticsEvent::Kind::Design) {
            names.push_back(e.name);
        }
    }
    return names;
}

} // namespace test
