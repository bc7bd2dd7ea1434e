// The menu: what a fresh install and stored values show, the top-up of a poor player, the stake
// and its bounds, starting a match of either type (with and without network, cancelled), the
// pop-ups and the back key, the sound switch, and stored values at the 32-bit bounds.
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_bar.h"
#include "platform/world/audio_source.h"

#include "presentation/sounds.h"
#include "progress/app_fixture.h"

#include <gmock/gmock.h>
#include <set>

namespace {

using platform::AnalyticsEvent;
using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// The menu of a player who has had today's daily gift (its panel would cover the menu); the
// fresh-install tests clear the store first.
class MenuTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        gift_given_today();
    }
};

TEST_F(MenuTest, AFreshInstallShowsItsDefaultsThenPaysTheFirstGift) {
    engine().prefs().clear();
    start_menu();
    // The start sequence writes nothing and shows the defaults; only the reminders, created with
    // the menu, count the session.
    EXPECT_EQ(text("Menu.coins_text"), "1000");
    EXPECT_EQ(text("Menu.bet_text"), "100");
    EXPECT_EQ(text("Menu.level_text"), "1");
    EXPECT_EQ(text("Menu.exp_text"), "0/100");
    EXPECT_THAT(engine().prefs().all(),
                UnorderedElementsAre(Pair("SessionCount", 1), Pair("longtime_notif", 0)));
    // The first frame pays gift 0, a coin gift, and the label follows.
    frames(1);
    const std::int32_t first_gift = content().daily_gifts[0].value;
    EXPECT_EQ(stored("coins"), 1000 + first_gift);
    EXPECT_EQ(text("Menu.coins_text"), std::to_string(1000 + first_gift));
    advance(1.5);
    EXPECT_EQ(object("Menu.bar_content").get_component<platform::Image>()->fill_amount, 0.0f);
    const auto sent = events();
    EXPECT_TRUE(of_kind(sent, AnalyticsEvent::Kind::Resource).empty()); // no "Poverty"
    EXPECT_EQ(backend_.analytics().initialize_calls(), 1);
    EXPECT_EQ(engine().device().target_frame_rate(), 60);
}

TEST_F(MenuTest, AFreshInstallsFirstStakeIsTakenFromTheBalanceTheFirstGiftStored) {
    // Shown 1000, then 1000 plus the first gift, which is what the stake is taken from.
    engine().prefs().clear();
    start_menu();
    frames(1);
    ASSERT_TRUE(click("DailyReward.close_gift"));
    events();
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.5);
    ASSERT_TRUE(click("Menu.play"));
    frames(1);
    EXPECT_EQ(engine().active_scene(), "game");
    const std::int32_t left = 900 + content().daily_gifts[0].value;
    EXPECT_EQ(stored("coins"), left);
    const auto sent = events();
    EXPECT_THAT(designs(sent),
                ElementsAre("GameTypeChoosing:Singleplayer", "NewGame:InMenu:UserLevel_1",
                            "GameType:Singleplayer", "Theme:Set:0"));
    const auto resources = of_kind(sent, AnalyticsEvent::Kind::Resource);
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].flow, platform::ResourceFlow::Sink);
    EXPECT_EQ(resources[0].currency, "Gold");
    EXPECT_EQ(resources[0].amount, 100.0f);
    EXPECT_EQ(resources[0].item_type, "Betting");
    EXPECT_EQ(resources[0].item_id, "NewGame");
    // The match counts itself and reports the coins left after the stake.
    const auto progress = of_kind(sent, AnalyticsEvent::Kind::Progression);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].names[1], "Coins" + std::to_string(left));
}

struct Poverty {
    std::int32_t coins;
    std::int32_t level;
    std::optional<std::int32_t> written; // none: "coins" is left unwritten
    float grant;                         // 0: no event
};

class PovertyTopUp : public MenuTest, public ::testing::WithParamInterface<Poverty> {};

TEST_P(PovertyTopUp, OnlyBelowTwoHundredAndByFiveHundredPerLevel) {
    const Poverty p = GetParam();
    store("coins", p.coins);
    store("user_level", p.level);
    engine().prefs().commit();
    start_menu();
    EXPECT_EQ(stored("coins"), p.written.value_or(p.coins));
    EXPECT_EQ(text("Menu.coins_text"), std::to_string(p.written.value_or(p.coins)));
    const auto resources = of_kind(events(), AnalyticsEvent::Kind::Resource);
    if (p.grant == 0.0f) {
        EXPECT_TRUE(resources.empty());
        return;
    }
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].flow, platform::ResourceFlow::Source);
    EXPECT_EQ(resources[0].amount, p.grant);
    EXPECT_EQ(resources[0].item_type, "Poverty");
    EXPECT_EQ(resources[0].item_id, "NewStart");
}

INSTANTIATE_TEST_SUITE_P(Balances, PovertyTopUp,
                         ::testing::Values(Poverty{199, 2, 1199, 1000.0f},
                                           Poverty{199, 3, 1699, 1500.0f},
                                           Poverty{150, 3, 1650, 1500.0f},
                                           Poverty{200, 3, std::nullopt, 0.0f},
                                           // The grant and the sum stop at the 32-bit bounds.
                                           Poverty{INT32_MIN, INT32_MAX, -1, 2147483647.0f},
                                           Poverty{199, INT32_MAX, INT32_MAX, 2147483647.0f}));

TEST_F(MenuTest, TheStakeMovesInHundredsBetweenItsBounds) {
    start_menu();
    EXPECT_TRUE(click("Menu.move_down_bet"));
    EXPECT_EQ(text("Menu.bet_text"), "100");
    EXPECT_EQ(stored("bet"), std::nullopt); // a refused step writes nothing
    for (int expected = 200; expected <= 1000; expected += 100) {
        EXPECT_TRUE(click("Menu.move_up_bet"));
        EXPECT_EQ(text("Menu.bet_text"), std::to_string(expected));
        EXPECT_EQ(stored("bet"), expected);
    }
    EXPECT_TRUE(click("Menu.move_up_bet"));
    EXPECT_EQ(menu().bet, 1000);
    EXPECT_TRUE(click("Menu.move_down_bet"));
    EXPECT_EQ(stored("bet"), 900);
    EXPECT_EQ(menu().bet, 900);
}

TEST_F(MenuTest, ABalanceEqualToTheStakeStartsAndOneCoinLessDoesNot) {
    store("coins", 300);
    store("bet", 300);
    start_menu();
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.5);
    ASSERT_TRUE(click("Menu.play"));
    frames(1);
    EXPECT_EQ(engine().active_scene(), "game");
    EXPECT_EQ(stored("coins"), 0);

    store("coins", 299);
    store("match_saved", 0); // the match started above is not the subject: none is saved
    start_menu();
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.5);
    const auto before = engine().prefs().all();
    ASSERT_TRUE(click("Menu.play"));
    advance(0.5);
    EXPECT_EQ(engine().active_scene(), "menu");
    EXPECT_EQ(engine().prefs().all(), before);
    EXPECT_TRUE(shown("Menu.not_enough_panel"));
    EXPECT_FLOAT_EQ(scale("Menu.not_enough_panel"), 1.0f);
    EXPECT_TRUE(click("Menu.close_not_enough"));
    advance(0.5);
    EXPECT_FALSE(shown("Menu.not_enough_panel"));
}

TEST_F(MenuTest, TheMultiplayerTypeWithoutNetworkOnlyTellsSo) {
    backend_.device().set_network(false);
    start_menu();
    ASSERT_TRUE(click("Menu.open_choosing_multi"));
    EXPECT_EQ(stored("isMulti"), 1);
    advance(0.5);
    events();
    const auto before = engine().prefs().all();
    ASSERT_TRUE(click("Menu.play"));
    // At once, at full size, over the dimming layer.
    EXPECT_TRUE(shown("Menu.no_connection_panel"));
    EXPECT_FLOAT_EQ(scale("Menu.no_connection_panel"), 1.0f);
    EXPECT_TRUE(shown("Menu.panel"));
    EXPECT_FALSE(shown("Menu.loading_panel"));
    advance(10.0);
    EXPECT_EQ(engine().active_scene(), "menu");
    EXPECT_EQ(engine().prefs().all(), before);
    EXPECT_TRUE(events().empty());
    ASSERT_TRUE(click("Menu.close_no_connection"));
    EXPECT_FALSE(shown("Menu.no_connection_panel"));
}

TEST_F(MenuTest, TheMultiplayerTypeWaitsWholeSecondsFromFourToNineThenTakesTheStake) {
    std::set<int> waits;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        store("coins", 1000);
        store("match_saved", 0); // the match of the seed before is not the subject
        start_menu();
        engine().random().seed(seed);
        ASSERT_TRUE(click("Menu.open_choosing_multi"));
        advance(0.5);
        ASSERT_TRUE(click("Menu.play"));
        const double pressed = engine().time();
        ASSERT_TRUE(shown("Menu.loading_panel"));
        const platform::Vec3 turned = object("Menu.dice_0").local_euler();
        advance(1.0);
        EXPECT_NE(object("Menu.dice_0").local_euler(), turned); // the dice tumble
        ASSERT_TRUE(wait_for([this] { return engine().active_scene() == "game"; }, 12.0));
        // Until the frame that loads the game scene, the stake is still there.
        const double waited = engine().time() - pressed;
        const int whole = static_cast<int>(waited + 0.5);
        EXPECT_NEAR(waited, whole, 2.0 / 60.0);
        EXPECT_GE(whole, 4);
        EXPECT_LE(whole, 9);
        waits.insert(whole);
        EXPECT_EQ(stored("coins"), 900);
    }
    EXPECT_EQ(waits.size(), 6u); // every wait from 4 to 9 occurs
}

TEST_F(MenuTest, TheStakeIsTakenOnlyWhenTheWaitEnds) {
    store("coins", 1000);
    start_menu();
    ASSERT_TRUE(click("Menu.open_choosing_multi"));
    advance(0.5);
    ASSERT_TRUE(click("Menu.play"));
    advance(3.9);
    EXPECT_EQ(stored("coins"), 1000);
    EXPECT_EQ(engine().active_scene(), "menu");
    EXPECT_TRUE(menu().is_waiting());
}

TEST_F(MenuTest, CancellingTheWaitStartsNothingAndTakesNothing) {
    store("coins", 1000);
    start_menu();
    ASSERT_TRUE(click("Menu.open_choosing_multi"));
    advance(0.5);
    ASSERT_TRUE(click("Menu.play"));
    advance(2.0);
    events();
    ASSERT_TRUE(click("Menu.close_loading"));
    EXPECT_FALSE(shown("Menu.loading_panel"));
    advance(12.0);
    EXPECT_EQ(engine().active_scene(), "menu");
    EXPECT_EQ(stored("coins"), 1000);
    EXPECT_TRUE(events().empty());
    // The game-type pop-up is still open behind, and play can start a new wait.
    EXPECT_TRUE(click("Menu.play"));
    EXPECT_TRUE(shown("Menu.loading_panel"));
}

TEST_F(MenuTest, TheMultiplayerStakeIsCheckedBeforeTheWait) {
    store("coins", 50);
    store("user_level", 0); // no top-up: 500 x 0
    store("bet", 100);
    start_menu();
    ASSERT_TRUE(click("Menu.open_choosing_multi"));
    advance(0.5);
    ASSERT_TRUE(click("Menu.play"));
    EXPECT_FALSE(shown("Menu.loading_panel"));
    EXPECT_TRUE(shown("Menu.not_enough_panel"));
    EXPECT_FALSE(menu().is_waiting());
}

TEST_F(MenuTest, TheBackKeyOpensAndClosesTheExitPopUpWhenNothingElseIsOpen) {
    start_menu();
    backend_.key(platform::Key::Back);
    EXPECT_TRUE(shown("Menu.exit_panel"));
    advance(0.5);
    backend_.key(platform::Key::Back);
    advance(0.5);
    EXPECT_FALSE(shown("Menu.exit_panel"));
}

TEST_F(MenuTest, StayingAfterTheExitPromptOverTheShopKeepsTheShopDimmed) {
    start_menu();
    ASSERT_TRUE(click("Menu.open_themes"));
    advance(0.5);
    menu().open_exit(); // however the prompt came over the shop
    advance(0.5);
    ASSERT_TRUE(click("Menu.close_exit"));
    advance(0.6);
    EXPECT_TRUE(shown("Menu.store_panel"));
    EXPECT_TRUE(shown("Menu.panel"));
    EXPECT_FALSE(click("Menu.move_up_bet")); // the menu under the shop takes no click
}

// The button with the focus ring, or null.
platform::SceneObject* focused_button(platform::Engine& engine) {
    platform::SceneObject* found = nullptr;
    engine.for_each_object([&](platform::SceneObject& o) {
        if (auto* b = o.get_component<platform::Button>(); b != nullptr && b->has_focus()) {
            found = &o;
        }
    });
    return found;
}

TEST_F(MenuTest, TheKeyboardMovesAFocusRingOverTheMenuAndItsTopMostPopUp) {
    gift_given_today();
    start_menu();
    advance(0.5);
    auto focused = [&]() -> std::string {
        platform::SceneObject* o = focused_button(engine());
        return o != nullptr ? engine().registry().name_of(*o) : "";
    };
    EXPECT_EQ(focused(), ""); // no ring before the first key
    // Tab walks to the themes button; Enter opens the shop.
    for (int i = 0; i < 200 && focused() != "Menu.open_themes"; ++i) {
        backend_.key(platform::Key::Tab);
    }
    ASSERT_EQ(focused(), "Menu.open_themes");
    backend_.key(platform::Key::Enter);
    advance(0.6);
    ASSERT_TRUE(shown("Menu.store_panel"));
    EXPECT_EQ(focused(), ""); // the ring left the covered button
    // The arrows now reach only what a press could reach: the shop's buttons.
    for (const platform::Key k : {platform::Key::Down, platform::Key::Right, platform::Key::Up,
                                  platform::Key::Left, platform::Key::Tab}) {
        backend_.key(k);
        platform::SceneObject* o = focused_button(engine());
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(engine().is_reachable(*o)) << o->name();
    }
    for (int i = 0; i < 200 && focused() != "Menu.close_themes"; ++i) {
        backend_.key(platform::Key::Tab);
    }
    ASSERT_EQ(focused(), "Menu.close_themes");
    backend_.key(platform::Key::Space);
    advance(0.6);
    EXPECT_FALSE(shown("Menu.store_panel"));
}

TEST_F(MenuTest, QuitAsksThePlatformToCloseTheApp) {
    start_menu();
    ASSERT_TRUE(click("Menu.open_exit"));
    advance(0.5);
    EXPECT_FALSE(engine().device().quit_requested());
    ASSERT_TRUE(click("Menu.quit"));
    EXPECT_TRUE(engine().device().quit_requested());
}

TEST_F(MenuTest, SoundOffAtStartMutesBeforeAnythingPlaysAndTheButtonSwitchesIt) {
    store("sound", 0);
    start_menu();
    EXPECT_EQ(object("Menu.sound_icon").get_component<platform::Image>()->sprite, "sound_off");
    ASSERT_NE(yatzy::Sounds::instance, nullptr);
    EXPECT_TRUE(yatzy::Sounds::instance->audio_core->mute);
    yatzy::Sounds::instance->coin_sound();
    EXPECT_TRUE(backend_.audio().take().empty());

    ASSERT_TRUE(click("Menu.sound_on_off"));
    EXPECT_EQ(stored("sound"), 1);
    EXPECT_EQ(object("Menu.sound_icon").get_component<platform::Image>()->sprite, "sound_on");
    yatzy::Sounds::instance->coin_sound();
    EXPECT_THAT(backend_.audio().take(), ElementsAre("coin"));

    ASSERT_TRUE(click("Menu.sound_on_off"));
    EXPECT_EQ(stored("sound"), 0);
    EXPECT_TRUE(yatzy::Sounds::instance->audio_core->mute);
}

TEST_F(MenuTest, AnySoundValueButZeroIsOn) {
    store("sound", 5);
    start_menu();
    EXPECT_EQ(object("Menu.sound_icon").get_component<platform::Image>()->sprite, "sound_on");
    EXPECT_FALSE(yatzy::Sounds::instance->audio_core->mute);
    ASSERT_TRUE(click("Menu.sound_on_off"));
    EXPECT_EQ(stored("sound"), 0);
}

struct LevelShown {
    std::int32_t level;
    std::int32_t exp;
    std::string label;
    float fill;
};

class LevelBar : public MenuTest, public ::testing::WithParamInterface<LevelShown> {};

TEST_P(LevelBar, ShowsExperienceOverTheLevelsNeed) {
    const LevelShown p = GetParam();
    store("user_level", p.level);
    store("exp", p.exp);
    start_menu();
    EXPECT_EQ(text("Menu.level_text"), std::to_string(p.level));
    EXPECT_EQ(text("Menu.exp_text"), p.label);
    advance(1.5);
    EXPECT_NEAR(object("Menu.bar_content").get_component<platform::Image>()->fill_amount, p.fill,
                1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, LevelBar,
    ::testing::Values(LevelShown{2, 150, "150/400", 0.375f}, LevelShown{3, 900, "900/900", 1.0f},
                      // Stored values the app never writes: exact labels, a bar within 0..1.
                      LevelShown{0, 50, "50/0", 0.0f},
                      LevelShown{INT32_MAX, INT32_MAX, "2147483647/461168601413242060900", 0.0f},
                      LevelShown{INT32_MIN, -5, "-5/461168601842738790400", 0.0f}));

TEST_F(MenuTest, ANewGameRequestOpensTheSinglePlayerPopUpOnce) {
    store("new_game_starter", 1);
    store("isMulti", 1);
    start_menu();
    EXPECT_EQ(stored("new_game_starter"), 0);
    EXPECT_EQ(stored("isMulti"), 0);
    EXPECT_THAT(designs(events()), ElementsAre("GameTypeChoosing:Singleplayer"));
    EXPECT_TRUE(shown("Menu.card_choose_panel"));
}

TEST_F(MenuTest, APlayAgainRequestOpensThePopUpToo) {
    store("play_again", 1);
    start_menu();
    EXPECT_EQ(stored("play_again"), 0);
    EXPECT_TRUE(shown("Menu.card_choose_panel"));
}

TEST_F(MenuTest, PopUpsGrowFromNothingOverTheSharedLayer) {
    start_menu();
    EXPECT_FALSE(shown("Menu.panel"));
    ASSERT_TRUE(click("Menu.open_gold_store"));
    EXPECT_TRUE(shown("Menu.gold_store_panel"));
    EXPECT_TRUE(shown("Menu.panel"));
    advance(0.2);
    EXPECT_GT(scale("Menu.gold_store_panel"), 0.5f); // ease-out: most of the way already
    EXPECT_LT(scale("Menu.gold_store_panel"), 1.0f);
    advance(0.35);
    EXPECT_FLOAT_EQ(scale("Menu.gold_store_panel"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("Menu.panel"), 0.7f);
    // The layer takes every touch behind the pop-up.
    EXPECT_FALSE(click("Menu.move_up_bet"));
    EXPECT_EQ(engine().last_click_name(), "Menu.panel");

    ASSERT_TRUE(click("Menu.close_gold_store"));
    EXPECT_TRUE(click("Menu.move_up_bet")); // free at once, while the layer fades
    advance(0.45);
    EXPECT_FALSE(shown("Menu.gold_store_panel"));
    EXPECT_FLOAT_EQ(scale("Menu.gold_store_panel"), 0.0f);
    advance(0.1);
    EXPECT_FALSE(shown("Menu.panel"));
}

TEST_F(MenuTest, APopUpOpenedWhileAnotherClosesKeepsTheLayer) {
    start_menu();
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.5);
    ASSERT_TRUE(click("Menu.close_choosing"));
    advance(0.2);
    ASSERT_TRUE(click("Menu.open_themes"));
    advance(1.0);
    EXPECT_TRUE(shown("Menu.panel"));
    EXPECT_FLOAT_EQ(alpha("Menu.panel"), 0.7f);
    EXPECT_FALSE(click("Menu.move_up_bet"));
    // And a pop-up reopened while it shrinks stays open.
    ASSERT_TRUE(click("Menu.close_themes"));
    advance(0.1);
    menu().open_themes();
    advance(1.0);
    EXPECT_TRUE(shown("Menu.store_panel"));
    EXPECT_FLOAT_EQ(scale("Menu.store_panel"), 1.0f);
}

TEST_F(MenuTest, TheThemesListScrollsToTheThemeInUse) {
    store("CardTheme", 5);
    start_menu();
    platform::ScrollBar& bar = *object("Menu.scrollbar").get_component<platform::ScrollBar>();
    bar.set_value(0.6f);
    ASSERT_TRUE(click("Menu.open_themes"));
    EXPECT_FLOAT_EQ(bar.value(), 0.6f); // one frame later
    frames(1);
    const auto tiles = content().card_themes.size();
    EXPECT_FLOAT_EQ(bar.value(), 5.0f / static_cast<float>(tiles));
    advance(0.5);
    EXPECT_TRUE(engine().is_reachable(object("ThemeController.cards[5].set_in_use_card")));
    EXPECT_FLOAT_EQ(yatzy::theme_scroll_value(5, 20), 0.25f);
    EXPECT_FLOAT_EQ(yatzy::theme_scroll_value(0, 20), 0.0f);
    EXPECT_FLOAT_EQ(yatzy::theme_scroll_value(5, 0), 0.0f); // no tiles: nothing divided by 0
}

TEST_F(MenuTest, TheAdvertAndLeaderboardButtonsReachTheirControllers) {
    start_menu();
    advance(0.1); // the advert controller's adverts load
    ASSERT_TRUE(click("Menu.show_ad"));
    EXPECT_THAT(backend_.ads().take_shown(),
                ElementsAre(platform::ShownAd{"rewarded", "rewardedAd"}));
    frames(2); // the advert opens, pays and closes
    engine().log().take();
    ASSERT_TRUE(click("PlayGamesServices.ShowLeaderboardsUI"));
    EXPECT_THAT(engine().log().take(), ElementsAre("Cannot show Leaderboard, not logged in"));
    EXPECT_EQ(backend_.games().sign_in_calls(), 1);
}

TEST_F(MenuTest, TheCoinPopsAfterAPurchase) {
    start_menu();
    backend_.audio().take();
    menu().pop_coins_go();
    EXPECT_THAT(backend_.audio().take(), ElementsAre("coin"));
    run_until(0.88);
    EXPECT_FLOAT_EQ(scale("Menu.coin_go"), 1.0f); // still waiting for its 0.9 s
    run_until(1.38);
    EXPECT_NEAR(scale("Menu.coin_go"), 1.2f, 2e-3f); // ease-out-expo, nearly there
    run_until(1.55);
    EXPECT_LT(scale("Menu.coin_go"), 1.2f); // on its way back
    run_until(2.1);
    EXPECT_FLOAT_EQ(scale("Menu.coin_go"), 1.0f);
}

TEST_F(MenuTest, AStakeFromAnyStoredBalanceNeverWraps) {
    store("coins", INT32_MAX);
    store("bet", INT32_MIN); // below the lowest stake: never written by the app
    start_menu();
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.5);
    ASSERT_TRUE(click("Menu.play"));
    frames(1);
    EXPECT_EQ(stored("coins"), INT32_MAX);
}

} // namespace
