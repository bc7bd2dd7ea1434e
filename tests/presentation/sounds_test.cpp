// The effects player and the fireworks' sound loops on the game scene: registration across
// scenes, the stored sound switch, the draws that pick a clip, the loops' times, and the flare.
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/world/audio_source.h"

#include "match/game_fixture.h"
#include "presentation/fireworks_particle_sound_system.h"
#include "presentation/rotate_flare_holder.h"
#include "presentation/sounds.h"

#include <gmock/gmock.h>

namespace {

using yatzy::FireworksParticleSoundSystem;
using yatzy::Sounds;

// Sounds are triggered on the game scene, and the headless audio's record of clip names is
// compared with what should have been heard. Taking the record also empties it, so tests take it
// once after setup to drop earlier sounds. The stored sound switch must be set before start_game
// for the players to begin muted. Random choices are fixed by reseeding the engine's generator,
// and the loops' times are read frame by frame in virtual time. The flare test at the end uses
// backends of its own without this fixture.
class SoundsTest : public test::GameSceneTest {
protected:
    // A seed whose first draw from 0..99 is `value`.
    static std::uint64_t seed_drawing(int value) {
        // The search has no upper end, so `value` must lie in 0 to 99 or it would never return.
        for (std::uint64_t seed = 1;; ++seed) {
            platform::Random r(seed);
            if (r.range(0, 100) == value) {
                return seed;
            }
        }
    }

    // Shows the fireworks (they rest hidden after the first frame) and starts their loops.
    FireworksParticleSoundSystem& start_fireworks() {
        object("FireworksParticleSoundSystem").set_active(true);
        // The instance is used at once, so start_game must have run before this is called.
        FireworksParticleSoundSystem& f = *FireworksParticleSoundSystem::instance;
        f.start_fireworks();
        return f;
    }
};

TEST_F(SoundsTest, TheFirstPlayerStaysForEveryLaterScene) {
    start_game();
    Sounds* first = Sounds::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->audio_core, first->object().get_component<platform::AudioSource>());
    EXPECT_TRUE(first->object().kept_across_scenes());
    // Loading the scene a second time must leave the first player as the instance and keep no
    // second one.
    start_game();
    frames(1);
    EXPECT_EQ(Sounds::instance, first);
    int players = 0;
    for (auto* o : engine().find_objects_with_tag("")) {
        // The comparison adds 1 for each object that carries the component.
        players += o->get_component<Sounds>() != nullptr;
    }
    EXPECT_EQ(players, 1);
    first->drop_sound();
    EXPECT_THAT(backend_.audio().take(), ::testing::ElementsAre("drop"));
}

TEST_F(SoundsTest, SoundOffMutesUntilTurnedOnAgain) {
    engine().prefs().set_int("sound", 0);
    start_game();
    frames(1);
    backend_.audio().take();
    Sounds::instance->drop_sound();
    EXPECT_TRUE(backend_.audio().take().empty());
    Sounds::instance->audio_core->mute = false; // as the menu's sound button does
    Sounds::instance->coin_sound();
    EXPECT_THAT(backend_.audio().take(), ::testing::ElementsAre("coin"));
}

// The clip played twice in a row must be heard twice, in the order of the calls.
TEST_F(SoundsTest, EachOperationPlaysItsClip) {
    start_game();
    backend_.audio().take();
    Sounds& s = *Sounds::instance;
    s.going_sound();
    s.drop_sound();
    s.coin_sound();
    s.level_up_sound();
    s.level_up_sound();
    s.winning_sound();
    s.fiyu_sound();
    s.fireCracker_sound();
    EXPECT_THAT(backend_.audio().take(),
                ::testing::ElementsAre("going", "drop", "coin", "level_up", "level_up", "winning",
                                       "fiyu", "fireCracker"));
}

TEST_F(SoundsTest, DrawsPickTheShakeAndTheRollSounds) {
    start_game();
    backend_.audio().take();

    // The draws sit on both sides of each limit: below 10 picks the first shake and 10 the second,
    // while a roll is silent up to 50 and heard from 51.
    struct Case {
        int draw;
        void (Sounds::*play)();
        std::vector<std::string> heard;
    };

    const std::vector<Case> cases = {
        {9, &Sounds::shake_sound, {"shake"}}, {10, &Sounds::shake_sound, {"shake_2"}},
        {0, &Sounds::shake_sound, {"shake"}}, {50, &Sounds::roll_sound, {}},
        {51, &Sounds::roll_sound, {"roll"}},  {99, &Sounds::roll_sound, {"roll"}},
    };
    for (const auto& c : cases) {
        // Seeding comes right before each play, so that no other draw can use up the chosen value.
        engine().random().seed(seed_drawing(c.draw));
        (Sounds::instance->*c.play)();
        EXPECT_EQ(backend_.audio().take(), c.heard) << c.draw;
    }
}

TEST_F(SoundsTest, FireworksLoopEverySixAndSixPointTwoSeconds) {
    start_game();
    frames(1);
    backend_.audio().take();
    const double t0 = engine().time();
    start_fireworks();
    std::vector<double> fiyu;
    std::vector<double> cracker;
    // Times are rounded to sixtieths of a second to remove the error of summed frames. Any clip
    // other than "fiyu" is noted as a cracker.
    auto note = [&] {
        for (const auto& s : backend_.audio().take()) {
            const double at = std::round((engine().time() - t0) * 60.0) / 60.0;
            (s == "fiyu" ? fiyu : cracker).push_back(at);
        }
    };
    // Both loops sound at once on starting, so this is taken before any frame runs.
    note();
    while (engine().time() < t0 + 13.0) {
        backend_.frame();
        note();
    }
    ASSERT_EQ(fiyu.size(), 3u);
    ASSERT_EQ(cracker.size(), 3u);
    EXPECT_DOUBLE_EQ(fiyu[0], 0.0);
    EXPECT_NEAR(fiyu[1], 6.0, 1e-9);
    EXPECT_NEAR(fiyu[2], 12.0, 1e-9);
    EXPECT_DOUBLE_EQ(cracker[0], 0.0);
    // Each repeat of this loop may fall one frame off, so the tolerance grows from one sixtieth to
    // two.
    EXPECT_NEAR(cracker[1], 6.2, 1.0 / 60.0);
    EXPECT_NEAR(cracker[2], 12.4, 2.0 / 60.0);

    // Switching the object off stops both loops.
    object("FireworksParticleSoundSystem").set_active(false);
    // The wait is longer than two rounds of either loop, so one still running would be heard.
    advance(13.0);
    EXPECT_TRUE(backend_.audio().take().empty());
}

TEST_F(SoundsTest, FireworksStaySilentWithSoundOff) {
    engine().prefs().set_int("sound", 0);
    start_game();
    frames(1);
    EXPECT_FALSE(object("FireworksParticleSoundSystem").active_self()); // resting hidden
    backend_.audio().take();
    FireworksParticleSoundSystem& f = start_fireworks();
    EXPECT_TRUE(f.audio_core->mute);
    EXPECT_TRUE(f.audio_core_2->mute);
    // Seven seconds pass the first repeats at 6 and 6.2 seconds as well as the start.
    advance(7.0);
    EXPECT_TRUE(backend_.audio().take().empty());
}

TEST_F(SoundsTest, AFireworksCopyDoesNotTakeOver) {
    start_game();
    FireworksParticleSoundSystem* first = FireworksParticleSoundSystem::instance;
    ASSERT_NE(first, nullptr);
    platform::SceneObject& other = engine().create_object("more_fireworks");
    other.add_component<FireworksParticleSoundSystem>();
    frames(1);
    EXPECT_EQ(FireworksParticleSoundSystem::instance, first);
    // Removing the copy must not clear the instance, which still belongs to the first.
    other.destroy();
    frames(1);
    EXPECT_EQ(FireworksParticleSoundSystem::instance, first);
}

TEST(RotateFlare, TurnsAboutItsOwnAxesAtFixedRatesInSteps) {
    platform::HeadlessBackend backend;
    platform::SceneObject& flare = backend.engine().create_object("flare");
    flare.add_component<yatzy::RotateFlareHolder>();
    // Frames up to the first step, so that the next starts from nothing pending.
    flare.set_local_rotation(platform::Quat(1, 0, 0, 0));
    while (flare.local_rotation() == platform::Quat(1, 0, 0, 0)) {
        backend.frame();
    }
    flare.set_local_rotation(platform::Quat(1, 0, 0, 0));
    // Still between steps, then the whole time since the last step at once.
    double held = 0.0;
    // The small margin keeps rounding in the sum from counting the frame that reaches the step as
    // one still waiting.
    while (held + backend.step() < yatzy::RotateFlareHolder::step_seconds - 1e-6) {
        backend.frame();
        held += backend.step();
        EXPECT_EQ(flare.local_rotation(), platform::Quat(1, 0, 0, 0));
    }
    backend.frame();
    const float dt = static_cast<float>(held + backend.step());
    // Rotations give different results in a different order, so the three factors must stay as
    // they are.
    const platform::Quat expected = platform::angle_axis(60.0f * dt, {0, -1, 0}) *
                                    platform::angle_axis(30.0f * dt, {-1, 0, 0}) *
                                    platform::angle_axis(12.0f * dt, {0, 0, -1});
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::fabs(glm::dot(flare.local_rotation(), expected)), 1.0f, 1e-5f);

    // Over one second the turn is the same at 30 and at 60 frames per second, near enough.
    auto after_one_second = [](double step) {
        platform::HeadlessOptions options;
        options.step = step;
        platform::HeadlessBackend b(std::move(options));
        platform::SceneObject& f = b.engine().create_object("flare");
        f.add_component<yatzy::RotateFlareHolder>();
        b.frame();
        f.set_local_rotation(platform::Quat(1, 0, 0, 0));
        b.advance(1.0);
        return f.local_rotation();
    };
    const platform::Quat a = after_one_second(1.0 / 60.0);
    const platform::Quat b = after_one_second(1.0 / 30.0);
    // Rounding can lift the product just above 1, where acos has no result, so it is capped.
    const float angle_between =
        glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
    // The fastest axis turns 60 degrees a second, so one frame of a thirtieth is worth 2 degrees.
    EXPECT_LT(angle_between, 2.0f);
}

} // namespace
