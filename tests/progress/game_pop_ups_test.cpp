// The game scene's pop-ups opened over one another: closing one leaves the other open with its
// dimming layer and the table behind takes no click until the last is closed. And the back key,
// which the game scene does not react to, whatever is open.
#include "platform/core/input.h"
#include "platform/core/scene_object.h"

#include "match/info_pop.h"
#include "progress/app_fixture.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using State = yatzy::GameManager::State;

class GamePopUps : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        store("number_of_play", 0); // no rating prompt unless a case opens it
        start_game();
        advance(0.5);
    }

    yatzy::InfoPop& info() {
        return *engine().find_object("InfoPop")->get_component<yatzy::InfoPop>();
    }

    // The roll button, below every pop-up: whether a press there reaches it.
    bool table_takes_a_click() { return click("GameManager.roll_button"); }

    // Opens one pop-up: by its control, or by the step given.
    void open(const std::string& how) {
        if (how == "end") {
            end_match(120, 80);
        } else if (how == "info") {
            info().open();
        } else if (how == "rate") {
            yatzy::Rate::instance->open_rate();
        } else {
            ASSERT_TRUE(click(how)) << how;
        }
        advance(0.6);
    }
};

struct Pair {
    const char* name;
    const char* first;  // opened first: a control, "end" (the match ends), "info" or "rate"
    const char* second; // then this one, while the first is open
    const char* close;  // the control that closes one of them
    const char* stays;  // the other, still open, with its layer
    const char* layer;  // that pop-up's dimming layer
    const char* last;   // the control that closes it
};

class OverAnother : public GamePopUps, public ::testing::WithParamInterface<Pair> {};

TEST_P(OverAnother, ClosingOneLeavesTheOtherDimmedAndTheTableUntouchable) {
    const Pair& c = GetParam();
    open(c.first);
    open(c.second);
    EXPECT_FALSE(table_takes_a_click());

    ASSERT_TRUE(click(c.close));
    advance(0.6);
    EXPECT_TRUE(shown(c.stays));
    EXPECT_TRUE(shown(c.layer));
    EXPECT_FLOAT_EQ(alpha(c.layer), 0.7f);
    EXPECT_FALSE(table_takes_a_click());

    ASSERT_TRUE(click(c.last));
    advance(0.6);
    EXPECT_FALSE(shown(c.stays));
    EXPECT_FALSE(shown("PopUps.panel"));
    EXPECT_FALSE(shown("InfoPop.panel"));
    EXPECT_TRUE(table_takes_a_click());
}

INSTANTIATE_TEST_SUITE_P(
    Game, OverAnother,
    ::testing::Values(Pair{"HowToOverPause", "PopUps.open_pause", "HowToScript.open_pause",
                           "HowToScript.close_pause", "PopUps.pause_panel", "PopUps.panel",
                           "PopUps.close_pause"},
                      Pair{"InfoOverPause", "PopUps.open_pause", "info", "InfoPop.close",
                           "PopUps.pause_panel", "PopUps.panel", "PopUps.close_pause"},
                      Pair{"RateOverTheEnd", "end", "rate", "Rate.rate_later",
                           "PopUps.winlost_panel", "PopUps.panel", "PopUps.close_winlost_panel"},
                      // The match ends while the info pop-up is open: the end panel opens under
                      // it, and stays once the info pop-up is closed.
                      Pair{"TheEndUnderInfo", "InfoPop.open", "end", "InfoPop.close",
                           "PopUps.winlost_panel", "PopUps.panel", "PopUps.close_winlost_panel"}),
    [](const ::testing::TestParamInfo<Pair>& info) { return std::string(info.param.name); });

// What a player could see change: the scene, the match's state and turn, and each pop-up and
// layer shown or not.
struct Seen {
    std::string scene;
    State state;
    yatzy::GameManager::Turn turn;
    std::map<std::string, bool> shown;

    bool operator==(const Seen&) const = default;
};

struct Situation {
    const char* name;
    std::vector<std::string> steps; // opened in turn, as in `open`
};

class BackKeyInAMatch : public GamePopUps, public ::testing::WithParamInterface<Situation> {
protected:
    Seen seen() {
        Seen s{engine().active_scene(), gm().state, gm().turn, {}};
        for (const char* name :
             {"PopUps.pause_panel", "PopUps.winlost_panel", "PopUps.panel", "InfoPop.pop",
              "InfoPop.panel", "HowToScript.how_to_panel", "Rate.rate_panel"}) {
            s.shown[name] = shown(name);
        }
        return s;
    }
};

TEST_P(BackKeyInAMatch, ChangesNothing) {
    for (const std::string& step : GetParam().steps) {
        open(step);
    }
    const Seen before = seen();
    backend_.key(platform::Key::Back);
    advance(1.0);
    EXPECT_EQ(seen(), before);
    backend_.key(platform::Key::Back);
    backend_.key(platform::Key::Back);
    advance(1.0);
    EXPECT_EQ(seen(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Game, BackKeyInAMatch,
    ::testing::Values(Situation{"Playing", {}}, Situation{"Paused", {"PopUps.open_pause"}},
                      Situation{"HowTo", {"PopUps.open_pause", "HowToScript.open_pause"}},
                      Situation{"Info", {"InfoPop.open"}}, Situation{"TheEnd", {"end"}},
                      Situation{"RatingPrompt", {"end", "rate"}},
                      Situation{"TheEndClosed", {"end", "PopUps.close_winlost_panel"}}),
    [](const ::testing::TestParamInfo<Situation>& info) { return std::string(info.param.name); });

} // namespace
