// A die's throw, tumbles and hold, on the game scene's own dice.
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

#include "match/game_fixture.h"

#include <cmath>

namespace {

using yatzy::Dice;

// Drives single dice of the loaded game scene through throws, holds and tumbles, stepping virtual
// time at 60 frames a second between checks. SetUp loads the scene first, because the die accessor
// goes through the running game manager. A throw changes the value at the call and the rotation
// over 1.75 s, so tests read the value at once and compare orientations after the settling time.
// Sound tests empty the recorded sounds before they count new ones.
class DiceTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        start_game();
    }

    Dice& die(std::size_t i = 0) { return *gm().dice_list[i]; }

    // Whether the die's rotation is the orientation that shows face v.
    static bool shows(const Dice& d, int v) {
        const platform::Quat want = platform::from_euler(Dice::face_orientation(v));
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. The limit 0.9999 lets the die be about 1.6 degrees off the face.
        return std::fabs(glm::dot(d.object().local_rotation(), want)) > 0.9999f;
    }
};

TEST_F(DiceTest, AThrowSetsTheValueAtOnceAndShowsItWhenItSettles) {
    die().roll_the_dice(4);
    EXPECT_EQ(die().value, 4);
    EXPECT_FALSE(die().tween.empty());
    EXPECT_TRUE(die().tween.is_active());
    EXPECT_EQ(die().object().local_scale().x, 0.0f);
    frames(12); // 0.2 s
    EXPECT_NEAR(die().object().local_scale().x, gm().scale, 1e-5f);
    // 12 + 92 = 104 frames is 1.733 s, the last frame before the throw ends at 105 frames.
    frames(92); // 1.733 s
    EXPECT_TRUE(die().tween.is_active());
    frames(1); // 1.75 s
    EXPECT_FALSE(die().tween.is_active());
    EXPECT_TRUE(shows(die(), 4));
    const platform::Vec3 e = die().object().local_euler();
    EXPECT_NEAR(e.x, -90.0f, 1e-2f);

    for (int i = 0; i < 50; ++i) {
        // -1 asks for a random face. No frame runs between the 50 throws, so a throw must also be
        // able to restart one under way.
        die(1).roll_the_dice(-1);
        ASSERT_GE(die(1).value, 1);
        ASSERT_LE(die(1).value, 6);
    }
}

TEST_F(DiceTest, AThrowStartsFromTheDiesPlace) {
    const platform::Vec3 home = die(2).base_position;
    die(2).object().set_position({0.0f, 0.0f, 0.0f});
    die(2).roll_the_dice(6);
    EXPECT_EQ(die(2).object().position(), home);
    run_until(1.8);
    EXPECT_TRUE(shows(die(2), 6));
}

TEST_F(DiceTest, RotationVectorStoresOnlyAGivenValue) {
    die().value = 3;
    // -1 reads the stored value: 3 gives (90, 0, 0) and stays stored.
    EXPECT_EQ(die().get_rotation_vector(-1), platform::Vec3(90.0f, 0.0f, 0.0f));
    EXPECT_EQ(die().value, 3);
    EXPECT_EQ(die().get_rotation_vector(0), platform::Vec3(0.0f));
    EXPECT_EQ(die().value, 0);
    // 0 and 7 are no faces, yet they are stored and give the zero vector, the same result as face
    // 2.
    EXPECT_EQ(die().get_rotation_vector(7), platform::Vec3(0.0f));
    EXPECT_EQ(die().value, 7);
    EXPECT_EQ(die().get_rotation_vector(1), platform::Vec3(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(die().get_rotation_vector(5), platform::Vec3(180.0f, 0.0f, 0.0f));
    EXPECT_EQ(die().get_rotation_vector(6), platform::Vec3(0.0f, -90.0f, 0.0f));
    EXPECT_EQ(die().get_rotation_vector(2), platform::Vec3(0.0f));
}

TEST_F(DiceTest, ADieOfScaleZeroCannotBeHeld) {
    ASSERT_EQ(die().object().local_scale().x, 0.0f);
    die().lock_unlock();
    EXPECT_FALSE(die().isLocked);
    EXPECT_FALSE(die().lock_light->active_self());
}

TEST_F(DiceTest, HoldAndReleaseFadeTheLockLight) {
    die().roll_the_dice(2);
    run_until(2.0);
    ASSERT_NE(die().sr, nullptr);
    die().lock_unlock();
    EXPECT_TRUE(die().isLocked);
    EXPECT_TRUE(die().lock_light->active_self());
    EXPECT_EQ(die().sr->color.a, 0.0f);
    advance(0.11);
    EXPECT_NEAR(die().sr->color.a, 1.0f, 1e-5f);
    die().lock_unlock();
    EXPECT_FALSE(die().isLocked);
    EXPECT_TRUE(die().lock_light->active_self()); // fading out
    advance(0.11);
    EXPECT_FALSE(die().lock_light->active_self());
}

TEST_F(DiceTest, AQuickSecondTapKeepsTheLightWithTheHold) {
    die().roll_the_dice(2);
    run_until(2.0);
    die().lock_unlock();
    advance(0.2);
    die().lock_unlock(); // release: fading out
    // Two frames are about 0.03 s, well inside the fade-out. The new hold has to stop that fade,
    // or its end would switch the light off under a held die.
    frames(2);
    die().lock_unlock(); // held again before the fade ended
    advance(0.3);
    EXPECT_TRUE(die().isLocked);
    EXPECT_TRUE(die().lock_light->active_self());
    EXPECT_NEAR(die().sr->color.a, 1.0f, 1e-5f);
}

TEST_F(DiceTest, ATumbleKeepsTheFaceAndReleasesWithoutTouchingTheLight) {
    die().roll_the_dice(5);
    run_until(2.0);
    die().lock_unlock();
    advance(0.2);
    die().roll();
    EXPECT_FALSE(die().isLocked);
    EXPECT_TRUE(die().lock_light->active_self());
    EXPECT_EQ(die().value, 5);
    advance(3.0);
    EXPECT_FALSE(shows(die(), 5)); // still turning
    advance(0.75);
    EXPECT_TRUE(shows(die(), 5));
    EXPECT_EQ(die().value, 5);
}

TEST_F(DiceTest, TheEndlessTumbleSettlesAfter25point6Seconds) {
    die().value = 3;
    die().roll_infinite();
    // Drops sounds recorded so far, so the last check sees only what the tumble itself plays.
    backend_.audio().take();
    advance(25.5);
    EXPECT_FALSE(shows(die(), 3));
    advance(0.2);
    EXPECT_TRUE(shows(die(), 3));
    EXPECT_TRUE(backend_.audio().take().empty());
}

TEST_F(DiceTest, FiveDiceShakeWithinHalfASecondThenAskForTheRollSound) {
    backend_.audio().take();
    const double t0 = engine().time();
    for (Dice* d : gm().dice_list) {
        d->roll_the_dice(-1);
    }
    int shakes = 0;
    int rolls = 0;
    // 29 frames stay just short of half a second, when shakes may sound but no roll sound may.
    // Taking the sounds empties the record, so none is counted twice.
    for (int f = 0; f < 29; ++f) { // up to 0.483 s
        backend_.frame();
        for (const auto& s : backend_.audio().take()) {
            shakes += s == "shake" || s == "shake_2";
            rolls += s == "roll";
        }
    }
    EXPECT_EQ(rolls, 0);
    run_until(t0 + 0.52);
    for (const auto& s : backend_.audio().take()) {
        shakes += s == "shake" || s == "shake_2";
        rolls += s == "roll";
    }
    EXPECT_EQ(shakes, 5);
    // Only an upper bound: five dice may ask for the roll sound, but fewer may be recorded.
    EXPECT_LE(rolls, 5);
    advance(2.0);
    EXPECT_TRUE(backend_.audio().take().empty());
}

} // namespace
