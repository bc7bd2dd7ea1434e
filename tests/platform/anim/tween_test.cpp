// Tween timing: values at given times with delay, easing and loops; sequences; completion; kill;
// a tween reading its start value when it starts; dying with its target.
#include "platform/ui/image.h"
#include "platform/ui/tweens.h"

#include "support/headless_fixture.h"

using platform::Ease;
using platform::Vec3;
namespace tween = platform::tween;

// Runs frames of a headless engine up to chosen engine times and checks what the tweens have
// written to one scene object by then. GoogleTest builds a new fixture for each test, so the
// clock, the tweens and the object start afresh. The object is made in a member initialiser, so
// engine() has to work once the base constructor is done, before SetUp. Times passed to run_until
// count from the engine's start, not from the previous call.
class Tweens : public test::HeadlessTest {
protected:
    platform::SceneObject& obj = engine().create_object("target");
};

TEST_F(Tweens, LinearMoveWithDelayReadsStartAfterDelay) {
    tween::move(obj, Vec3(100, 0, 0), 1.0f).set_delay(0.5f).set_ease(Ease::Linear);
    run_until(0.25);
    obj.set_position(Vec3(20, 0, 0)); // moved before the tween starts: that is its start value
    run_until(0.5);
    EXPECT_NEAR(obj.position().x, 20.0f, 1e-3f);
    run_until(1.0);
    // 20 + (100 - 20) * 0.5 = 60. A frame moves the object about 1.3 units, so the 0.1 margin also
    // catches being one frame off.
    EXPECT_NEAR(obj.position().x, 60.0f, 0.1f); // halfway from 20 to 100
    run_until(1.5);
    EXPECT_NEAR(obj.position().x, 100.0f, 1e-3f);
}

TEST_F(Tweens, DefaultEaseIsOutQuadAndCompletionRunsOnTime) {
    double completed_at = -1;
    platform::TweenHandle h =
        tween::scale(obj, 2.0f, 1.0f).on_complete([&] { completed_at = engine().time(); });
    run_until(0.5);
    // OutQuad gives 1 - (1 - 0.5)^2 = 0.75 at half time, so the scale is 1.75 where a linear tween
    // would give 1.5.
    EXPECT_NEAR(obj.local_scale().x, 1.0f + platform::ease(Ease::OutQuad, 0.5f), 1e-3f);
    EXPECT_TRUE(h.is_active());
    run_until(1.0);
    EXPECT_NEAR(completed_at, 1.0, 1e-6);
    EXPECT_FALSE(h.is_active());
    // A finished tween leaves its handle inactive but not empty, so the two queries are not
    // interchangeable.
    EXPECT_FALSE(h.empty());
    EXPECT_FLOAT_EQ(obj.local_scale().x, 2.0f);
}

TEST_F(Tweens, LoopsRestartFromTheCapturedStart) {
    double completed_at = -1;
    tween::move_local(obj, Vec3(10, 0, 0), 0.5f)
        .set_ease(Ease::Linear)
        .set_loops(3)
        .on_complete([&] { completed_at = engine().time(); });
    run_until(0.25);
    EXPECT_NEAR(obj.local_position().x, 5.0f, 0.2f);
    // Had the second loop read its start again it would run from 10 to 10 and show 10 here, not 5.
    run_until(0.75); // second loop, halfway
    EXPECT_NEAR(obj.local_position().x, 5.0f, 0.2f);
    run_until(1.5);
    EXPECT_NEAR(completed_at, 1.5, 1e-6);
    EXPECT_FLOAT_EQ(obj.local_position().x, 10.0f);
}

TEST_F(Tweens, SequenceTimesAppendJoinInsertAndLoops) {
    double completed_at = -1;
    auto& seq = tween::sequence(engine());
    // One pass: scale up 0 to 0.5, scale down 0.5 to 1.0, the joined move 0.5 to 0.75 beside the
    // latest append, the inserted turn 0.1 to 0.3.
    seq.append(tween::scale(obj, 1.2f, 0.5f))
        .append(tween::scale(obj, 1.0f, 0.5f))
        .join(tween::move(obj, Vec3(0, 50, 0), 0.25f))
        .insert(0.1f, tween::rotate_by(obj, Vec3(0, 90, 0), 0.2f).set_ease(Ease::Linear));
    seq.set_loops(2).on_complete([&] { completed_at = engine().time(); });
    // The length of one pass: the two loops are already set and are not counted.
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    run_until(0.5);
    EXPECT_NEAR(obj.local_scale().x, 1.2f, 1e-3f);
    EXPECT_NEAR(obj.euler().y, 90.0f, 0.5f);
    run_until(0.75);
    EXPECT_NEAR(obj.position().y, 50.0f, 1e-3f); // joined with the second scale
    run_until(1.5);                              // second loop: up again, rotation added again
    EXPECT_NEAR(obj.local_scale().x, 1.2f, 1e-3f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::fabs(glm::dot(obj.rotation(), platform::from_euler(Vec3(0, 180, 0)))), 1.0f,
                1e-4f);
    run_until(2.0);
    EXPECT_NEAR(completed_at, 2.0, 1e-6);
    EXPECT_NEAR(obj.local_scale().x, 1.0f, 1e-3f);
}

TEST_F(Tweens, AdditiveRotationsAddUpAndRotateToTakesTheShortestWay) {
    for (int i = 0; i < 10; ++i) {
        // Each half turn begins as the one before ends; at 0.05 the first is a third through, 60
        // degrees.
        tween::rotate_by(obj, Vec3(0, 180, 0), 0.15f).set_delay(0.15f * i).set_ease(Ease::Linear);
    }
    tween::rotate_to(obj, Vec3(-90, 0, 0), 0.25f).set_delay(1.5f);
    run_until(0.05);
    EXPECT_NEAR(obj.euler().y, 60.0f, 0.5f);
    run_until(1.5); // five whole turns
    EXPECT_NEAR(obj.euler().y, 0.0f, 0.5f);
    run_until(1.75);
    const Vec3 e = obj.euler();
    EXPECT_NEAR(e.x, -90.0f, 0.5f);
    EXPECT_EQ(engine().tweens().active_count(), 0u);
}

TEST_F(Tweens, KillStopsWithoutCompletionUnlessAsked) {
    int completions = 0;
    platform::TweenHandle a = tween::scale(obj, 3.0f, 1.0f).on_complete([&] { ++completions; });
    platform::TweenHandle b =
        tween::move(obj, Vec3(9, 0, 0), 1.0f).on_complete([&] { ++completions; });
    run_until(0.5);
    a.kill();
    // Passing true jumps to the end value and runs the callback; the plain kill above does
    // neither.
    b.kill(true);
    EXPECT_FALSE(a.is_active());
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(obj.position().x, 9.0f);
    // Past both planned ends, so a callback still pending would have been counted.
    run_until(1.5);
    EXPECT_EQ(completions, 1);
    EXPECT_LT(obj.local_scale().x, 3.0f);
}

TEST_F(Tweens, TweenDiesWithItsTargetObjectAndComponent) {
    auto& image = obj.add_component<platform::Image>();
    platform::TweenHandle fade = tween::alpha(image, 0.0f, 1.0f);
    auto& other = engine().create_object("other");
    platform::TweenHandle grow = tween::scale(other, 2.0f, 1.0f);
    // The fade belongs to the component, so it must end although the object lives on.
    image.remove();
    other.destroy();
    backend_.frame();
    EXPECT_FALSE(fade.is_active());
    EXPECT_FALSE(grow.is_active());
    EXPECT_EQ(engine().tweens().active_count(), 0u);
}

TEST_F(Tweens, ShakeEndsWhereItBeganAndLastStartedWins) {
    obj.set_euler(Vec3(0, 0, 10));
    tween::shake_rotation(obj, 2.0f, Vec3(0, 0, 90), 5, 10.0f, true);
    run_until(1.0);
    EXPECT_GT(std::fabs(obj.euler().z - 10.0f), 0.01f);
    run_until(2.0);
    EXPECT_NEAR(obj.euler().z, 10.0f, 1e-3f);

    tween::scale(obj, 5.0f, 1.0f);
    // Both write the same scale over the same second; the later one decides the result.
    tween::scale(obj, 0.0f, 1.0f);
    run_until(3.0);
    EXPECT_FLOAT_EQ(obj.local_scale().x, 0.0f);
}
