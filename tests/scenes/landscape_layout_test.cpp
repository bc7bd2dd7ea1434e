// The scenes on landscape windows: the menu in two columns with every button inside the window,
// reachable and clear of the others, back where it was built on portrait; each pop-up of the menu
// whole inside the window, the records and the how-to in two columns; and in a match the opponent's
// panel, its cover and the coach's total beside the sheet, never over it.
#include "platform/core/engine.h"
#include "platform/ui/button.h"

#include "progress/app_fixture.h"
#include "scenes/ui_kit.h"

#include <map>
#include <string>
#include <vector>

namespace {

using Rect = platform::Engine::Rect;

bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

struct Shape {
    int width;
    int height;
};

// 16:9, a window a little wider than tall, and a very wide one.
constexpr Shape landscapes[] = {{1600, 900}, {1000, 900}, {2520, 1080}};

class Landscape : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        gift_given_today();
    }

    void set_window(Shape s) {
        backend_.device().set_screen(s.width, s.height);
        frames(2);
    }

    Rect rect(const platform::SceneObject& o) {
        const auto r = engine().canvas_rect(o);
        EXPECT_TRUE(r.has_value()) << o.name();
        return r.value_or(Rect{});
    }

    Rect rect(const std::string& name) { return rect(object(name)); }

    // Whether the rectangle lies inside the window (canvas units, a hair of rounding allowed).
    bool inside_window(const Rect& r) {
        const platform::Vec2 half = engine().canvas_size() * 0.5f;
        return r.min.x >= -half.x - 0.5f && r.max.x <= half.x + 0.5f && r.min.y >= -half.y - 0.5f &&
               r.max.y <= half.y + 0.5f;
    }

    // The menu's buttons a press can reach now, by registered name (or object name).
    std::map<std::string, Rect> reachable_buttons() {
        std::map<std::string, Rect> found;
        engine().for_each_object([&](platform::SceneObject& o) {
            if (o.get_component<platform::Button>() != nullptr && engine().is_reachable(o)) {
                const std::string name = engine().registry().name_of(o);
                found[name.empty() ? o.name() : name] = *engine().canvas_rect(o);
            }
        });
        return found;
    }
};

TEST_F(Landscape, TheMenuStandsInTwoColumnsWithEveryButtonInsideReachableAndApart) {
    start_menu();
    frames(2);
    const std::map<std::string, Rect> portrait = reachable_buttons();
    ASSERT_GE(portrait.size(), 13u);

    for (const Shape s : landscapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        set_window(s);
        const std::map<std::string, Rect> now = reachable_buttons();
        EXPECT_EQ(now.size(), portrait.size()) << "every button is still reachable";
        for (auto a = now.begin(); a != now.end(); ++a) {
            EXPECT_TRUE(inside_window(a->second)) << a->first;
            for (auto b = std::next(a); b != now.end(); ++b) {
                EXPECT_FALSE(overlaps(a->second, b->second)) << a->first << " and " << b->first;
            }
        }
        // The title, the level and the stake on the left; the match buttons and the coins on
        // the right; the table top behind the stake.
        EXPECT_LT(rect("Menu.bet_text").max.x, 0.0f);
        EXPECT_LT(rect("Menu.level_text").max.x, 0.0f);
        EXPECT_GT(rect("Menu.open_choosing").min.x, 0.0f);
        EXPECT_GT(rect("Menu.coins_text").min.x, 0.0f);
        EXPECT_GT(rect("Menu.open_exit").min.x, 0.0f);
        const Rect top = rect(*engine().find_object("table_top"));
        const Rect stake = rect("Menu.move_down_bet");
        EXPECT_TRUE(top.contains(stake.min) && top.contains(stake.max));
        EXPECT_TRUE(inside_window(top));
        // A click lands where the button now is.
        EXPECT_TRUE(click("Menu.move_up_bet"));
    }

    // Back on a portrait window every button is where the menu built it.
    set_window({1080, 1920});
    const std::map<std::string, Rect> back = reachable_buttons();
    ASSERT_EQ(back.size(), portrait.size());
    for (const auto& [name, r] : portrait) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(back.count(name));
        EXPECT_NEAR(back.at(name).min.x, r.min.x, 1e-3f);
        EXPECT_NEAR(back.at(name).min.y, r.min.y, 1e-3f);
        EXPECT_NEAR(back.at(name).max.x, r.max.x, 1e-3f);
        EXPECT_NEAR(back.at(name).max.y, r.max.y, 1e-3f);
    }
}

TEST_F(Landscape, TheSavedMatchsOfferTakesTheTitlesPlaceInTheLeftColumn) {
    start_menu();
    set_window(landscapes[0]);
    object("Menu.resume_offer").set_active(true);
    frames(1);
    const Rect resume = rect("Menu.resume_match");
    EXPECT_LT(resume.max.x, 0.0f);
    EXPECT_TRUE(inside_window(resume));
    EXPECT_FALSE(overlaps(resume, rect("Menu.move_up_bet")));
    EXPECT_TRUE(click("Menu.resume_match"));
}

TEST_F(Landscape, EveryMenuPopUpOpensWholeInsideTheWindow) {
    struct Case {
        const char* name;
        std::vector<const char*> presses; // what opens it
        const char* panel;                // its card or cover
        const char* control;              // a control on it that must take its click
    };

    const Case cases[] = {
        {"game type", {"Menu.open_choosing"}, "Menu.card_choose_panel", "Menu.play"},
        {"themes", {"Menu.open_themes"}, "Menu.store_panel", "Menu.close_themes"},
        {"coin store", {"Menu.open_gold_store"}, "Menu.gold_store_panel", "Menu.close_gold_store"},
        {"records", {"Stats.open"}, "Stats.stats_panel", "Stats.close"},
        {"settings", {"Settings.open"}, "", "Settings.how_to_play"},
        {"exit", {"Menu.open_exit"}, "Menu.exit_panel", "Menu.close_exit"},
    };
    for (const Shape s : {landscapes[0], landscapes[1]}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (" at " + std::to_string(s.width)));
            start_menu();
            set_window(s);
            for (const char* press : c.presses) {
                ASSERT_TRUE(click(press));
                advance(0.8);
            }
            // Each reachable control of the pop-up lies inside the window, and so does its card.
            for (const auto& [name, r] : reachable_buttons()) {
                EXPECT_TRUE(inside_window(r)) << name;
            }
            if (*c.panel != '\0') {
                platform::SceneObject& panel = object(c.panel);
                if (panel.child_count() > 1 && panel.child(1).name() == "card") {
                    EXPECT_TRUE(inside_window(rect(panel.child(1))));
                }
            }
            EXPECT_TRUE(click(c.control));
        }
    }
}

TEST_F(Landscape, TheRecordsAndTheHowToStandInTwoColumnsAndComeBackOnPortrait) {
    start_menu();
    frames(1);
    platform::SceneObject& how_to = *engine().find_object("how_to_panel");
    auto step = [&how_to](int i) -> platform::SceneObject& {
        return *yatzy::ui::child_named(how_to, "text_" + std::to_string(i));
    };
    const Rect built_step = rect(step(4));
    const Rect built_figure = rect("Stats.played_text");

    set_window(landscapes[0]);
    ASSERT_TRUE(click("Stats.open"));
    advance(0.6);
    EXPECT_LT(rect("Stats.played_text").max.x, 0.0f);    // the figures on the left
    EXPECT_LT(rect("Stats.band_texts[6]").max.x, 0.0f);  // the totals under them
    EXPECT_GT(rect("Stats.chart_top_text").min.x, 0.0f); // the chart on the right
    for (const char* name : {"Stats.played_text", "Stats.run_text", "Stats.band_texts[0]",
                             "Stats.band_texts[6]", "Stats.chart_top_text", "Stats.close"}) {
        EXPECT_TRUE(inside_window(rect(name))) << name;
    }
    EXPECT_FALSE(overlaps(rect("Stats.run_text"), rect("Stats.band_texts[6]")));
    ASSERT_TRUE(click("Stats.close"));
    advance(0.5);

    ASSERT_TRUE(click("Settings.open"));
    advance(0.8);
    ASSERT_TRUE(click("Settings.how_to_play"));
    advance(0.8);
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(inside_window(rect(step(i)))) << i;
        EXPECT_EQ(rect(step(i)).min.x > 0.0f, i >= 4) << i;
        for (int j = i + 1; j < 7; ++j) {
            EXPECT_FALSE(overlaps(rect(step(i)), rect(step(j)))) << i << " and " << j;
        }
    }
    EXPECT_TRUE(click("HowToScript.close_pause"));

    set_window({1080, 1920});
    EXPECT_NEAR(rect(step(4)).min.y, built_step.min.y, 1e-3f);
    EXPECT_NEAR(rect(step(4)).min.x, built_step.min.x, 1e-3f);
    EXPECT_NEAR(rect("Stats.played_text").min.x, built_figure.min.x, 1e-3f);
}

TEST_F(Landscape, InAMatchTheOpponentsPanelItsCoverAndTheCoachsTotalStayBesideTheSheet) {
    start_game();
    set_window(landscapes[0]);
    const Rect sheet = rect(engine().find_object("sheet")->child(0));
    const Rect coach = rect("Coach.expected_text");
    EXPECT_GT(coach.min.x, sheet.max.x);
    EXPECT_TRUE(inside_window(coach));
    // Under the header, high above the opponent's row of dice (112 units high before the
    // column's scale), not on it.
    auto op_die = [this](int i) {
        const platform::Vec3 p =
            object("GameManager.op_dice_list[" + std::to_string(i) + "]").position();
        return platform::Vec2{p.x, p.y};
    };
    EXPECT_LT(coach.max.y, rect(engine().find_object("header")->child(0)).min.y);
    for (int i = 0; i < 5; ++i) {
        EXPECT_GT(coach.min.y, op_die(i).y + 112.0f) << i;
    }

    roll_and_settle();
    mark(12);
    ASSERT_EQ(gm().turn, yatzy::GameManager::Turn::Bot);
    advance(0.6);
    // The panel slid down around the opponent's dice in the right column, on the table.
    platform::SceneObject& tray = object("Bot.bot_panel").child(0).child(0);
    const Rect panel = rect(tray);
    EXPECT_GT(panel.min.x, sheet.max.x);
    EXPECT_TRUE(inside_window(panel));
    EXPECT_TRUE(panel.contains(op_die(0)) && panel.contains(op_die(4)));
    // The cover over the player's side reaches neither over the sheet nor short of the buttons.
    const Rect cover = rect("GameManager.panel");
    EXPECT_GE(cover.min.x, sheet.max.x);
    for (const char* name : {"GameManager.roll_button", "GameManager.play_button"}) {
        EXPECT_TRUE(cover.contains(rect(name).min) && cover.contains(rect(name).max)) << name;
    }
    EXPECT_FALSE(engine().is_reachable(object("GameManager.roll_button")));
}

} // namespace
