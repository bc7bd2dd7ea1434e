// The hint: which category pulses for a player without points, when it starts and stops, and
// the pulse's look; with the coach on, the coach's verdict in its place.
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

#include "match/coach.h"
#include "match/coach_table_file.h"
#include "match/coach_tables.h"
#include "match/coach_win.h"
#include "match/game_fixture.h"

namespace {

class Hint : public test::GameSceneTest {
protected:
    // The background that the hint pulses: the first child of the category's cell.
    platform::SceneObject& background(int i) { return object(cell(i)).child(0); }

    // The categories whose background is enlarged now.
    std::vector<int> pulsing() {
        std::vector<int> out;
        for (int i = 0; i < 13; ++i) {
            if (background(i).local_scale().x > 1.01f) {
                out.push_back(i);
            }
        }
        return out;
    }

    // A first roll whose dice are replaced by `faces` before they settle; returns when the
    // preview routine (and with it the hint routine) has run.
    void roll_showing(std::array<int, 5> faces) {
        EXPECT_TRUE(click("GameManager.roll_button"));
        set_dice(true, faces);
        frames(105); // settled; the routines resume in the next frame
        frames(1);
    }
};

TEST_F(Hint, TheBestFreeCategoryPulses) {
    struct Case {
        const char* what;
        std::array<int, 5> dice;
        std::vector<int> filled;
        int hinted;
    };

    const std::vector<Case> cases = {
        {"small straight", {1, 1, 2, 3, 4}, {}, 9},
        {"a high sum goes to chance", {6, 5, 4, 4, 2}, {}, 12},
        {"chance written: fours", {6, 5, 4, 4, 2}, {12}, 3},
        {"a sum of 19 stays off chance", {6, 5, 4, 2, 2}, {}, 5},
        {"only chance free", {1, 1, 1, 1, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_game();
        for (int f : c.filled) {
            fill_mine(f);
        }
        roll_showing(c.dice);
        EXPECT_EQ(gm().values.size(), 13u);
        frames(41); // 0.7 s later the first pulse starts
        EXPECT_TRUE(pulsing().empty());
        frames(1);
        advance(0.3);
        EXPECT_EQ(pulsing(), std::vector<int>{c.hinted});
    }
}

TEST_F(Hint, APulseGrowsAndTurnsGreenTwice) {
    start_game();
    roll_showing({1, 1, 2, 3, 4});
    frames(42); // the pulse starts
    platform::SceneObject& bg = background(9);
    auto& image = *bg.get_component<platform::Image>();
    advance(0.5);
    EXPECT_NEAR(image.color.r, 0.0f, 0.02f);
    EXPECT_NEAR(image.color.g, 1.0f, 0.02f);
    advance(0.2);
    EXPECT_NEAR(bg.local_scale().x, 1.3f, 0.01f);
    // Grown, the caption plate is drawn over the player's chip beside it and the rows below.
    EXPECT_GT(bg.order(), bg.parent()->child(1).order());
    EXPECT_GT(bg.parent()->order(), object(cell(10)).order());
    advance(1.35);
    EXPECT_NEAR(bg.local_scale().x, 1.0f, 1e-4f);
    EXPECT_EQ(image.color, (platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(bg.order(), 0); // back in its place once the pulse is over
    EXPECT_EQ(bg.parent()->order(), 0);
    // Five seconds after the first pulse the next begins.
    advance(3.0);
    EXPECT_EQ(pulsing(), std::vector<int>{9});
}

TEST_F(Hint, AChoiceWithinTheFirstMomentPreventsEveryPulse) {
    start_game();
    roll_showing({1, 1, 2, 3, 4});
    EXPECT_TRUE(click(cell(12)));
    advance(3.0);
    EXPECT_TRUE(pulsing().empty());
}

TEST_F(Hint, ALaterChoiceStopsThePulsesAfterTheOneUnderWay) {
    start_game();
    roll_showing({1, 1, 2, 3, 4});
    advance(1.0);
    EXPECT_EQ(pulsing(), std::vector<int>{9});
    EXPECT_TRUE(click(cell(12)));
    advance(5.5); // past the next pulse's time
    EXPECT_TRUE(pulsing().empty());
}

TEST_F(Hint, APlayerWithPointsSeesNoHint) {
    start_game();
    gm().my_score = 5;
    roll_showing({1, 1, 2, 3, 4});
    advance(2.0);
    EXPECT_TRUE(pulsing().empty());
    EXPECT_TRUE(gm().values.empty());
}

TEST_F(Hint, WithTheCoachOnItsVerdictTakesTheHintsPlace) {
    yatzy::CoachTables::install(test::coach_table());
    yatzy::CoachWin::set_synchronous(true);
    engine().prefs().set_int("coach", 1);
    // The first roll 1 1 2 3 4 would light Small straight; the coach says roll on for the large
    // one (its marks show the dice), so nothing lights.
    start_game();
    roll_showing({1, 1, 2, 3, 4});
    advance(1.0);
    ASSERT_TRUE(yatzy::Coach::instance->verdict());
    EXPECT_TRUE(yatzy::Coach::instance->verdict()->roll_again);
    EXPECT_TRUE(pulsing().empty());
    // After the third roll 6 6 6 2 1 it would light Three of a kind (21); the coach says write
    // Sixes, and only Sixes lights, the earlier rolls' hints having given way.
    for (int roll = 0; roll < 2; ++roll) {
        roll_showing(roll == 0 ? std::array<int, 5>{2, 2, 3, 5, 1}
                               : std::array<int, 5>{6, 6, 6, 2, 1});
    }
    EXPECT_EQ(gm().values[6], 21);
    advance(1.0);
    EXPECT_EQ(yatzy::Coach::instance->verdict()->category, 5);
    EXPECT_EQ(pulsing(), std::vector<int>{5});
    advance(5.0);
    EXPECT_EQ(pulsing(), std::vector<int>{5});
    yatzy::CoachWin::set_synchronous(false);
    yatzy::CoachTables::reset();
}

} // namespace
