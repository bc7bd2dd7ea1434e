// The themes shop through the menu's pop-up and a match after it: what a fresh install shows,
// buying with exactly enough and one coin short (and against the 900 of an absent balance), the
// event of card purchases only, switching the theme in use, the card theme on both sides' dice by
// index with the opponent's own colours in a rival match, stored indexes outside the lists, and
// the controller that outlives the menu for the match.
#include "platform/core/debug_log.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_bar.h"
#include "platform/world/mesh_renderer.h"

#include "main/driver/field_json.h"
#include "progress/app_fixture.h"
#include "shop/theme_controller.h"
#include "shop/theme_object.h"

#include <gmock/gmock.h>
#include <ostream>

namespace {

using platform::Color;
using Look = yatzy::ThemeObject::Look;
using ::testing::ElementsAre;

constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color green{0.0f, 1.0f, 0.0f, 1.0f};

class Themes : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        gift_given_today();
    }

    yatzy::ThemeController& shop() { return *yatzy::ThemeController::instance; }

    // The log lines since the last take, without those of the advert controller's events.
    std::vector<std::string> theme_lines() {
        std::vector<std::string> lines;
        for (std::string& line : engine().log().take()) {
            if (line.rfind("Handle", 0) != 0) {
                lines.push_back(std::move(line));
            }
        }
        return lines;
    }

    static std::string tile_name(bool card, std::size_t i) {
        return std::string(card ? "ThemeController.cards[" : "ThemeController.bgs[") +
               std::to_string(i) + "]";
    }

    yatzy::ThemeObject& tile(bool card, std::size_t i) {
        return *object(tile_name(card, i)).get_component<yatzy::ThemeObject>();
    }

    Color use_color(bool card, std::size_t i) {
        return tile(card, i).use_go->get_component<platform::Image>()->color;
    }

    // The menu, its first frame (the shop's start) and the themes pop-up open.
    void open_shop() {
        start_menu();
        frames(1);
        ASSERT_TRUE(click("Menu.open_themes"));
        advance(0.6);
    }

    // Scrolls the list so that a tile can be pressed: card theme i comes to the top of the
    // window at i over the number of card tiles; the end shows every background tile.
    void bring_into_view(bool card, std::size_t i) {
        auto& bar = *object("Menu.scrollbar").get_component<platform::ScrollBar>();
        bar.set_value(card ? static_cast<float>(i) / static_cast<float>(shop().cards.size())
                           : 1.0f);
    }

    bool press(bool card, std::size_t i, const std::string& operation) {
        bring_into_view(card, i);
        return click(tile_name(card, i) + "." + operation);
    }

    platform::Material& material(const yatzy::Dice* d) {
        return *d->object().get_component<platform::MeshRenderer>()->material;
    }

    // A classic match started from the menu through its buttons.
    void start_classic_match() {
        start_menu();
        frames(1);
        ASSERT_TRUE(click("Menu.open_choosing"));
        advance(0.5);
        ASSERT_TRUE(click("Menu.play"));
        ASSERT_EQ(engine().active_scene(), "game");
    }
};

TEST_F(Themes, TheListScrollsWithTheWheelAndAQuickDragFlingsItOn) {
    open_shop();
    auto& bar = *object("Menu.scrollbar").get_component<platform::ScrollBar>();
    bar.set_value(0.0f);
    const auto rect = engine().canvas_rect(object(tile_name(true, 1)));
    ASSERT_TRUE(rect);
    const platform::Vec2 at = engine().canvas_to_screen(rect->centre());
    engine().input().wheel(at, -2.0f); // two notches toward the player: further down the list
    frames(1);
    const float wheeled = bar.value();
    EXPECT_GT(wheeled, 0.0f);
    engine().input().wheel(at, 2.0f);
    frames(1);
    EXPECT_NEAR(bar.value(), 0.0f, 1e-4f);

    // A flick: 240 design units up in three frames, released while moving.
    engine().input().pointer_down(at);
    frames(1);
    for (int i = 1; i <= 3; ++i) {
        engine().input().pointer_move(
            at - platform::Vec2(0.0f, 80.0f * i * engine().canvas_to_screen_scale()));
        frames(1);
    }
    engine().input().pointer_up(at -
                                platform::Vec2(0.0f, 240.0f * engine().canvas_to_screen_scale()));
    frames(1);
    const float released = bar.value();
    advance(1.5);
    EXPECT_GT(bar.value(), released + 0.05f); // it went on well past the pointer
    const float rest = bar.value();
    advance(0.5);
    EXPECT_EQ(bar.value(), rest); // and came to a stop
}

TEST_F(Themes, AFreshInstallShowsThemeZeroOfBothListsInUseAndTheRestForSale) {
    open_shop();
    for (const bool card : {true, false}) {
        const auto& themes = card ? content().card_themes : content().bg_themes;
        ASSERT_EQ((card ? shop().cards : shop().bgs).size(), themes.size());
        for (std::size_t i = 0; i < themes.size(); ++i) {
            SCOPED_TRACE(tile_name(card, i));
            const yatzy::ThemeObject& t = tile(card, i);
            EXPECT_EQ(t.index, static_cast<int>(i));
            EXPECT_EQ(t.price, themes[i].price);
            EXPECT_EQ(t.price_text->text, std::to_string(themes[i].price));
            if (i == 0) {
                EXPECT_EQ(t.look(), Look::InUse);
                EXPECT_FALSE(t.sell_go->active_self());
                EXPECT_EQ(t.use_text->text, "IN USE");
                EXPECT_EQ(use_color(card, i), green);
            } else {
                EXPECT_EQ(t.look(), Look::ForSale);
                EXPECT_TRUE(t.sell_go->active_self());
                EXPECT_FALSE(t.use_go->active_self());
            }
        }
    }
    // The colours gathered are the tiles' colours, in tile order.
    ASSERT_EQ(shop().cards_colors.size(), content().card_themes.size());
    for (std::size_t i = 0; i < shop().cards_colors.size(); ++i) {
        EXPECT_EQ(shop().cards_colors[i], content().card_themes[i].color) << i;
    }
    EXPECT_EQ(shop().bgs_colors.size(), content().bg_themes.size());
    EXPECT_EQ(stored("CardTheme"), 0);
    EXPECT_EQ(stored("BgTheme"), 0);
}

TEST_F(Themes, TheOwnedThemesComeFromTheStoreAndThemeZeroIsAlwaysOwned) {
    store("bought_card_3", 1);
    store("bought_card_4", 2); // only 1 counts
    store("bought_card_0", 0);
    store("bought_bg_2", 1);
    open_shop();
    EXPECT_EQ(tile(true, 3).look(), Look::Owned);
    EXPECT_EQ(tile(true, 3).use_text->text, "USE");
    EXPECT_EQ(use_color(true, 3), white);
    EXPECT_EQ(tile(true, 4).look(), Look::ForSale);
    EXPECT_EQ(tile(true, 0).look(), Look::InUse);
    EXPECT_EQ(tile(false, 2).look(), Look::Owned);
}

struct Purchase {
    bool card;
    std::size_t theme;
    std::optional<std::int32_t> coins_over_price; // none: "coins" absent (900 at this check)
    bool bought;
};

void PrintTo(const Purchase& p, std::ostream* os) {
    *os << (p.card ? "card " : "bg ") << p.theme << " with "
        << (p.coins_over_price ? std::to_string(*p.coins_over_price) + " over its price"
                               : std::string("no stored coins"));
}

class Buying : public Themes, public ::testing::WithParamInterface<Purchase> {};

TEST_P(Buying, ExactlyEnoughBuysOneCoinShortOpensTheNotEnoughPopUp) {
    const Purchase p = GetParam();
    const std::int32_t price =
        (p.card ? content().card_themes : content().bg_themes)[p.theme].price;
    if (p.coins_over_price) {
        store("coins", price + *p.coins_over_price);
    }
    open_shop();
    events();
    const auto before = engine().prefs().all();
    const std::string label = text("Menu.coins_text");
    ASSERT_TRUE(press(p.card, p.theme, p.card ? "buy_card" : "buy_bg"));
    const yatzy::ThemeObject& t = tile(p.card, p.theme);
    const auto sent = designs(events());
    if (!p.bought) {
        EXPECT_EQ(engine().prefs().all(), before);
        EXPECT_EQ(text("Menu.coins_text"), label);
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(t.look(), Look::ForSale);
        advance(0.5);
        EXPECT_TRUE(shown("Menu.not_enough_panel"));
        EXPECT_TRUE(click("Menu.close_not_enough")); // over the shop
        return;
    }
    const std::int32_t left = p.coins_over_price ? *p.coins_over_price : 900 - price;
    EXPECT_EQ(stored("coins"), left);
    EXPECT_EQ(text("Menu.coins_text"), std::to_string(left));
    const std::string key = (p.card ? "bought_card_" : "bought_bg_") + std::to_string(p.theme);
    EXPECT_EQ(stored(key), 1);
    EXPECT_EQ(t.look(), Look::Owned); // bought, not put in use
    EXPECT_EQ(use_color(p.card, p.theme), white);
    EXPECT_EQ(stored(p.card ? "CardTheme" : "BgTheme"), 0);
    EXPECT_FALSE(shown("Menu.not_enough_panel"));
    if (p.card) {
        EXPECT_THAT(sent, ElementsAre("Theme:Bought:" + std::to_string(p.theme)));
    } else {
        EXPECT_TRUE(sent.empty()); // background purchases send nothing
    }
}

INSTANTIATE_TEST_SUITE_P(
    Balances, Buying,
    ::testing::Values(Purchase{true, 7, 0, true}, Purchase{true, 7, -1, false},
                      Purchase{false, 4, 0, true}, Purchase{false, 4, -1, false},
                      Purchase{true, 15, 250, true}, Purchase{false, 1, 1, true},
                      // No stored balance: the menu shows 1000, a purchase compares with 900.
                      Purchase{true, 2, std::nullopt, true},
                      Purchase{true, 3, std::nullopt, false}));

TEST_F(Themes, PuttingAThemeInUseGivesThePreviousOneBackItsUseButton) {
    store("bought_card_3", 1);
    store("bought_card_5", 1);
    store("CardTheme", 5);
    store("bought_bg_2", 1);
    open_shop();
    EXPECT_EQ(tile(true, 5).look(), Look::InUse);
    EXPECT_EQ(tile(true, 0).look(), Look::Owned);
    ASSERT_TRUE(press(true, 3, "set_in_use_card"));
    EXPECT_EQ(tile(true, 5).use_text->text, "USE");
    EXPECT_EQ(use_color(true, 5), white);
    EXPECT_EQ(tile(true, 3).use_text->text, "IN USE");
    EXPECT_EQ(use_color(true, 3), green);
    EXPECT_EQ(stored("CardTheme"), 3);
    // The theme in use pressed again: nothing changes.
    ASSERT_TRUE(press(true, 3, "set_in_use_card"));
    EXPECT_EQ(tile(true, 3).look(), Look::InUse);
    EXPECT_EQ(stored("CardTheme"), 3);
    for (std::size_t i = 0; i < shop().cards.size(); ++i) {
        EXPECT_EQ(tile(true, i).look() == Look::InUse, i == 3) << i;
    }

    // A table colour goes on the menu's table at once.
    ASSERT_TRUE(press(false, 2, "set_in_use_bg"));
    EXPECT_EQ(stored("BgTheme"), 2);
    EXPECT_EQ(tile(false, 0).look(), Look::Owned);
    frames(1);
    EXPECT_EQ(object("table").get_component<platform::Image>()->color,
              content().bg_themes[2].color);
}

TEST_F(Themes, OnlyTilesInSightOfTheListCanBePressed) {
    open_shop();
    EXPECT_TRUE(engine().is_reachable(object("ThemeController.cards[0].set_in_use_card")));
    EXPECT_FALSE(object(tile_name(true, 12)).active_self()); // far below the window
    EXPECT_FALSE(click("ThemeController.cards[12].buy_card"));
    bring_into_view(true, 12);
    EXPECT_TRUE(engine().is_reachable(object("ThemeController.cards[12].buy_card")));
    EXPECT_FALSE(object(tile_name(true, 0)).active_self());
    bring_into_view(false, 0);
    for (std::size_t i = 0; i < shop().bgs.size(); ++i) {
        EXPECT_TRUE(engine().is_reachable(tile(false, i).use_go->active_self()
                                              ? *tile(false, i).use_go
                                              : object(tile_name(false, i) + ".buy_bg")))
            << i;
    }
}

struct CardTheme {
    std::int32_t stored;
    std::size_t colour; // the theme whose colour the dice take
    const char* texture;
};

void PrintTo(const CardTheme& c, std::ostream* os) {
    *os << "CardTheme " << c.stored;
}

class MatchStart : public Themes, public ::testing::WithParamInterface<CardTheme> {};

TEST_P(MatchStart, BothSidesTakeTheThemesColourAndItsFaceTexture) {
    const CardTheme p = GetParam();
    store("CardTheme", p.stored);
    start_classic_match();
    const Color colour = content().card_themes[p.colour].color;
    for (const auto* list : {&gm().dice_list, &gm().op_dice_list}) {
        for (const yatzy::Dice* d : *list) {
            EXPECT_EQ(material(d).color, colour);
            EXPECT_EQ(material(d).texture, p.texture);
        }
    }
    EXPECT_EQ(designs(events()).back(), "Theme:Set:" + std::to_string(p.colour));
}

INSTANTIATE_TEST_SUITE_P(Indexes, MatchStart,
                         ::testing::Values(CardTheme{0, 0, "die_white"},
                                           CardTheme{9, 9, "die_white"},
                                           CardTheme{10, 10, "die_dark"},
                                           CardTheme{20, 20, "die_dark"}));

TEST_F(Themes, ARivalOpponentBringsColoursOfItsOwn) {
    store("CardTheme", 12);
    store("coins", 5000);
    start_menu();
    frames(1);
    ASSERT_TRUE(click("Menu.open_choosing_multi"));
    advance(0.5);
    ASSERT_TRUE(click("Menu.play"));
    ASSERT_TRUE(wait_for([this] { return engine().active_scene() == "game"; }, 12.0));
    ASSERT_TRUE(gm().isMulti);
    const auto& colours = shop().cards_colors;
    bool plain_seen = false;
    bool drawn_seen = false;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine().random().seed(seed);
        gm().set_themes();
        platform::Random same(seed);
        const platform::Material& mine = material(gm().dice_list[0]);
        const platform::Material& theirs = material(gm().op_dice_list[0]);
        EXPECT_EQ(mine.color, colours[12]);
        EXPECT_EQ(theirs.texture, "die_dark");
        if (same.range(0, 100) >= 81) {
            plain_seen = true;
            EXPECT_EQ(mine.texture, "die_white");
            EXPECT_EQ(theirs.color, colours[0]);
        } else {
            drawn_seen = true;
            EXPECT_EQ(mine.texture, "die_dark");
            EXPECT_EQ(theirs.color, colours[static_cast<std::size_t>(same.range(0, 15))]);
        }
    }
    EXPECT_TRUE(plain_seen);
    EXPECT_TRUE(drawn_seen);
}

TEST_F(Themes, StoredIndexesOutsideTheListsReadAsThemeZero) {
    for (const std::int32_t bad : {21, 99, -1, INT32_MIN}) {
        SCOPED_TRACE(bad);
        store("CardTheme", bad);
        store("BgTheme", bad);
        open_shop();
        EXPECT_EQ(tile(true, 0).look(), Look::InUse);
        EXPECT_EQ(tile(false, 0).look(), Look::InUse);
        EXPECT_EQ(stored("CardTheme"), 0); // the shop's start stores the theme it put in use
        EXPECT_EQ(object("table").get_component<platform::Image>()->color,
                  content().bg_themes[0].color);
        const auto lines = theme_lines();
        EXPECT_FALSE(lines.empty());
        for (const auto& line : lines) {
            EXPECT_NE(line.find("theme 0 is used"), std::string::npos) << line;
        }

        // The same at the start of a match (the shop of this visit is still there).
        store("CardTheme", bad);
        store("BgTheme", bad);
        start_game();
        EXPECT_EQ(material(gm().dice_list[0]).color, content().card_themes[0].color);
        EXPECT_EQ(material(gm().dice_list[0]).texture, "die_white");
        EXPECT_EQ(designs(events()).back(), "Theme:Set:0");
        EXPECT_EQ(object("table").get_component<platform::Image>()->color,
                  content().bg_themes[0].color);
        EXPECT_EQ(theme_lines().size(), 2u); // one per read: the card and the table
    }
}

TEST_F(Themes, TheShopOfTheLastMenuVisitColoursTheNextMatch) {
    store("CardTheme", 4);
    start_menu();
    frames(1);
    yatzy::ThemeController* first = yatzy::ThemeController::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->tiles_alive());
    ASSERT_TRUE(click("Menu.open_choosing"));
    advance(0.5);
    ASSERT_TRUE(click("Menu.play"));
    frames(2);
    // In the match: the same controller, its tiles gone with the menu, its colours kept.
    ASSERT_EQ(engine().active_scene(), "game");
    EXPECT_EQ(yatzy::ThemeController::instance, first);
    EXPECT_FALSE(first->tiles_alive());
    EXPECT_EQ(material(gm().dice_list[0]).color, content().card_themes[4].color);
    const auto fields = yatzy::controller_json(engine().registry(), "ThemeController");
    ASSERT_TRUE(fields.has_value());
    EXPECT_FALSE(fields->contains("cards"));
    EXPECT_EQ((*fields)["cards_colors"].size(), content().card_themes.size());

    // Back in the menu, a fresh controller takes over and the kept one goes.
    ASSERT_TRUE(click("PopUps.open_pause"));
    advance(0.5);
    ASSERT_TRUE(click("PopUps.pause_panel.exit"));
    frames(2);
    ASSERT_EQ(engine().active_scene(), "menu");
    ASSERT_NE(yatzy::ThemeController::instance, nullptr);
    EXPECT_TRUE(yatzy::ThemeController::instance->tiles_alive());
    EXPECT_EQ(engine().find_object("ThemeController"), &yatzy::ThemeController::instance->object());
    EXPECT_EQ(yatzy::ThemeController::instance->cards_colors.size(), content().card_themes.size());
}

TEST_F(Themes, AMenuLeftBeforeItsFirstFrameLeavesNothingToRead) {
    store("CardTheme", 4);
    start_menu();
    start_game(); // the shop never started: its tiles are gone before it could
    frames(3);
    ASSERT_NE(yatzy::ThemeController::instance, nullptr);
    EXPECT_TRUE(yatzy::ThemeController::instance->cards_colors.empty());
    // The dice keep the scene's theme-0 look, with the texture of the stored theme.
    EXPECT_EQ(material(gm().dice_list[0]).color, content().card_themes[0].color);
    EXPECT_EQ(material(gm().dice_list[0]).texture, "die_white");
    EXPECT_TRUE(yatzy::controller_json(engine().registry(), "ThemeController").has_value());
}

} // namespace
