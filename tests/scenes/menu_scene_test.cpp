// The menu scene and the game scene's pop-ups as built: every controller field and control is
// registered and wired (the shop's tiles and the gift panel included), each control on the menu
// takes its own click, every pop-up rests hidden as it should, both tables take the background
// in use, and the driver starts in the menu and reads the new controllers.
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_bar.h"
#include "platform/world/mesh_renderer.h"

#include "main/driver/driver.h"
#include "match/dice.h"
#include "progress/app_fixture.h"
#include "progress/daily_reward.h"
#include "scenes/content.h"
#include "scenes/table_background.h"
#include "shop/theme_controller.h"
#include "shop/theme_object.h"

#include <nlohmann/json.hpp>

namespace {

// Starts each fixture test in a freshly built menu and compares what the scene registered by name
// with the pointers its controllers hold, so a renamed, unregistered or miswired object shows up
// as a mismatch. Clicks then go through those same names, which checks that nothing else covers a
// control. Tests that need another state store it first and call start_menu or start_game again,
// because a scene reads the saved values as it starts. The driver test at the end stands outside
// the fixture and drives a whole run through text commands.
class MenuScene : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Must come before start_menu: the first frame of a menu with no gift recorded for today
        // opens the gift panel over the other controls.
        gift_given_today(); // the gift panel stays closed unless a test opens it
        start_menu();
    }

    template <class T>
    T* component(const std::string& name) {
        return object(name).get_component<T>();
    }
};

TEST_F(MenuScene, EveryFieldIsRegisteredAndWired) {
    yatzy::Menu& m = menu();
    EXPECT_EQ(m.panel, component<platform::Image>("Menu.panel"));
    EXPECT_EQ(m.card_choose_panel, &object("Menu.card_choose_panel"));
    EXPECT_EQ(m.not_enough_panel, &object("Menu.not_enough_panel"));
    EXPECT_EQ(m.store_panel, &object("Menu.store_panel"));
    EXPECT_EQ(m.loading_panel, &object("Menu.loading_panel"));
    EXPECT_EQ(m.no_connection_panel, &object("Menu.no_connection_panel"));
    EXPECT_EQ(m.bar_content, component<platform::Image>("Menu.bar_content"));
    // The bar's fill has to run horizontally, so this checks how the image is set up as well as
    // which image the field points at.
    EXPECT_EQ(m.bar_content->fill_method, platform::Image::FillMethod::Horizontal);
    EXPECT_EQ(m.level_text, component<platform::Label>("Menu.level_text"));
    EXPECT_EQ(m.exp_text, component<platform::Label>("Menu.exp_text"));
    EXPECT_EQ(m.bet_text, component<platform::Label>("Menu.bet_text"));
    EXPECT_EQ(m.coins_text, component<platform::Label>("Menu.coins_text"));
    EXPECT_EQ(m.scrollbar, component<platform::ScrollBar>("Menu.scrollbar"));
    EXPECT_EQ(m.dice_0, component<yatzy::Dice>("Menu.dice_0"));
    EXPECT_EQ(m.dice_1, component<yatzy::Dice>("Menu.dice_1"));
    EXPECT_EQ(m.sound_icon, component<platform::Image>("Menu.sound_icon"));
    EXPECT_EQ(m.exit_panel, &object("Menu.exit_panel"));
    EXPECT_EQ(m.coin_go, &object("Menu.coin_go"));
    EXPECT_EQ(m.gold_store_panel, &object("Menu.gold_store_panel"));
    // The bet's limits are plain values set on the controller. The driver test below sees a new
    // player's bet at 100, the lower limit.
    EXPECT_EQ(m.max_bet, 1000);
    EXPECT_EQ(m.min_bet, 100);
}

TEST_F(MenuScene, EachControlOnTheMenuTakesItsOwnClick) {
    for (const char* name :
         {"Menu.move_up_bet", "Menu.move_down_bet", "Menu.open_choosing",
          "Menu.open_choosing_multi", "Menu.show_ad", "Menu.open_gold_store", "Menu.sound_on_off",
          "PlayGamesServices.ShowLeaderboardsUI", "Menu.open_themes", "Menu.open_exit"}) {
        SCOPED_TRACE(name);
        // A fresh menu for each control: several of these clicks open a pop-up, which would
        // otherwise lie over the next control in the list.
        start_menu();
        EXPECT_TRUE(click(name));
    }
}

TEST_F(MenuScene, EachControlOnAPopUpTakesItsOwnClickOnceItIsOpen) {
    // The control on the menu that opens a pop-up, and the controls to click inside it. They are
    // clicked in order without reopening, so the one that closes the pop-up has to stand last.
    struct Case {
        const char* open;
        std::vector<const char*> controls;
    };

    for (const Case& c : {Case{"Menu.open_choosing", {"Menu.close_choosing"}},
                          Case{"Menu.open_themes",
                               {"ThemeController.cards[0].set_in_use_card",
                                "ThemeController.cards[1].buy_card", "Menu.close_themes"}},
                          Case{"Menu.open_gold_store", {"Menu.close_gold_store"}},
                          Case{"Menu.open_exit", {"Menu.close_exit"}}}) {
        SCOPED_TRACE(c.open);
        start_menu();
        ASSERT_TRUE(click(c.open));
        // These pop-ups rest at scale zero, so they need time to grow before a click can land on
        // their controls.
        advance(0.5);
        for (const char* control : c.controls) {
            EXPECT_TRUE(click(control)) << control;
        }
    }
    start_menu();
    // Opened through the controller's method, as no click on a menu control leads here in this
    // test. It grows from scale zero like the others, hence the wait before its close button is
    // tried.
    menu().open_not_enough();
    advance(0.5);
    EXPECT_TRUE(click("Menu.close_not_enough"));
    // No wait here: this panel rests at full size and is only switched on, so its close button can
    // be clicked at once.
    menu().open_no_connection();
    EXPECT_TRUE(click("Menu.close_no_connection"));
    // Goes straight on in the same menu, so the click lands only if the panels closed above no
    // longer cover this control.
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.5);
    EXPECT_TRUE(click("Menu.play"));
}

TEST_F(MenuScene, TheGiftPanelsControlsTakeTheirOwnClicksOnceAGiftIsGiven) {
    // Wipes what SetUp stored, including the record of today's gift, so the menu started next has
    // a gift to give.
    engine().prefs().clear();
    start_menu();
    // The gift is given on the first frame, not while the scene is built. One frame is enough to
    // click the panel, since it rests at full size.
    frames(1);
    EXPECT_TRUE(click("DailyReward.double_coins_video_watch"));
    EXPECT_TRUE(click("DailyReward.close_gift"));
}

TEST_F(MenuScene, TheShopsTilesAreRegisteredAndWired) {
    const yatzy::ThemeController& shop = *yatzy::ThemeController::instance;
    EXPECT_EQ(&shop.object(), &object("ThemeController"));
    // The shop outlives the menu scene. The driver test relies on this when it reads the shop's
    // state during a match.
    EXPECT_TRUE(shop.object().kept_across_scenes());
    // The same checks run for the card tiles and then the background tiles; only the lists and the
    // names differ.
    for (const bool card : {true, false}) {
        const auto& tiles = card ? shop.cards : shop.bgs;
        const auto& themes = card ? content().card_themes : content().bg_themes;
        // Stops the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(tiles.size(), themes.size());
        EXPECT_EQ(card ? shop.cards_prices.size() : shop.bgs_prices.size(), themes.size());
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const std::string at =
                std::string(card ? "ThemeController.cards[" : "ThemeController.bgs[") +
                std::to_string(i) + "]";
            SCOPED_TRACE(at);
            const yatzy::ThemeObject* t = tiles[i];
            EXPECT_EQ(t, component<yatzy::ThemeObject>(at));
            EXPECT_EQ(t->sell_go, &object(at + ".sell_go"));
            EXPECT_EQ(t->use_go, &object(at + ".use_go"));
            // The same object answers to two names: the field's name and the name of the action
            // its button runs. For the first card tile these are ThemeController.cards[0].use_go
            // and ThemeController.cards[0].set_in_use_card.
            EXPECT_EQ(t->use_go, &object(at + (card ? ".set_in_use_card" : ".set_in_use_bg")));
            EXPECT_EQ(t->use_text, component<platform::Label>(at + ".use_text"));
            EXPECT_EQ(t->price_text, component<platform::Label>(at + ".price_text"));
            EXPECT_EQ(t->color_img, component<platform::Image>(at + ".color_img"));
            EXPECT_EQ(t->color_img->color, themes[i].color);
            EXPECT_NE(component<platform::Button>(at + (card ? ".buy_card" : ".buy_bg")), nullptr);
            EXPECT_NE(t->use_go->get_component<platform::Button>(), nullptr);
            EXPECT_EQ((card ? shop.cards_prices : shop.bgs_prices)[i], themes[i].price);
        }
    }
    // Card tiles show a die in their theme: white face up to theme 9, dark from 10.
    for (const std::size_t i : {0u, 9u, 10u, 20u}) {
        // Indexes 9 and 10 stand on either side of the change of texture, so a limit off by one
        // fails here. Index 20 needs at least 21 card themes in the content.
        const auto* die = object("ThemeController.cards[" + std::to_string(i) + "]")
                              .get_component_in_children<platform::MeshRenderer>();
        ASSERT_NE(die, nullptr);
        EXPECT_EQ(die->material->texture, i < 10 ? "die_white" : "die_dark");
        EXPECT_EQ(die->material->color, content().card_themes[i].color);
    }
}

TEST_F(MenuScene, TheGiftPanelIsRegisteredWiredAndRestsHiddenAtFullSize) {
    const yatzy::DailyReward& r = *yatzy::DailyReward::instance;
    EXPECT_EQ(r.daily_bonus_object, &object("DailyReward.daily_bonus_object"));
    EXPECT_FALSE(r.daily_bonus_object->active_self());
    EXPECT_EQ(scale("DailyReward.daily_bonus_object"), 1.0f);
    // The sizes are asserted before the loop because it reads all five lists with the same index,
    // 0 to 6.
    ASSERT_EQ(r.gift_values.size(), 7u);
    ASSERT_EQ(r.gift_panels.size(), 7u);
    ASSERT_EQ(r.today_gift_text.size(), 7u);
    ASSERT_EQ(r.today_gift_img.size(), 7u);
    ASSERT_EQ(r.today_gift_big_img.size(), 7u);
    for (std::size_t k = 0; k < 7; ++k) {
        const std::string i = "[" + std::to_string(k) + "]";
        EXPECT_EQ(r.gift_values[k].value, content().daily_gifts[k].value);
        EXPECT_EQ(r.gift_values[k].type, content().daily_gifts[k].type);
        EXPECT_EQ(r.gift_panels[k], &object("DailyReward.gift_panels" + i));
        // Reads the day panel's own flag, which stays on even while daily_bonus_object is switched
        // off.
        EXPECT_TRUE(r.gift_panels[k]->active_self());
        EXPECT_EQ(r.today_gift_text[k],
                  component<platform::Label>("DailyReward.today_gift_text" + i));
        EXPECT_EQ(r.today_gift_img[k],
                  component<platform::Image>("DailyReward.today_gift_img" + i));
        EXPECT_EQ(r.today_gift_big_img[k],
                  component<platform::Image>("DailyReward.today_gift_big_img" + i));
    }
    EXPECT_EQ(r.remaining_time_text, component<platform::Label>("DailyReward.remaining_time_text"));
    EXPECT_EQ(r.coin_sprite, "coin");
    EXPECT_EQ(r.diamond_sprite, "diamond");
    EXPECT_NE(component<platform::Button>("DailyReward.double_coins_video_watch"), nullptr);
    EXPECT_NE(component<platform::Button>("DailyReward.close_gift"), nullptr);
}

TEST_F(MenuScene, BothScenesTablesTakeTheBackgroundInUse) {
    // SetUp has already built a menu with the earlier background, so the new choice is stored
    // first and the menu started again to pick it up.
    store("BgTheme", 4);
    start_menu();
    const platform::Color c = content().bg_themes[4].color;
    EXPECT_EQ(component<platform::Image>("table")->color, c);
    const auto* band =
        engine().find_object("top_bar")->get_component_in_children<platform::Image>();
    // The band is the table's colour with its channels multiplied by a shade, so it is compared
    // within a small tolerance, while the table takes the colour unchanged and is compared
    // exactly.
    EXPECT_NEAR(band->color.r, c.r * yatzy::band_shade, 1e-6f);
    EXPECT_NEAR(band->color.g, c.g * yatzy::band_shade, 1e-6f);
    // The records screen stands in the felt's night.
    const auto* records = component<platform::Image>("Stats.stats_panel");
    EXPECT_NEAR(records->color.r, c.r * yatzy::night_shade, 1e-6f);
    EXPECT_NEAR(records->color.b, c.b * yatzy::night_shade, 1e-6f);
    // Nothing is stored again: the game scene has to find the same choice by itself.
    start_game();
    EXPECT_EQ(component<platform::Image>("table")->color, c);
    const auto* header =
        object("GameManager.whose_score").parent()->get_component_in_children<platform::Image>();
    EXPECT_NEAR(header->color.b, c.b * yatzy::band_shade, 1e-6f);
}

// A pop-up that opens by growing must rest at scale zero, and one that is just switched on must
// rest at scale one, or it would stay invisible when shown.
TEST_F(MenuScene, PopUpsRestHiddenAtScaleZeroAndTheInstantOnesAtFullSize) {
    for (const char* name : {"Menu.card_choose_panel", "Menu.not_enough_panel", "Menu.store_panel",
                             "Menu.exit_panel", "Menu.gold_store_panel"}) {
        EXPECT_FALSE(object(name).active_self()) << name;
        EXPECT_EQ(scale(name), 0.0f) << name;
    }
    for (const char* name : {"Menu.no_connection_panel", "Menu.loading_panel"}) {
        EXPECT_FALSE(object(name).active_self()) << name;
        EXPECT_EQ(scale(name), 1.0f) << name;
    }
    EXPECT_FALSE(object("Menu.panel").active_self());
    EXPECT_EQ(alpha("Menu.panel"), 0.0f);
    // The backdrop rests switched off, fully transparent and not a target for clicks, so it cannot
    // take them from the menu's controls.
    EXPECT_FALSE(component<platform::Image>("Menu.panel")->raycast_target);
}

TEST_F(MenuScene, TheGameScenesPopUpsAreRegisteredWiredAndRestHidden) {
    start_game();
    yatzy::PopUps& p = *yatzy::PopUps::instance;
    EXPECT_EQ(p.panel, component<platform::Image>("PopUps.panel"));
    EXPECT_EQ(p.winlost_panel, &object("PopUps.winlost_panel"));
    EXPECT_EQ(p.pause_panel, &object("PopUps.pause_panel"));
    EXPECT_EQ(p.my_score_text, component<platform::Label>("PopUps.my_score_text"));
    EXPECT_EQ(p.op_score_text, component<platform::Label>("PopUps.op_score_text"));
    EXPECT_EQ(p.you_win_text, &object("PopUps.you_win_text"));
    EXPECT_EQ(p.you_lost_text, &object("PopUps.you_lost_text"));
    EXPECT_EQ(p.reward_coin_text, component<platform::Label>("PopUps.reward_coin_text"));
    EXPECT_EQ(p.reward_exp_text, component<platform::Label>("PopUps.reward_exp_text"));
    EXPECT_EQ(p.fireworks, &object("FireworksParticleSoundSystem"));
    // One fireworks object is registered under two names, its own and the controller's field, and
    // both must lead to it.
    EXPECT_EQ(p.fireworks, &object("PopUps.fireworks"));
    EXPECT_EQ(yatzy::Rate::instance->rate_panel, &object("Rate.rate_panel"));
    for (const char* name :
         {"PopUps.winlost_panel", "PopUps.pause_panel", "Rate.rate_panel", "InfoPop.pop"}) {
        EXPECT_FALSE(object(name).active_self()) << name;
        EXPECT_EQ(scale(name), 0.0f) << name;
    }
    EXPECT_FALSE(object("PopUps.you_win_text").active_self());
    EXPECT_FALSE(object("PopUps.you_lost_text").active_self());
    EXPECT_FALSE(object("HowToScript.how_to_panel").active_self());
    for (const char* name : {"PopUps.panel", "InfoPop.panel"}) {
        EXPECT_FALSE(object(name).active_self()) << name;
        EXPECT_EQ(alpha(name), 0.0f) << name;
    }
    for (const char* name :
         {"PopUps.open_pause", "InfoPop.open", "PopUps.close_pause", "PopUps.pause_panel.exit",
          "PopUps.pause_panel.new_game", "PopUps.exit", "PopUps.new_game",
          "PopUps.close_winlost_panel", "Rate.rate_yes", "Rate.rate_later", "Rate.rate_never",
          "InfoPop.close", "HowToScript.open_pause", "HowToScript.close_pause"}) {
        // The buttons are looked up while their pop-ups are hidden, so this shows only that they
        // exist. Whether a click reaches them is tried below for the two corner buttons.
        EXPECT_NE(object(name).get_component<platform::Button>(), nullptr) << name;
    }
    // The two corner buttons sit clear of the table's other controls.
    EXPECT_TRUE(click("PopUps.open_pause"));
    // Starts the match again because the pause pop-up just opened would lie over the info button.
    start_game();
    EXPECT_TRUE(click("InfoPop.open"));
}

TEST(MenuDriver, StartsInTheMenuAndReadsItsControllers) {
    yatzy::Driver driver;
    // Sends one command line and parses the JSON reply. For a click, the reply's "hit" names the
    // control that took it, so comparing it with the name asked for shows that nothing lay on top.
    auto ask = [&](const std::string& line) { return nlohmann::json::parse(driver.handle(line)); };
    EXPECT_EQ(ask("start")["scene"], "menu");
    const auto menu = ask("state Menu");
    EXPECT_EQ(menu["fields"]["coins"], 1000);
    EXPECT_EQ(menu["fields"]["bet"], 100);
    EXPECT_EQ(menu["fields"]["level"], 1);
    EXPECT_FALSE(ask("state PopUps")["ok"].get<bool>()); // no match yet
    // The first frame gives the first daily gift; its panel covers the menu until collected.
    ask("frames 1");
    EXPECT_EQ(ask("get DailyReward.daily_bonus_object")["active"], true);
    EXPECT_EQ(ask("state DailyReward")["fields"]["gift_values"].size(), 7u);
    EXPECT_EQ(ask("click DailyReward.close_gift")["hit"], "DailyReward.close_gift");
    const auto shop = ask("state ThemeController")["fields"];
    EXPECT_EQ(shop["cards"][0], "InUse");
    EXPECT_EQ(shop["cards"][1], "ForSale");
    EXPECT_EQ(shop["bgs"][0], "InUse");
    EXPECT_EQ(ask("net off")["ok"], true);
    EXPECT_EQ(ask("click Menu.open_choosing_multi")["hit"], "Menu.open_choosing_multi");
    ask("advance 0.5");
    EXPECT_EQ(ask("click Menu.play")["hit"], "Menu.play");
    // Read straight after the click with no time advanced, since this panel opens at once.
    EXPECT_EQ(ask("get Menu.no_connection_panel")["active"], true);
    EXPECT_EQ(ask("click Menu.close_no_connection")["hit"], "Menu.close_no_connection");
    EXPECT_EQ(ask("net on")["ok"], true);
    // The choosing pop-up is still open beneath the closed message, so play can be clicked again
    // without reopening it.
    EXPECT_EQ(ask("click Menu.play")["hit"], "Menu.play");
    // Leaves time for the loading and the change of scene before asking which scene is running.
    ask("advance 10");
    EXPECT_EQ(ask("scene")["scene"], "game");
    EXPECT_EQ(ask("state PopUps")["ok"], true);
    EXPECT_EQ(ask("state Rate")["ok"], true);
    // The shop's controller lives on into the match with its colours; its tiles went with the
    // menu, so only the value lists are read.
    const auto kept = ask("state ThemeController")["fields"];
    EXPECT_FALSE(kept.contains("cards"));
    EXPECT_EQ(kept["cards_colors"].size(), kept["cards_prices"].size());
    // The exit pop-up's quit button ends the run like `quit`.
    EXPECT_EQ(ask("click PopUps.open_pause")["hit"], "PopUps.open_pause");
    ask("advance 0.5");
    EXPECT_EQ(ask("click PopUps.pause_panel.exit")["hit"], "PopUps.pause_panel.exit");
    // Clicked with no time advanced in between, so leaving the match has to bring the menu back,
    // uncovered, by the time the exit click has been answered.
    EXPECT_EQ(ask("click Menu.open_exit")["hit"], "Menu.open_exit");
    ask("advance 0.5");
    EXPECT_EQ(ask("click Menu.quit")["hit"], "Menu.quit");
    EXPECT_TRUE(driver.finished());
}

} // namespace
