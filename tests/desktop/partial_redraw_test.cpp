// Drawing only what changed gives the picture a whole frame gives: the flare turning mid-match,
// the dice of a throw in flight and a caption changed in the menu, each drawn in boxes smaller
// than the window, then compared pixel for pixel with the same frame drawn whole.
#include "platform/backends/gl/framebuffer_capture.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "scenes/scenes.h"
#include "scenes/ui_kit.h"
#include "support/app_data.h"
#include "support/gl_scene_fixture.h"

#include <cstdlib>
#include <string>

namespace {

// With the picture kept in the renderer's own framebuffer, and drawn over in place.
class PartialRedraw : public test::GlSceneTest, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr int width = 540;
    static constexpr int height = 960;

    void SetUp() override {
        GlSceneTest::SetUp();
        yatzy::register_app(engine(), test::app_data());
        backend_.device().set_screen(width, height);
        target_ = std::make_unique<test::OffscreenTarget>(width, height);
        target_->bind();
        renderer_->set_framebuffer_keeps_picture(GetParam());
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend_.frame();
            renderer_->draw_if_changed(engine(), width, height);
        }
    }

    // The next frame that changed, drawn in boxes, then the same frame drawn whole: the two
    // pictures and the boxes' share of the window.
    void expect_same_as_whole(const std::string& what) {
        bool drawn = false;
        for (int i = 0; i < 10 && !drawn; ++i) {
            backend_.frame();
            drawn = renderer_->draw_if_changed(engine(), width, height);
        }
        ASSERT_TRUE(drawn) << what;
        const auto& boxes = renderer_->last_damage();
        ASSERT_FALSE(boxes.empty()) << what << ": drawn whole, not in boxes";
        long long area = 0;
        for (const auto& b : boxes) {
            area += b.area();
        }
        EXPECT_LT(area, width * height / 2) << what;
        const platform::Bitmap partial = platform::gl::read_framebuffer(width, height);
        renderer_->draw(engine(), width, height);
        const platform::Bitmap whole = platform::gl::read_framebuffer(width, height);
        ASSERT_EQ(partial.rgba.size(), whole.rgba.size());
        int differing = 0;
        int worst = 0;
        for (std::size_t i = 0; i < whole.rgba.size(); ++i) {
            const int d = std::abs(static_cast<int>(partial.rgba[i]) - whole.rgba[i]);
            differing += d > 0;
            worst = std::max(worst, d);
        }
        EXPECT_EQ(differing, 0) << what << ": largest difference " << worst;
    }

    std::unique_ptr<test::OffscreenTarget> target_;
};

TEST_P(PartialRedraw, GivesTheSamePixelsAsAWholeFrame) {
    engine().load_scene_now("game");
    frames(240);
    for (int i = 0; i < 3; ++i) {
        expect_same_as_whole("the flare turning, frame " + std::to_string(i));
    }

    auto* roll = engine().registry().find("GameManager.roll_button");
    ASSERT_NE(roll, nullptr);
    ASSERT_TRUE(backend_.click(*roll));
    frames(20);
    backend_.frame();
    renderer_->draw_if_changed(engine(), width, height);
    const platform::Bitmap partial = platform::gl::read_framebuffer(width, height);
    renderer_->draw(engine(), width, height);
    EXPECT_EQ(partial.rgba, platform::gl::read_framebuffer(width, height).rgba)
        << "the dice in flight";

    engine().load_scene_now("menu");
    frames(240);
    auto* bet = engine().registry().find("Menu.bet_text");
    ASSERT_NE(bet, nullptr);
    bet->get_component<platform::Label>()->text = "900";
    expect_same_as_whole("a caption changed in the menu");
}

// A box under an opaque plate starts from the plate's colour; plates that do not paint all of a
// box (turned, rounded at the box, see-through) leave it drawn from the bottom up.
TEST_P(PartialRedraw, BoxesUnderPlatesGiveTheSamePixels) {
    using platform::Color;
    platform::SceneObject& root = engine().create_object("plates");
    yatzy::ui::plate(root, "floor", {0.0f, 0.0f}, {1080.0f, 1920.0f}, Color::rgb255(20, 70, 40));

    struct Lid {
        platform::Vec2 at;
        platform::Vec2 blink; // where the changing square lies, from the lid's centre
        Color color;
        float radius;
        float turn; // degrees about the view axis
    };

    const Lid lids[] = {
        {{-300.0f, 500.0f}, {0.0f, 0.0f}, Color::rgb255(200, 120, 40), 0.0f, 0.0f},
        {{300.0f, 500.0f}, {110.0f, -110.0f}, Color::rgb255(40, 120, 200), 0.0f, 45.0f},
        {{-300.0f, -300.0f}, {78.0f, 78.0f}, Color::rgb255(160, 40, 160), 80.0f, 0.0f},
        {{300.0f, -300.0f}, {0.0f, 0.0f}, Color::rgb255(230, 230, 230, 128), 0.0f, 0.0f},
    };
    std::vector<platform::Image*> blinks;
    for (std::size_t i = 0; i < std::size(lids); ++i) {
        const Lid& l = lids[i];
        const std::string n = std::to_string(i);
        blinks.push_back(yatzy::ui::plate(root, "blink" + n, l.at + l.blink, {16.0f, 16.0f},
                                          Color::rgb255(255, 255, 0))
                             .get_component<platform::Image>());
        platform::SceneObject& lid =
            yatzy::ui::plate(root, "lid" + n, l.at, {200.0f, 200.0f}, l.color, l.radius);
        lid.set_local_rotation(platform::angle_axis(l.turn, {0.0f, 0.0f, 1.0f}));
    }
    frames(3);
    for (const Color c : {Color::rgb255(255, 0, 0), Color::rgb255(0, 255, 255)}) {
        for (platform::Image* b : blinks) {
            b->color = c;
        }
        expect_same_as_whole("squares under plates");
    }
}

INSTANTIATE_TEST_SUITE_P(KeptAsideOrInPlace, PartialRedraw, ::testing::Bool());

} // namespace
