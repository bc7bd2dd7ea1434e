// Routines: eager start, waits resuming on the right frame and in the order they began, and
// routines ending with their object (hidden or destroyed) or by handle.
#include "platform/ui/tweens.h"

#include "support/headless_fixture.h"

#include <string>
#include <vector>

namespace {

// Records when each step of its routines runs.
class Recorder : public platform::Component {
public:
    std::vector<std::string> steps;
    std::vector<std::uint64_t> frames;

    void note(const std::string& s) {
        steps.push_back(s);
        frames.push_back(engine().frame_count());
    }

    platform::Routine waits(double s) {
        note("begin");
        co_await platform::seconds(s);
        note("after seconds");
        co_await platform::next_frame();
        note("after frame");
    }

    platform::Routine named(std::string name, double s) {
        co_await platform::seconds(s);
        note(name);
    }

    platform::Routine on_tween(platform::TweenHandle t) {
        co_await platform::completion(t);
        note("tween done");
    }

    platform::Routine forever() {
        for (;;) {
            note("tick");
            co_await platform::seconds(1.0);
        }
    }

    bool flag = false;

    platform::Routine waits_for_flag() {
        co_await platform::until([this] { return flag; });
        note("flag");
    }
};

class Routines : public test::HeadlessTest {
protected:
    platform::SceneObject& obj = engine().create_object("owner");
    Recorder& rec = obj.add_component<Recorder>();
};

} // namespace

TEST_F(Routines, StartsEagerlyAndResumesOnTheFirstFrameAtOrPastTheWait) {
    backend_.frames(3); // frame 3, time 0.05
    rec.start_routine(rec.waits(0.5));
    ASSERT_EQ(rec.steps.size(), 1u); // ran up to its first wait at once
    EXPECT_EQ(rec.frames[0], 3u);
    backend_.frames(29); // frame 32: 29 frames = 0.4833 s since the wait began
    EXPECT_EQ(rec.steps.size(), 1u);
    backend_.frame(); // frame 33: 0.5 s
    ASSERT_EQ(rec.steps.size(), 2u);
    EXPECT_EQ(rec.frames[1], 33u);
    backend_.frame();
    ASSERT_EQ(rec.steps.size(), 3u);
    EXPECT_EQ(rec.frames[2], 34u);
}

TEST_F(Routines, ResumeInTheOrderTheyBeganWaiting) {
    rec.start_routine(rec.named("second", 0.2));
    rec.start_routine(rec.named("first", 0.1));
    rec.start_routine(rec.named("third", 0.2));
    run_until(0.25);
    EXPECT_EQ(rec.steps, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(Routines, TweenCompletionAndConditionWaits) {
    platform::TweenHandle t = platform::tween::scale(obj, 2.0f, 1.0f);
    rec.start_routine(rec.on_tween(t));
    rec.start_routine(rec.on_tween(platform::TweenHandle{})); // nothing to wait for
    EXPECT_EQ(rec.steps, std::vector<std::string>{"tween done"});
    run_until(1.0);
    EXPECT_EQ(rec.steps.size(), 1u); // the tween completes in this frame's tween step
    backend_.frame();
    EXPECT_EQ(rec.steps.size(), 2u);

    rec.start_routine(rec.waits_for_flag());
    backend_.frames(5);
    EXPECT_EQ(rec.steps.size(), 2u);
    rec.flag = true;
    backend_.frame();
    EXPECT_EQ(rec.steps.back(), "flag");
}

TEST_F(Routines, EndWithTheirObjectHiddenOrDestroyedOrByHandle) {
    platform::RoutineHandle h = rec.start_routine(rec.forever());
    run_until(2.5);
    EXPECT_EQ(rec.steps.size(), 3u); // 0, 1, 2
    obj.set_active(false);
    EXPECT_FALSE(h.is_running());
    obj.set_active(true);
    run_until(5.0);
    EXPECT_EQ(rec.steps.size(), 3u); // showing it again does not bring the routine back

    platform::RoutineHandle again = rec.start_routine(rec.forever());
    EXPECT_TRUE(again.is_running());
    again.stop();
    EXPECT_FALSE(again.is_running());
    EXPECT_EQ(rec.running_routines(), 0u);

    // A hidden object starts nothing; a destroyed one ends what runs.
    rec.start_routine(rec.forever());
    obj.destroy();
    backend_.frame();
    EXPECT_EQ(engine().routines().waiting_count(), 0u);
}

TEST_F(Routines, HidingTheParentStopsAChildsRoutinesButNotItsTweens) {
    auto& child = obj.create_child("child");
    auto& child_rec = child.add_component<Recorder>();
    platform::RoutineHandle h = child_rec.start_routine(child_rec.forever());
    platform::TweenHandle t = platform::tween::scale(child, 3.0f, 1.0f);
    obj.set_active(false);
    EXPECT_FALSE(h.is_running());
    run_until(1.0);
    EXPECT_FALSE(t.is_active());
    EXPECT_FLOAT_EQ(child.local_scale().x, 3.0f);
}
