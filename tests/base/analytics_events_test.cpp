// Every analytics event the app sends, each seen in a flow a player goes through on the real
// scenes: menu, game type, stake, match start, the match's buttons, the info pop-up, the end of a
// match, leaving it, quitting, the themes shop and rewarded adverts. Each row names the events it
// expects, with every field, as one run in the order sent.
#include "platform/backends/sandbox/analytics_json.h"
#include "platform/backends/sandbox/file_analytics.h"
#include "platform/ui/scroll_bar.h"

#include "progress/app_fixture.h"
#include "shop/theme_controller.h"

#include <cctype>
#include <functional>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using nlohmann::json;

// Declared early because Row's flow takes an EventFlows, while EventFlows is itself parameterised
// by Row.
class EventFlows;

// One test case: a flow to play and the events it must send. The leading numbers in the name are
// read by the last test of this file, which checks that every event number has a row.
struct Row {
    const char* name;
    std::function<void(EventFlows&)> flow;
    std::vector<json> expected; // a run of consecutive events, in this order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace.
// Failures then show the row's name instead of its raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// The flows are lambdas outside the class and can reach only its public members, so these short
// wrappers pass them on to the fixture.
class EventFlows : public test::AppTest, public ::testing::WithParamInterface<Row> {
public:
    // The helpers the flows use.
    bool press(const std::string& name) { return click(name); }

    void wait(double seconds) { advance(seconds); }

    // Has to come before menu() or match() when the value matters at the start: the poverty row
    // relies on its 150 coins being there as the menu starts.
    void put(const std::string& key, std::int32_t value) { store(key, value); }

    void menu() {
        gift_given_today();
        start_menu();
        advance(0.1);
    }

    // A classic match started from the menu with the stake shown (100 unless stored).
    void match() {
        // A failed assertion returns from this helper only; the calling flow goes on, with the
        // failure recorded.
        menu();
        ASSERT_TRUE(click("Menu.open_choosing"));
        advance(0.5);
        ASSERT_TRUE(click("Menu.play"));
        // The press asks for the new scene, and these two frames let the change happen before the
        // active scene is checked.
        frames(2);
        ASSERT_EQ(engine().active_scene(), "game");
    }

    void roll() { roll_and_settle(); }

    void end(int my, int op) { end_match(my, op); }

    void quit() { engine().quit(); }

    void open_pause() {
        ASSERT_TRUE(click("PopUps.open_pause"));
        advance(0.5);
    }

    // Needs the themes shop open. The scroll bar is first set to the card's share of the list, 2 /
    // n for card 2 of n, and then the card's buy button is clicked.
    void buy_card(std::size_t i) {
        auto& bar = *object("Menu.scrollbar").get_component<platform::ScrollBar>();
        bar.set_value(static_cast<float>(i) /
                      static_cast<float>(yatzy::ThemeController::instance->cards.size()));
        ASSERT_TRUE(click("ThemeController.cards[" + std::to_string(i) + "].buy_card"));
    }

    // Turns the recorded events into JSON so that they can be compared as whole objects: a missing
    // or extra field makes two events unequal.
    std::vector<json> sent() {
        std::vector<json> out;
        for (const auto& e : events()) {
            out.push_back(platform::to_json(e));
        }
        return out;
    }
};

// An event without a "value" field. It does not equal one from design1, even with the same name.
json design(const std::string& name) {
    return {{"kind", "design"}, {"name", name}};
}

json design1(const std::string& name) {
    return {{"kind", "design"}, {"name", name}, {"value", 1.0}};
}

// For level 2 and 1900 coins the names are "UserLevel_2", "Coins1900" and "Level_Progress". No
// "score" field is present, unlike in the overload below.
json progression(const std::string& status, int level, int coins) {
    return {{"kind", "progression"},
            {"status", status},
            {"names",
             {"UserLevel_" + std::to_string(level), "Coins" + std::to_string(coins),
              "Level_Progress"}}};
}

json progression(const std::string& status, int level, int coins, int score) {
    json e = progression(status, level, coins);
    e["score"] = score;
    return e;
}

// The amount is a double, but JSON equality compares numbers by value, so an event that carries
// the integer 100 still matches 100.0.
json gold(const std::string& flow, double amount, const std::string& type, const std::string& id) {
    return {{"kind", "resource"}, {"flow", flow},      {"currency", "Gold"},
            {"amount", amount},   {"item_type", type}, {"item_id", id}};
}

json reward_received() {
    return {{"kind", "ad"},
            {"action", "reward_received"},
            {"ad_type", "rewarded_video"},
            {"network", "appodeal"},
            {"placement", "appodeal"}};
}

TEST_P(EventFlows, TheFlowSendsItsEvents) {
    const Row& row = GetParam();
    row.flow(*this);
    const std::vector<json> all = sent();
    // An empty run would match anywhere and prove nothing.
    ASSERT_FALSE(row.expected.empty());
    bool found = false;
    // Tries each start position until the run fits. With 5 events sent and 2 expected, the starts
    // are 0 to 3. Adding to i, instead of subtracting the sizes, keeps the unsigned arithmetic
    // from wrapping when fewer events were sent than expected.
    for (std::size_t i = 0; i + row.expected.size() <= all.size() && !found; ++i) {
        found = std::equal(row.expected.begin(), row.expected.end(), all.begin() + i);
    }
    // Prints both lists in full, since a run can fail through order, a gap or a single field.
    EXPECT_TRUE(found) << "expected the run " << json(row.expected).dump() << "\nsent "
                       << json(all).dump();
}

// The balance after the stake of a match started with 2000 coins at the default stake of 100.
constexpr int after_stake = 1900;

// Names become test names, so they hold only letters, digits and underscores. Events before or
// after the expected run are allowed, so a row need not list what the menu sends on the way.
const Row rows[] = {
    {"1_game_type_single",
     [](EventFlows& f) {
         f.menu();
         ASSERT_TRUE(f.press("Menu.open_choosing"));
     },
     {design("GameTypeChoosing:Singleplayer")}},
    {"2_game_type_multi",
     [](EventFlows& f) {
         f.menu();
         ASSERT_TRUE(f.press("Menu.open_choosing_multi"));
     },
     {design("GameTypeChoosing:Multiplayer")}},
    // 3, 19, then 15, 4 and 5 as the game scene starts.
    {"3_19_15_4_5_match_start",
     [](EventFlows& f) {
         // 2000 coins less the stake of 100 leave 1900, the balance that the start event reports.
         // Level 2 and theme 3 differ from the 1 and 0 seen in rows that store neither, which
         // shows that the stored values are used.
         f.put("coins", 2000);
         f.put("user_level", 2);
         f.put("CardTheme", 3);
         f.match();
     },
     {design1("NewGame:InMenu:UserLevel_2"), gold("sink", 100, "Betting", "NewGame"),
      progression("start", 2, after_stake), design("GameType:Singleplayer"),
      design("Theme:Set:3")}},
    {"4_multiplayer_match",
     [](EventFlows& f) {
         f.put("coins", 2000);
         f.menu();
         ASSERT_TRUE(f.press("Menu.open_choosing_multi"));
         f.wait(0.5);
         ASSERT_TRUE(f.press("Menu.play"));
         f.wait(10.0); // the loading panel's 4 to 9 seconds
     },
     {progression("start", 1, after_stake), design("GameType:Multiplayer"), design("Theme:Set:0")}},
    {"6_theme_bought",
     [](EventFlows& f) {
         f.put("coins", 100000);
         f.menu();
         ASSERT_TRUE(f.press("Menu.open_themes"));
         f.wait(0.6);
         f.buy_card(2);
     },
     {design("Theme:Bought:2")}},
    {"7_roll_button",
     [](EventFlows& f) {
         f.put("coins", 2000);
         f.match();
         f.roll();
     },
     {design1("RollButton:0False")}},
    {"8_9_write_preview_and_play",
     [](EventFlows& f) {
         f.put("coins", 2000);
         f.match();
         f.roll();
         // The first press only previews the score and the second plays it. The number in the
         // event name goes from 0 to 1 between the two.
         ASSERT_TRUE(f.press("GameManager.writers[12]"));
         ASSERT_TRUE(f.press("GameManager.play_button"));
     },
     {design1("WritePreview:0False"), design1("PlayButton:1False")}},
    {"10_11_info_opened_and_closed",
     [](EventFlows& f) {
         f.put("coins", 2000);
         f.match();
         ASSERT_TRUE(f.press("InfoPop.open"));
         f.wait(0.5);
         ASSERT_TRUE(f.press("InfoPop.close"));
     },
     {design1("InfoButton:Opened:0False"), design1("InfoButton:Closed:0False")}},
    {"12_exit_in_game",
     [](EventFlows& f) {
         f.put("coins", 2000);
         f.match();
         f.open_pause();
         ASSERT_TRUE(f.press("PopUps.pause_panel.exit"));
     },
     {design1("Exit:InGame:UserLevel_1"), design1("Exit:InGame:WinLostFalse"),
      design1("Exit:InGame:Step_0")}},
    {"13_application_quit",
     [](EventFlows& f) {
         f.put("coins", 2000);
         f.match();
         f.quit();
     },
     {design1("Exit:ApplicationQuit:Step_0")}},
    {"14_new_game_in_game",
     [](EventFlows& f) {
         f.put("coins", 2000);
         f.match();
         f.open_pause();
         ASSERT_TRUE(f.press("PopUps.pause_panel.new_game"));
     },
     {design1("NewGame:InGame:UserLevel_1"), design1("NewGame:InGame:WinLostFalse")}},
    // A tie counts as not lost: complete with score 0, then the stake as a source.
    {"16_20_tie",
     [](EventFlows& f) {
         f.put("coins", 2000);
         f.match();
         // Equal totals give 150 - 150 = 0 as the score, and the stake of 100 comes back.
         f.end(150, 150);
     },
     {progression("complete", 1, after_stake, 0), gold("source", 100, "Betting", "NewGame")}},
    {"17_loss",
     [](EventFlows& f) {
         f.put("coins", 2000);
         f.match();
         // The score is the player's total less the opponent's: 100 - 130 = -30.
         f.end(100, 130);
     },
     {progression("fail", 1, after_stake, -30)}},
    {"18_poverty",
     [](EventFlows& f) {
         f.put("coins", 150);
         f.put("user_level", 3);
         // Starting the menu is the whole flow, as the gift is made without any press.
         f.menu();
     },
     {gold("source", 1500, "Poverty", "NewStart")}},
    {"22_21_reward_in_the_menu",
     [](EventFlows& f) {
         f.menu();
         ASSERT_TRUE(f.press("Menu.show_ad"));
         // Gives the advert's reward time to arrive before the events are read.
         f.wait(0.1);
     },
     {reward_received(), gold("source", 500, "RewardedVideo", "Double")}},
    {"22_reward_in_the_match",
     [](EventFlows& f) {
         f.put("coins", 2000);
         f.match();
         // The extra roll is pressed for only after the turn's three rolls are used.
         for (int i = 0; i < 3; ++i) {
             f.roll();
         }
         ASSERT_TRUE(f.press("GameManager.extra_roll_button"));
         f.wait(0.1);
     },
     {reward_received()}},
};

INSTANTIATE_TEST_SUITE_P(Analytics, EventFlows, ::testing::ValuesIn(rows),
                         [](const auto& info) { return std::string(info.param.name); });

// The 22 events of the table all appear above; this keeps a new event from going untested.
TEST(AnalyticsEventsTable, EveryEventOfTheListHasARow) {
    std::set<int> covered;
    for (const Row& row : rows) {
        std::string name = row.name;
        std::size_t pos = 0;
        // For "3_19_15_4_5_match_start" this collects 3, 19, 15, 4 and 5 and stops at the m. Each
        // leading number must be followed by an underscore, because the search for the next one
        // starts just after it.
        while (pos < name.size() && std::isdigit(static_cast<unsigned char>(name[pos]))) {
            const std::size_t end = name.find('_', pos);
            covered.insert(std::stoi(name.substr(pos, end - pos)));
            pos = end + 1;
        }
    }
    // Covers 1 to 22 only: a new event needs this bound raised as well as a row. Numbers that
    // occur in several rows, such as 4 and 22, count once in the set.
    for (int n = 1; n <= 22; ++n) {
        EXPECT_TRUE(covered.contains(n)) << "no flow sends event " << n;
    }
}

} // namespace
