// A frame in which nothing visible changed is not drawn again: the menu at rest submits nothing
// frame after frame, while a change of a caption, a colour or the framebuffer's size is drawn.
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

#include "scenes/scenes.h"
#include "support/app_data.h"
#include "support/gl_scene_fixture.h"

#include <string>

namespace {

class Redraw : public test::GlSceneTest {
protected:
    static constexpr int width = 540;
    static constexpr int height = 960;

    void SetUp() override {
        GlSceneTest::SetUp();
        yatzy::register_app(engine(), test::app_data());
        backend_.device().set_screen(width, height);
        target_ = std::make_unique<test::OffscreenTarget>(width, height);
        target_->bind();
    }

    // The next frame, drawn only if it changed; whether it was.
    bool frame(int w = width, int h = height) {
        backend_.frame();
        return renderer_->draw_if_changed(engine(), w, h);
    }

    // Frames until the scene has settled (its opening animations are over).
    void settle() {
        for (int i = 0; i < 300; ++i) {
            frame();
        }
    }

    int drawn_in(int frames) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) {
            drawn += frame();
        }
        return drawn;
    }

    std::unique_ptr<test::OffscreenTarget> target_;
};

TEST_F(Redraw, TheMenuAtRestIsNotDrawnAgainAndAChangeIs) {
    engine().load_scene_now("menu");
    ASSERT_TRUE(frame()); // the first frame is always drawn
    settle();
    // The day's gift panel opens on a first visit; take it away and let the menu settle.
    if (auto* close = engine().registry().find("DailyReward.close_gift");
        close != nullptr && close->active_in_hierarchy()) {
        ASSERT_TRUE(backend_.click(*close));
        settle();
    }
    const auto before = renderer_->frames_drawn();
    EXPECT_EQ(drawn_in(120), 0) << "two seconds of the menu at rest";
    EXPECT_EQ(renderer_->frames_drawn(), before);
    EXPECT_GE(renderer_->frames_skipped(), 120u);

    // A caption that changes is drawn once, then the menu rests again.
    auto* bet = engine().registry().find("Menu.bet_text");
    ASSERT_NE(bet, nullptr);
    bet->get_component<platform::Label>()->text = "700";
    EXPECT_TRUE(frame());
    EXPECT_EQ(drawn_in(30), 0);

    // A press of a control shows (its pressed look and what it does).
    ASSERT_TRUE(backend_.click(*engine().registry().find("Menu.move_up_bet")));
    EXPECT_TRUE(renderer_->draw_if_changed(engine(), width, height));

    // Another framebuffer size is another picture; so is a lost one.
    settle();
    EXPECT_TRUE(frame(width, height - 2));
    EXPECT_FALSE(frame(width, height - 2));
    renderer_->invalidate();
    EXPECT_TRUE(frame(width, height - 2));
}

} // namespace
