// The scoring-information pop-up and the how-to panel on the game scene: the events of opening
// and closing, the dimming layer that keeps the table from being pressed, and the match going on
// behind the pop-up.
#include "progress/app_fixture.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Opens and closes panels by clicks on the game scene and checks what is sent, what is covered and
// what keeps running. SetUp loads the scene and then drains the events of its start, so a test
// sees only its own. Reading the events empties them, which lets one test check several openings
// in turn.
class InfoPopTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        start_game();
        events();
    }
};

TEST_F(InfoPopTest, EventsNameTheStepAndOnlyAStrictLead) {
    struct Case {
        int step;
        int my;
        int op;
        const char* opened;
        const char* closed;
    };

    // The name joins the step with whether the player leads: 61 to 60 gives True, while the tie at
    // 60 gives False.
    for (const Case c : {Case{3, 40, 55, "InfoButton:Opened:3False", "InfoButton:Closed:3False"},
                         Case{5, 60, 60, "InfoButton:Opened:5False", "InfoButton:Closed:5False"},
                         Case{6, 61, 60, "InfoButton:Opened:6True", "InfoButton:Closed:6True"},
                         Case{0, 0, 0, "InfoButton:Opened:0False", "InfoButton:Closed:0False"}}) {
        gm().step = c.step;
        gm().my_score = c.my;
        gm().op_score = c.op;
        ASSERT_TRUE(click("InfoPop.open"));
        advance(0.5);
        ASSERT_TRUE(click("InfoPop.close"));
        // Outlasts the closing fade, so the next case's open button is not covered by the layer.
        advance(0.6);
        const auto sent = events();
        EXPECT_THAT(designs(sent), ElementsAre(c.opened, c.closed));
        for (const auto& e : sent) {
            EXPECT_EQ(e.value, 1.0f);
        }
    }
}

TEST_F(InfoPopTest, TheLayerCoversTheTableUntilCloseFreesItAtOnce) {
    EXPECT_FALSE(shown("InfoPop.pop"));
    EXPECT_FALSE(shown("InfoPop.panel"));
    EXPECT_EQ(alpha("InfoPop.panel"), 0.0f);
    ASSERT_TRUE(click("InfoPop.open"));
    advance(0.25);
    // Halfway through the opening the layer already takes the press, so no roll is used and the
    // count stays 2.
    EXPECT_FALSE(click("GameManager.roll_button"));
    EXPECT_EQ(engine().last_click_name(), "InfoPop.panel");
    EXPECT_EQ(gm().count, 2);
    advance(0.3);
    EXPECT_FLOAT_EQ(scale("InfoPop.pop"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("InfoPop.panel"), 0.7f);
    ASSERT_TRUE(click("InfoPop.close"));
    // No frame has run since the close press, so the layer must let presses through from that
    // press on, not from the end of its fade.
    EXPECT_TRUE(click("GameManager.roll_button")); // before the layer has faded out
    EXPECT_EQ(gm().count, 1);
    advance(0.45);
    EXPECT_FALSE(shown("InfoPop.pop"));
    advance(0.1);
    EXPECT_FALSE(shown("InfoPop.panel"));
}

TEST_F(InfoPopTest, TheOpponentGoesOnBehindIt) {
    using Turn = yatzy::GameManager::Turn;
    roll_and_settle();
    mark(12);
    ASSERT_EQ(gm().turn, Turn::Bot);
    ASSERT_TRUE(click("InfoPop.open"));
    ASSERT_TRUE(wait_for([this] { return gm().turn == Turn::Player; }, 30.0));
    // Counts the opponent's filled cells. Exactly one shows that a full turn was played behind the
    // open pop-up.
    int written = 0;
    for (int i = 0; i < 13; ++i) {
        written += !text("GameManager.main_op_texts[" + std::to_string(i) + "]").empty();
    }
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(shown("InfoPop.pop"));
}

TEST_F(InfoPopTest, TheHowToPanelOpensFromThePausePanelAtOnceAndSendsNothing) {
    ASSERT_TRUE(click("PopUps.open_pause"));
    advance(0.5);
    // Drops what the pause panel sent, so the empty check below speaks for the how-to panel alone.
    events();
    ASSERT_TRUE(click("HowToScript.open_pause"));
    // No time is stepped after the click: the panel has to be active and at full size at once.
    EXPECT_TRUE(shown("HowToScript.how_to_panel"));
    EXPECT_FLOAT_EQ(scale("HowToScript.how_to_panel"), 1.0f);
    EXPECT_FALSE(click("PopUps.close_pause")); // covered by the panel
    ASSERT_TRUE(click("HowToScript.close_pause"));
    EXPECT_FALSE(shown("HowToScript.how_to_panel"));
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(click("PopUps.close_pause"));
}

} // namespace
