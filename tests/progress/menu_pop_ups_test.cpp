// The menu's pop-ups and the back key: the key opens the exit confirmation over whatever pop-up is
// open and closes it when it is shown; closing it (by the key or by STAY) leaves the pop-up under
// it open with its share of the dimming layer, and nothing behind an open pop-up takes a click.
#include "platform/core/input.h"

#include "progress/app_fixture.h"
#include "progress/daily_reward.h"

#include <functional>
#include <string>

namespace {

class MenuPopUps : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        gift_given_today();
        start_menu();
        advance(0.5);
    }

    void back() { backend_.key(platform::Key::Back); }

    // The stake's plus button, in the middle of the menu, behind every pop-up.
    bool menu_takes_a_click() { return click("Menu.move_up_bet"); }
};

struct MenuCase {
    const char* pop_up; // registered name of the pop-up
    // What opens it: its control, or (without one in reach) its operation.
    const char* control;
    std::function<void()> operation;
    const char* close; // the control that closes it
    bool dims;         // holds the menu's dimming layer (else it covers the menu itself)
};

class EveryMenuPopUp : public MenuPopUps, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(EveryMenuPopUp, TheExitPromptOpensOverItAndLeavesItAsItWas) {
    const MenuCase& c = GetParam();
    if (c.control != nullptr) {
        ASSERT_TRUE(click(c.control));
    } else {
        c.operation();
    }
    advance(0.6);
    ASSERT_TRUE(shown(c.pop_up));
    EXPECT_EQ(shown("Menu.panel"), c.dims);
    EXPECT_FALSE(menu_takes_a_click());

    // The back key opens the confirmation over it; the key closes it again.
    back();
    advance(0.6);
    EXPECT_TRUE(shown("Menu.exit_panel"));
    EXPECT_TRUE(shown(c.pop_up));
    EXPECT_TRUE(shown("Menu.panel"));
    EXPECT_FALSE(click(c.close)); // the pop-up under the confirmation takes no click either
    EXPECT_TRUE(shown(c.pop_up));
    EXPECT_TRUE(click("Menu.close_exit")); // the confirmation is on top
    advance(0.6);
    EXPECT_FALSE(shown("Menu.exit_panel"));
    back();
    advance(0.6);
    ASSERT_TRUE(shown("Menu.exit_panel"));
    back();
    advance(0.6);
    EXPECT_FALSE(shown("Menu.exit_panel"));

    // The pop-up is still open, with its dimming, and the menu behind takes no click.
    EXPECT_TRUE(shown(c.pop_up));
    EXPECT_EQ(shown("Menu.panel"), c.dims);
    if (c.dims) {
        EXPECT_FLOAT_EQ(alpha("Menu.panel"), 0.7f);
    }
    EXPECT_FALSE(menu_takes_a_click());

    // Closed, it takes the layer with it and the menu takes clicks again.
    ASSERT_TRUE(click(c.close));
    advance(0.6);
    EXPECT_FALSE(shown(c.pop_up));
    EXPECT_FALSE(shown("Menu.panel"));
    EXPECT_TRUE(menu_takes_a_click());
}

INSTANTIATE_TEST_SUITE_P(
    Menu, EveryMenuPopUp,
    ::testing::Values(
        MenuCase{"Menu.card_choose_panel", "Menu.open_choosing", {}, "Menu.close_choosing", true},
        MenuCase{"Menu.store_panel", "Menu.open_themes", {}, "Menu.close_themes", true},
        MenuCase{
            "Menu.gold_store_panel", "Menu.open_gold_store", {}, "Menu.close_gold_store", true},
        MenuCase{"Menu.not_enough_panel", nullptr, [] { yatzy::Menu::instance->open_not_enough(); },
                 "Menu.close_not_enough", true},
        MenuCase{"Menu.no_connection_panel", nullptr,
                 [] { yatzy::Menu::instance->open_no_connection(); }, "Menu.close_no_connection",
                 true},
        // The question before a new match forfeits a saved one: the back key once brought the
        // prompt over it, and STAY then took the dimming from under it.
        MenuCase{"Menu.forfeit_panel", nullptr, [] { yatzy::Menu::instance->open_forfeit(); },
                 "Menu.close_forfeit", true},
        MenuCase{"Settings.settings_panel", "Settings.open", {}, "Settings.close", true},
        MenuCase{"Stats.stats_panel", "Stats.open", {}, "Stats.close", false},
        MenuCase{"Menu.loading_panel", nullptr, [] { yatzy::Menu::instance->open_loading(); },
                 "Menu.close_loading", false},
        MenuCase{"DailyReward.daily_bonus_object", nullptr,
                 [] { yatzy::DailyReward::instance->open_gift(); }, "DailyReward.close_gift",
                 false}),
    [](const ::testing::TestParamInfo<MenuCase>& info) {
        std::string name = info.param.pop_up;
        return name.substr(name.find('.') + 1);
    });

TEST_F(MenuPopUps, TheHowToOverTheSettingsKeepsBothThroughTheExitPrompt) {
    ASSERT_TRUE(click("Settings.open"));
    advance(0.6);
    ASSERT_TRUE(click("Settings.how_to_play"));
    back();
    advance(0.6);
    EXPECT_TRUE(shown("Menu.exit_panel"));
    ASSERT_TRUE(click("Menu.close_exit"));
    advance(0.6);
    EXPECT_TRUE(shown("HowToScript.how_to_panel"));
    EXPECT_TRUE(shown("Settings.settings_panel"));
    ASSERT_TRUE(click("HowToScript.close_pause"));
    EXPECT_TRUE(shown("Menu.panel")); // the settings still hold it
    EXPECT_FALSE(menu_takes_a_click());
    ASSERT_TRUE(click("Settings.close"));
    advance(0.6);
    EXPECT_TRUE(menu_takes_a_click());
}

TEST_F(MenuPopUps, TwoPopUpsOpenTogetherKeepTheLayerUntilTheLastCloses) {
    // The shop over the game-type pop-up (as the not-enough pop-up comes over the shop).
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.6);
    yatzy::Menu::instance->open_themes();
    advance(0.6);
    ASSERT_TRUE(click("Menu.close_themes"));
    advance(0.6);
    EXPECT_TRUE(shown("Menu.card_choose_panel"));
    EXPECT_FLOAT_EQ(alpha("Menu.panel"), 0.7f);
    EXPECT_FALSE(menu_takes_a_click());
    ASSERT_TRUE(click("Menu.close_choosing"));
    EXPECT_TRUE(menu_takes_a_click()); // free at once, while the layer fades
    advance(0.6);
    EXPECT_FALSE(shown("Menu.panel"));
}

} // namespace
