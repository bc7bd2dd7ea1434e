// Drawing only what changed gives the picture a whole frame gives: the flare turning mid-match,
// the dice of a throw in flight and a caption changed in the menu, each drawn in boxes smaller
// than the window, then compared pixel for pixel with the same frame drawn whole; with the
// picture kept in the bound framebuffer, in the renderer's own, or in a multisampled one of its
// own resolved into the bound framebuffer (as the browser draws).
#include "platform/backends/gl/framebuffer_capture.h"
#include "platform/backends/gl/gl_program.h"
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

// Where the picture is kept between frames.
enum class Kept { InPlace, Aside, AsideMultisampled };

// Whether the driver's multisampled drawing with blending reaches past the scissor: Mesa's
// llvmpipe (15) changes a sample of each pixel left of and below the box, so a box drawn over a
// translucent shape shows its edge there. SwiftShader, which the browser draws with in the
// browser tests, keeps to the box.
bool multisampled_scissor_leaks() {
    GLuint fbo = 0;
    GLuint colour = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, 16, 16);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    platform::gl::GlProgram program;
    const std::string error =
        program.build("#version 300 es\nin vec2 p;\nvoid main() { gl_Position = vec4(p, 0, 1); }",
                      "#version 300 es\nprecision mediump float;\nout vec4 o;\n"
                      "void main() { o = vec4(0.5); }");
    EXPECT_EQ(error, "");
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    GLuint vbo = 0;
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glUseProgram(program.id());
    glBindAttribLocation(program.id(), 0, "p");
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glViewport(0, 0, 16, 16);
    glEnable(GL_BLEND); // as the renderer draws; drawing without blending keeps to the box
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, 6); // all over, then again over a box cleared first
    glEnable(GL_SCISSOR_TEST);
    glScissor(8, 8, 4, 4);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    test::OffscreenTarget resolved(16, 16);
    resolved.bind();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBlitFramebuffer(0, 0, 16, 16, 0, 0, 16, 16, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    std::uint8_t left[4] = {};
    std::uint8_t far[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    resolved.bind();
    glReadPixels(7, 9, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, left);
    glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, far);
    glDisableVertexAttribArray(0);
    glDeleteBuffers(1, &vbo);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &fbo);
    return left[0] != far[0];
}

class PartialRedraw : public test::GlSceneTest, public ::testing::WithParamInterface<Kept> {
protected:
    static constexpr int width = 540;
    static constexpr int height = 960;

    void SetUp() override {
        GlSceneTest::SetUp();
        yatzy::register_app(engine(), test::app_data());
        backend_.device().set_screen(width, height);
        target_ = std::make_unique<test::OffscreenTarget>(width, height);
        target_->bind();
        renderer_->set_framebuffer_keeps_picture(GetParam() == Kept::InPlace);
        if (GetParam() == Kept::AsideMultisampled) {
            renderer_->set_target_samples(4);
        }
    }

    // The frame drawn whole, as the renderer draws it for this way of keeping the picture.
    void draw_whole() {
        if (GetParam() == Kept::AsideMultisampled) {
            renderer_->invalidate();
            ASSERT_TRUE(renderer_->draw_if_changed(engine(), width, height));
            ASSERT_TRUE(renderer_->last_damage().empty());
        } else {
            renderer_->draw(engine(), width, height);
        }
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
        draw_whole();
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
    draw_whole();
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
    if (GetParam() == Kept::AsideMultisampled && multisampled_scissor_leaks()) {
        GTEST_SKIP() << "this driver's multisampled drawing reaches past the scissor";
    }
    target_->bind();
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

INSTANTIATE_TEST_SUITE_P(KeptInPlaceOrAside, PartialRedraw,
                         ::testing::Values(Kept::InPlace, Kept::Aside, Kept::AsideMultisampled));

} // namespace
