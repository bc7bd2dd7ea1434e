// A turn under way when the app stopped, taken up again: the player's with its dice at rest, its
// holds, rolls left, lights and extra-roll offer as they stood; the opponent's played again from
// its start on the saved state of the random source, writing what it would have written.
#include "platform/core/math.h"
#include "platform/ui/label.h"

#include "match/dice.h"
#include "progress/resume_fixture.h"

#include <array>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Turn = yatzy::GameManager::Turn;
using test::Resume;

struct TurnView {
    int count = 0;
    std::array<int, 5> faces{};
    std::array<bool, 5> held{};
    std::array<bool, 3> lights{};
    bool offer = false;
    bool roll_enabled = false;

    bool operator==(const TurnView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TurnView& v) {
    out << "count " << v.count << ", faces";
    for (int f : v.faces) {
        out << " " << f;
    }
    out << ", held";
    for (bool h : v.held) {
        out << " " << h;
    }
    out << ", lights " << v.lights[0] << v.lights[1] << v.lights[2] << ", offer " << v.offer
        << ", roll " << v.roll_enabled;
    return out;
}

class PlayersTurnResume : public Resume {
protected:
    TurnView view() {
        TurnView v;
        v.count = gm().count;
        v.faces = faces();
        for (std::size_t i = 0; i < 5; ++i) {
            v.held[i] = gm().dice_list[i]->isLocked;
        }
        for (std::size_t i = 0; i < 3; ++i) {
            v.lights[i] = shown("GameManager.lights[" + std::to_string(i) + "]");
        }
        v.offer = shown("GameManager.extra_roll_button");
        v.roll_enabled = enabled("GameManager.roll_button");
        return v;
    }

    // Stops the app here and takes the match up again; the dice are then at rest, each on the
    // face of its value, at full size, its lock light shown exactly when it is held.
    TurnView restarted() {
        restart();
        resume();
        frames(2);
        for (std::size_t i = 0; i < 5; ++i) {
            const yatzy::Dice& die = *gm().dice_list[i];
            const platform::Quat face =
                platform::from_euler(yatzy::Dice::face_orientation(die.value));
            EXPECT_NEAR(std::abs(glm::dot(face, die.object().local_rotation())), 1.0f, 1e-4f)
                << "die " << i;
            EXPECT_FLOAT_EQ(die.object().local_scale().x, gm().scale) << "die " << i;
            EXPECT_EQ(shown("GameManager.dice_list[" + std::to_string(i) + "].lock_light"),
                      die.isLocked);
        }
        return view();
    }
};

TEST_F(PlayersTurnResume, RollsHoldsTheOfferAndTheExtraRollAreNotUndoneByAStop) {
    start_match();
    play_turn();

    // A roll stopped while its dice tumble comes back landed on the faces it drew.
    ASSERT_TRUE(click("GameManager.roll_button"));
    advance(0.3);
    TurnView before = view();
    before.roll_enabled = true; // as once the dice have settled
    EXPECT_EQ(restarted(), before);
    EXPECT_FALSE(text("GameManager.preview_texts[12]").empty());

    // Holds and a release.
    for (const char* die : {"GameManager.dice_list[1]", "GameManager.dice_list[3]",
                            "GameManager.dice_list[1]", "GameManager.dice_list[4]"}) {
        ASSERT_TRUE(click(die));
    }
    before = view();
    ASSERT_EQ(before.held, (std::array<bool, 5>{false, false, false, true, true}));
    EXPECT_EQ(restarted(), before);

    // The held dice stay through the next rolls; the last offers the extra roll.
    roll_and_settle();
    roll_and_settle();
    before = view();
    ASSERT_EQ(before.count, -1);
    ASSERT_TRUE(before.offer);
    EXPECT_EQ(restarted(), before);
    EXPECT_FLOAT_EQ(scale("GameManager.extra_roll_button"), 1.0f);

    // An advert refused leaves the offer; one watched gives the roll.
    gm().extra_roll();
    advance(0.5);
    before = view();
    ASSERT_EQ(before.count, 0);
    ASSERT_FALSE(before.offer);
    EXPECT_EQ(restarted(), before);

    // And the match goes on from there: the extra roll, the offer again, a mark.
    roll_and_settle();
    EXPECT_EQ(gm().count, -1);
    EXPECT_TRUE(shown("GameManager.extra_roll_button"));
    mark(12);
    ASSERT_TRUE(wait_for([this] { return gm().turn == Turn::Player; }, 30.0));
    EXPECT_EQ(gm().step, 2);
}

TEST_F(PlayersTurnResume, AMarkingFlightStoppedComesBackBeforeThePress) {
    // The press is no change a stop can undo to the player's gain: the turn comes back with its
    // dice, holds and rolls as they were, and the sheet as it was.
    start_match();
    roll_and_settle();
    ASSERT_TRUE(click("GameManager.dice_list[2]"));
    const TurnView before = view();
    ASSERT_TRUE(click(cell(12)));
    ASSERT_TRUE(click("GameManager.play_button"));
    advance(0.7);
    EXPECT_EQ(restarted(), before);
    EXPECT_EQ(gm().step, 0);
    EXPECT_EQ(text("GameManager.main_my_texts[12]"), "");
    // The landed dice are written as they are, without another roll.
    const std::string preview = text("GameManager.preview_texts[12]");
    mark(12);
    EXPECT_EQ(text("GameManager.main_my_texts[12]"), preview);
    EXPECT_EQ(gm().step, 1);
}

struct OpponentStop {
    const char* name;
    double at;
    bool yatzy_bonus = false;
    bool rival = false;
};

class OpponentReplay : public Resume, public ::testing::WithParamInterface<OpponentStop> {
protected:
    // The opponent's sheet and total as the table shows them.
    std::vector<std::string> opponent() {
        std::vector<std::string> t;
        for (int c = 0; c < 13; ++c) {
            t.push_back(text("GameManager.main_op_texts[" + std::to_string(c) + "]"));
        }
        t.push_back(text("GameManager.op_score_text"));
        return t;
    }

    // A roll whose dice are then made five sixes, and that category marked.
    void mark_sixes(int category) {
        roll_and_settle();
        set_dice(true, {6, 6, 6, 6, 6});
        frames(1);
        mark(category);
    }
};

TEST_P(OpponentReplay, AnOpponentsTurnStoppedAnywhereWritesWhatItWouldHaveWritten) {
    const OpponentStop stop = GetParam();
    engine().random().seed(23);
    start_match(stop.rival ? "Menu.open_choosing_multi" : "Menu.open_choosing");
    if (stop.yatzy_bonus) {
        mark_sixes(11); // Yatzy written
        ASSERT_TRUE(wait_for([this] { return gm().turn == Turn::Player; }, 30.0));
        mark_sixes(5); // five alike again: the bonus, and the emblem shakes as the turn passes
        ASSERT_TRUE(gm().player_yatzy);
    } else {
        play_turn();
        roll_and_settle();
        mark(12);
    }
    ASSERT_EQ(gm().turn, Turn::Bot);
    advance(stop.at);
    ASSERT_EQ(gm().turn, Turn::Bot) << "the turn ended before the stop";
    const std::map<std::string, std::int32_t, std::less<>> at_stop = engine().prefs().all();
    ASSERT_TRUE(wait_for([this] { return gm().turn == Turn::Player; }, 30.0));
    const std::vector<std::string> unstopped = opponent();

    // The app again, on the store as the stop left it.
    engine().prefs().clear();
    for (const auto& [key, value] : at_stop) {
        store(key, value);
    }
    engine().random().seed(4242);
    restart();
    resume();
    ASSERT_EQ(gm().turn, Turn::Bot);
    ASSERT_TRUE(wait_for([this] { return gm().turn == Turn::Player; }, 30.0));
    EXPECT_EQ(opponent(), unstopped);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, OpponentReplay,
    ::testing::Values(OpponentStop{"panel_opening", 0.2}, OpponentStop{"first_throw", 2.5},
                      OpponentStop{"second_throw", 5.5}, OpponentStop{"third_throw", 9.0},
                      OpponentStop{"writing", 11.0}, OpponentStop{"bonus_at_once", 0.05, true},
                      OpponentStop{"bonus_later", 3.0, true},
                      OpponentStop{"rival", 4.0, false, true}),
    [](const ::testing::TestParamInfo<OpponentStop>& info) { return info.param.name; });

} // namespace
