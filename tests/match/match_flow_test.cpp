// The match controller's start, the player's rolls with the roll counter, the lights and the
// extra roll, the layout scale, and the dice assist's decision and steered faces.
#include "platform/core/debug_log.h"
#include "platform/core/random.h"

#include "match/dice_assist.h"
#include "match/game_fixture.h"

#include <gmock/gmock.h>

namespace {

using test::design_names;
using ::testing::ElementsAre;

// Drives the match controller in a headless game scene by pressing its registered controls and
// stepping virtual time, then checks the roll count, lights, buttons, labels, stored preferences
// and recorded events. The roll count links most of these tests: a press lowers it, an extra roll
// raises it, and the light with the matching index goes out or comes back. Preferences are set
// before the scene loads, because the controller takes them up as the match starts. Recorders are
// emptied before a measured step, so a check sees only that step's events. The dice assist tests
// need no scene and run on seeded random sources.
class MatchFlow : public test::GameSceneTest {};

TEST_F(MatchFlow, StartCountsTheMatchAndReportsItsType) {
    engine().prefs().set_int("user_level", 3);
    engine().prefs().set_int("coins", 750);
    start_game();
    // The fallback of -1 cannot pass for a count, so the 1 must really have been stored by this
    // start.
    EXPECT_EQ(engine().prefs().get_int("number_of_play", -1), 1);
    EXPECT_EQ(backend_.analytics().initialize_calls(), 1);
    const auto events = backend_.analytics().take();
    // An assertion rather than an expectation, because the lines below index the first three
    // events.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, platform::AnalyticsEvent::Kind::Progression);
    EXPECT_EQ(events[0].status, platform::ProgressionStatus::Start);
    // The first two names carry the stored level 3 and the 750 coins set above.
    EXPECT_THAT(events[0].names, ElementsAre("UserLevel_3", "Coins750", "Level_Progress"));
    EXPECT_EQ(events[1].name, "GameType:Singleplayer");
    EXPECT_FALSE(events[1].value.has_value());
    // The card theme follows the game type.
    EXPECT_EQ(events[2].name, "Theme:Set:0");
    EXPECT_FALSE(events[2].value.has_value());
    EXPECT_EQ(text("GameManager.whose_score"), "THEIR SCORE :");
    EXPECT_FALSE(gm().isMulti);
}

TEST_F(MatchFlow, OnlyAStoredOneMakesAMultiplayerMatch) {
    struct Case {
        int stored;
        bool multi;
    };

    // All three matches run in one engine, so the count of matches played adds up to 3 by the end,
    // while the recorded events are taken in each pass and do not carry over.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{0, false}}) {
        engine().prefs().set_int("isMulti", c.stored);
        start_game();
        EXPECT_EQ(gm().isMulti, c.multi) << c.stored;
        // The caption a multiplayer match sets is the one every match shows.
        EXPECT_EQ(text("GameManager.whose_score"), "THEIR SCORE :");
        EXPECT_THAT(
            design_names(backend_.analytics()),
            ElementsAre(c.multi ? "GameType:Multiplayer" : "GameType:Singleplayer", "Theme:Set:0"));
    }
    EXPECT_EQ(engine().prefs().get_int("number_of_play", 0), 3);
}

TEST_F(MatchFlow, TheTableStartsReadyForTheFirstRoll) {
    start_game();
    EXPECT_EQ(gm().turn, yatzy::GameManager::Turn::Player);
    EXPECT_EQ(gm().state, yatzy::GameManager::State::Playing);
    // The count is the index of the next light to go out, not the number of rolls: 2 means three
    // rolls are left, 0 means one, and -1 means none.
    EXPECT_EQ(gm().count, 2);
    EXPECT_THAT(gm().dice_values, ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(enabled("GameManager.roll_button"));
    EXPECT_FALSE(enabled("GameManager.play_button"));
    EXPECT_FALSE(object("GameManager.extra_roll_button").active_self());
    EXPECT_EQ(object("GameManager.extra_roll_button").local_scale().x, 0.0f);
    EXPECT_FALSE(object("GameManager.panel").active_self());
    EXPECT_FALSE(object("GameManager.my_tick").active_self());
    EXPECT_FALSE(object("GameManager.bot_tick").active_self());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(object("GameManager.lights[" + std::to_string(i) + "]").active_self());
    }
    // The roll button pulses twice: 1.2 at 0.5 s, back to 1 at 1 s, again by 2 s.
    run_until(0.5);
    EXPECT_NEAR(object("GameManager.roll_button").local_scale().x, 1.2f, 1e-3f);
    run_until(2.0);
    EXPECT_NEAR(object("GameManager.roll_button").local_scale().x, 1.0f, 1e-3f);
}

TEST_F(MatchFlow, ASecondControllerRemovesItself) {
    start_game();
    yatzy::GameManager* first = &gm();
    platform::SceneObject& extra = engine().create_object("second");
    extra.add_component<yatzy::GameManager>();
    // The second controller needs a frame to find the first one and remove itself. Its whole
    // object goes, not just the component.
    frames(1);
    EXPECT_EQ(yatzy::GameManager::instance, first);
    EXPECT_EQ(engine().find_object("second"), nullptr);
    // Still 1: the surplus controller must not count a second match.
    EXPECT_EQ(engine().prefs().get_int("number_of_play", 0), 1);
}

TEST_F(MatchFlow, LayoutScaleFollowsTheScreenShape) {
    start_game();

    struct Case {
        int w, h;
        float scale;
        float tagged; // the tagged objects' scale afterwards, from 0.7
    };

    // 16/9 over the screen's height / width, at most 1: a taller screen shrinks the tagged parts
    // of the table, 16:9 sets them to 1, a wider one leaves them alone.
    for (const Case c : {Case{1080, 1920, 1.0f, 1.0f}, Case{1080, 2340, 0.8205128f, 0.8205128f},
                         Case{1440, 3200, 0.8f, 0.8f}, Case{1536, 2048, 1.0f, 0.7f},
                         Case{1600, 900, 1.0f, 0.7f}}) {
        backend_.device().set_screen(c.w, c.h);
        auto tagged = engine().find_objects_with_tag("size");
        // Without a tagged object the loops below would check nothing and still pass.
        ASSERT_FALSE(tagged.empty());
        for (auto* o : tagged) {
            // None of the expected scales is 0.7, so a part left alone can be told from one set to
            // 1. It is reset in each case because the previous one may have changed it.
            o->set_local_scale(0.7f);
        }
        gm().set_sizes();
        EXPECT_NEAR(gm().scale, c.scale, 1e-5f) << c.w << "x" << c.h;
        for (auto* o : tagged) {
            EXPECT_NEAR(o->local_scale().y, c.tagged, 1e-5f) << o->name();
        }
    }
}

TEST_F(MatchFlow, ThreeRollsUseTheLightsAndTheLastOffersAnExtraRoll) {
    start_game();
    // Drops the events of the match's start, so that the list checked after the loop holds only
    // the roll button's.
    backend_.analytics().take();
    for (int roll = 0; roll < 3; ++roll) {
        // The lights go out from index 2 down to 0, and the count after each press is one below
        // the light just used: 1, 0, then -1.
        const int light = 2 - roll;
        EXPECT_TRUE(click("GameManager.roll_button"));
        EXPECT_EQ(gm().count, light - 1);
        EXPECT_EQ(object("GameManager.extra_roll_button").active_self(), roll == 2);
        // Just past the light's 0.2 s fade; the light is deactivated only when the fade is over.
        // With the 1.6 s below this makes 1.81 s, enough for the 1.75 s throw to end before the
        // next press.
        advance(0.21);
        EXPECT_FALSE(object("GameManager.lights[" + std::to_string(light) + "]").active_self());
        advance(1.6);
    }
    EXPECT_NEAR(object("GameManager.extra_roll_button").local_scale().x, 1.0f, 1e-4f);
    EXPECT_THAT(design_names(backend_.analytics()),
                ElementsAre("RollButton:0False", "RollButton:0False", "RollButton:0False"));

    // No roll left: the button looks disabled, and an extra roll brings it back.
    EXPECT_FALSE(enabled("GameManager.roll_button"));
    // The fourth press: nothing moves, nothing is sent.
    const auto values = gm().dice_values;
    // The click still reports true on the disabled button, since it tells that the button was hit,
    // not that a roll followed.
    EXPECT_TRUE(click("GameManager.roll_button"));
    advance(2.0);
    EXPECT_EQ(gm().count, -1);
    EXPECT_EQ(gm().dice_values, values);
    EXPECT_TRUE(backend_.analytics().take().empty());

    // Called directly, without the offer button, which only asks for an advert. The count goes
    // from -1 to 0, so light 0 is the one that returns.
    gm().extra_roll();
    EXPECT_EQ(gm().count, 0);
    EXPECT_TRUE(enabled("GameManager.roll_button"));
    EXPECT_TRUE(object("GameManager.lights[0]").active_self());
    // Just past the 0.4 s in which the offer shrinks away before it is deactivated.
    advance(0.41);
    EXPECT_FALSE(object("GameManager.extra_roll_button").active_self());
    EXPECT_NEAR(object("GameManager.lights[0]").local_scale().x, 1.0f, 1e-4f);

    // One more roll, which offers the extra roll again.
    EXPECT_TRUE(click("GameManager.roll_button"));
    EXPECT_EQ(gm().count, -1);
    EXPECT_TRUE(object("GameManager.extra_roll_button").active_self());
}

TEST_F(MatchFlow, ARollRightAfterAnExtraRollKeepsTheOfferShown) {
    start_game();
    for (int roll = 0; roll < 3; ++roll) {
        roll_and_settle();
    }
    gm().extra_roll();
    frames(2);
    EXPECT_TRUE(click("GameManager.roll_button")); // within the offer's 0.4 s hide
    // Well past the end of the hide begun by the extra roll. If that hide were left running, it
    // would deactivate the offer that the new roll has just shown.
    advance(1.0);
    EXPECT_TRUE(object("GameManager.extra_roll_button").active_self());
    EXPECT_NEAR(object("GameManager.extra_roll_button").local_scale().x, 1.0f, 1e-4f);
}

TEST_F(MatchFlow, AnExtraRollRightAfterTheThirdKeepsItsLightLit) {
    start_game();
    for (int roll = 0; roll < 2; ++roll) {
        roll_and_settle();
    }
    EXPECT_TRUE(click("GameManager.roll_button")); // light 0 starts its 0.2 s fade
    // Three frames are 0.05 s, so the extra roll comes while light 0 is still fading. The fade's
    // end must not switch off the light that was just given back.
    frames(3);
    gm().extra_roll();
    advance(1.0);
    EXPECT_EQ(gm().count, 0);
    EXPECT_TRUE(object("GameManager.lights[0]").active_self());
    EXPECT_NEAR(object("GameManager.lights[0]").local_scale().x, 1.0f, 1e-4f);
}

TEST_F(MatchFlow, TheOfferAsksForAnAdvertAndGrantsNothingByItself) {
    start_game();
    for (int roll = 0; roll < 3; ++roll) {
        roll_and_settle();
    }
    // Empties the log, so that the one line expected below comes from the press.
    engine().log().take();
    EXPECT_TRUE(click("GameManager.extra_roll_button"));
    EXPECT_EQ(gm().count, -1);
    ASSERT_EQ(engine().log().lines().size(), 1u);
    EXPECT_NE(engine().log().lines()[0].find("show_rewarded_ad"), std::string::npos);
}

TEST_F(MatchFlow, TheRollButtonComesBackOneFrameAfterTheDiceSettle) {
    start_game();
    EXPECT_TRUE(click("GameManager.roll_button"));
    EXPECT_FALSE(enabled("GameManager.roll_button"));
    EXPECT_FALSE(enabled("GameManager.play_button"));
    frames(104); // 1.733 s
    EXPECT_TRUE(gm().dice_list[0]->tween.is_active());
    frames(1); // 1.75 s: the throw is over
    EXPECT_FALSE(gm().dice_list[0]->tween.is_active());
    EXPECT_FALSE(enabled("GameManager.roll_button"));
    EXPECT_EQ(text("GameManager.preview_texts[12]"), "");
    frames(1);
    // The routine that waits for the dice resumes on the frame after the throw ends, and brings
    // back the button and the previews together.
    EXPECT_TRUE(enabled("GameManager.roll_button"));
    EXPECT_EQ(text("GameManager.preview_texts[12]"), std::to_string(gm().get_all_sum()));
}

TEST_F(MatchFlow, WithEveryDieHeldARollUsesALightAndMovesNothing) {
    start_game();
    roll_and_settle();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(click("GameManager.dice_list[" + std::to_string(i) + "]"));
    }
    advance(0.2);
    const auto values = gm().dice_values;
    // The first roll and the five holds have left events and sounds behind; both recorders are
    // emptied so that only the second roll is measured.
    backend_.analytics().take();
    backend_.audio().take();
    EXPECT_TRUE(click("GameManager.roll_button"));
    EXPECT_EQ(gm().count, 0);
    // The press is reported and costs a light even though no die moves.
    EXPECT_EQ(design_names(backend_.analytics()).size(), 1u);
    EXPECT_EQ(gm().dice_values, values);
    EXPECT_FALSE(gm().dice_list[0]->tween.is_active());
    frames(1); // the first die's throw was over long ago: previews return at once
    EXPECT_TRUE(enabled("GameManager.roll_button"));
    advance(1.0);
    EXPECT_TRUE(backend_.audio().take().empty()); // no die was thrown
}

// --- dice assist

using yatzy::dice_assist::Situation;

// Whether `decide` gives `expected(draw)` for the one number it may draw, across seeds; the
// draw is read from a copy of the random source.
void expect_decision(const Situation& s, const std::function<bool(int draw)>& expected,
                     bool draws) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        platform::Random random(seed);
        // The copy must be made before the decision advances the source; it then yields the same
        // number that the decision drew.
        platform::Random copy = random;
        const bool got = yatzy::dice_assist::decide(s, random);
        const int draw = copy.range(0, 100);
        EXPECT_EQ(got, expected(draw)) << "seed " << seed;
        // Exactly one number was drawn when a chance applied, none otherwise.
        platform::Random after(seed);
        if (draws) {
            after.range(0, 100);
        }
        // Equal next numbers show that both sources stand at the same point, so a missing or an
        // additional draw is noticed even when the decision itself is right.
        EXPECT_EQ(random.next_u32(), after.next_u32()) << "seed " << seed;
    }
}

TEST(DiceAssist, DecisionBoundaries) {
    // The limit is captured by value, because the returned function outlives the call that made
    // it.
    auto below = [](int limit) { return [limit](int d) { return d < limit; }; };
    auto never = [](int) { return false; };
    auto always = [](int) { return true; };

    struct Case {
        const char* what;
        // The fields are, in order, the player's score, the opponent's score, positive_winner, the
        // multiplayer flag and number_of_play.
        Situation s;
        std::function<bool(int)> expected;
        bool draws;
    };

    // A cancelled case still draws: with both scores 0 and positive_winner 2, a draw of 17 is
    // below 40, yet the answer is no. Forcing with -2 wins over the multiplayer flag and a
    // number_of_play of 9, and it too leaves the draw in place when the score calls for one.
    const std::vector<Case> cases = {
        {"my_score 10: 40 %", {10, 0, 0, false, 1}, below(40), true},
        {"my_score 11: none", {11, 0, 0, false, 1}, never, false},
        {"behind by 5: 10 %", {20, 25, 0, false, 1}, below(10), true},
        {"behind by 4: none", {20, 24, 0, false, 1}, never, false},
        {"positive_winner 1 allows", {0, 0, 1, false, 1}, below(40), true},
        {"positive_winner 2 cancels", {0, 0, 2, false, 1}, never, true},
        {"multiplayer cancels", {0, 0, 0, true, 1}, never, true},
        {"number_of_play 5 allows", {0, 0, 0, false, 5}, below(40), true},
        {"number_of_play 6 cancels", {0, 0, 0, false, 6}, never, true},
        {"positive_winner -1 adds nothing", {50, 0, -1, false, 1}, never, false},
        {"positive_winner -2 forces", {50, 0, -2, true, 9}, always, false},
        {"positive_winner -2 forces over a draw", {0, 0, -2, true, 9}, always, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_decision(c.s, c.expected, c.draws);
    }
}

TEST(DiceAssist, ThresholdDependsOnTheMatchesPlayed) {
    EXPECT_EQ(yatzy::dice_assist::threshold(2), 65);
    EXPECT_EQ(yatzy::dice_assist::threshold(3), 50);
    EXPECT_EQ(yatzy::dice_assist::threshold(0), 65);
}

TEST(DiceAssist, SteeredFacesStayOnTheDieAndWrapAfterSix) {
    platform::Random random(11);
    // Eight slots let a face from 1 to 6 be its own index; slots 0 and 7 stay empty.
    std::array<int, 8> seen{};
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const int face = yatzy::dice_assist::next_face(6, 65, random);
        // The range is asserted before the face is used as an index, so a bad face ends the test
        // instead of writing outside the array.
        ASSERT_GE(face, 1);
        ASSERT_LE(face, 6);
        ++seen[static_cast<std::size_t>(face)];
    }
    // After a six: 6 stays and 1 follows, each 65/200 of the time plus a fair share of 35 %.
    const double fair = 0.35 / 6.0;
    // The expected share is 0.325 + 0.0583 = 0.383. Over 20000 throws its standard deviation is
    // about 0.0034, so the tolerance of 0.015 leaves room for chance, and the fixed seed makes the
    // result repeatable.
    EXPECT_NEAR(seen[6] / double(n), 0.325 + fair, 0.015);
    EXPECT_NEAR(seen[1] / double(n), 0.325 + fair, 0.015);
    // A face that is neither the old one nor the next gets only its part of the fair 35 %, about
    // 0.058.
    EXPECT_NEAR(seen[3] / double(n), fair, 0.01);
}

TEST_F(MatchFlow, AForcedAssistStillThrowsFairFaces) {
    // With -2 the decision is yes whatever is drawn, as the boundary cases above show.
    engine().prefs().set_int("positive_winner", -2);
    start_game();
    for (int roll = 0; roll < 3; ++roll) {
        roll_and_settle();
        // Only the first five entries belong to dice; the array holds six.
        for (int i = 0; i < 5; ++i) {
            EXPECT_GE(gm().dice_values[static_cast<std::size_t>(i)], 1);
            EXPECT_LE(gm().dice_values[static_cast<std::size_t>(i)], 6);
        }
    }
}

} // namespace
