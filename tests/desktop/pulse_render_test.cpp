// The play button's pulse as the renderer draws it on a phone's window: at its peak, 1.4 times its
// size, the whole button shows in its colour, inside the window and over the extra-roll offer
// that lies above it after the third roll. Checked on pixels.
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"

#include "scenes/scenes.h"
#include "support/app_data.h"
#include "support/gl_scene_fixture.h"

#include <string>

namespace {

constexpr int width = 390;
constexpr int height = 844;

// The play button's own colour (the chosen-cell brown), not the offer's blue nor the felt.
bool button_brown(test::Rgb c) {
    return c.r > 110 && c.r < 190 && c.g > 35 && c.g < 100 && c.b < 60;
}

class PlayPulse : public test::GlSceneTest {
protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        yatzy::register_app(engine(), test::app_data());
        backend_.device().set_screen(width, height);
        engine().random().seed(3);
        engine().load_scene_now("game");
        backend_.advance(0.5);
    }

    bool click(const std::string& name) {
        return backend_.click(*engine().registry().find(name)) &&
               engine().last_click_name() == name;
    }

    // The button's rectangle in pixels of the picture, as the engine places it now.
    struct Box {
        float left, top, right, bottom;
    };

    Box box(const std::string& name) {
        const auto rect = *engine().canvas_rect(*engine().registry().find(name));
        const platform::Vec2 a = engine().canvas_to_screen({rect.min.x, rect.max.y});
        const platform::Vec2 b = engine().canvas_to_screen({rect.max.x, rect.min.y});
        return {a.x, a.y, b.x, b.y};
    }
};

TEST_F(PlayPulse, AtItsPeakTheWholeButtonIsDrawnOverTheOffer) {
    // Three rolls bring the extra-roll offer out above the play button; the first choice on the
    // device pulses it.
    for (int roll = 0; roll < 3; ++roll) {
        ASSERT_TRUE(click("GameManager.roll_button"));
        backend_.advance(1.9);
    }
    ASSERT_TRUE(engine().registry().find("GameManager.extra_roll_button")->active_self());
    ASSERT_TRUE(click("GameManager.writers[12]"));
    backend_.advance(0.5);
    const platform::SceneObject& play = *engine().registry().find("GameManager.play_button");
    ASSERT_NEAR(play.local_scale().x, 1.4f, 0.01f);
    const platform::Bitmap frame = render_and_save("play_pulse", width, height);

    const Box b = box("GameManager.play_button");
    EXPECT_GE(b.left, 0.0f);
    EXPECT_LE(b.right, static_cast<float>(width));
    // Across its middle, end to end beside the caption, and down two upright lines through its
    // straight part, top to bottom (the offer's lower edge among them): all the button's colour.
    const float w = b.right - b.left;
    const float h = b.bottom - b.top;
    const int mid_y = static_cast<int>(b.top + h * 0.5f);
    int looked = 0;
    int missing = 0;
    auto look = [&](float x, float y) {
        ++looked;
        if (!button_brown(test::pixel(frame, static_cast<int>(x), static_cast<int>(y)))) {
            ++missing;
            ADD_FAILURE() << "not the button at " << x << "," << y;
        }
    };
    for (float x = b.left + 3.0f; x < b.left + w * 0.3f; x += 2.0f) {
        look(x, static_cast<float>(mid_y));
        look(b.right - (x - b.left), static_cast<float>(mid_y));
    }
    for (float y = b.top + 3.0f; y < b.bottom - 3.0f; y += 2.0f) {
        look(b.left + w * 0.25f, y);
        look(b.right - w * 0.25f, y);
    }
    EXPECT_GT(looked, 100);
    EXPECT_EQ(missing, 0);
    // Once the pulse is over the button is back at its size and under nothing.
    backend_.advance(2.0);
    EXPECT_NEAR(play.local_scale().x, 1.0f, 1e-3f);
    EXPECT_EQ(play.order(), 0);
}

} // namespace
