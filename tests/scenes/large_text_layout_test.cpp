// Larger text in every shape a player meets: laid out as the renderer lays it out (the bundled
// font), the menu's title stays between its dice, the daily gift's double button keeps its two
// lines apart inside it, the saved match's line stays on one line, and no label of the menu or
// the gift spills out of its box.
#include "platform/backends/gl/font_atlas.h"
#include "platform/backends/gl/text_layout.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"
#include "platform/world/mesh_renderer.h"

#include "progress/app_fixture.h"
#include "scenes/shape_checks.h"
#include "scenes/ui_kit.h"

#include <string>

namespace {

using test::Rect;
using test::Shape;

constexpr Shape every_shape[] = {{390, 844}, {1080, 2340}, {506, 900}, {1080, 1080}, {1600, 900}};

class LargeText : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(atlas_.load(platform::gl::FontFace::Regular,
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                  "");
        ASSERT_EQ(atlas_.load(platform::gl::FontFace::Bold,
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
                  "");
        store("large_text", 1);
    }

    // The canvas rectangle the label's glyphs cover, and its number of lines.
    std::pair<Rect, int> ink(const platform::SceneObject& o) {
        const auto& label = *o.get_component<platform::Label>();
        const platform::gl::TextLayout l = platform::gl::layout_text(
            atlas_, label.bold ? platform::gl::FontFace::Bold : platform::gl::FontFace::Regular,
            label.text, label.font_size, o.size(), label.align);
        platform::Vec2 lo(1e9f);
        platform::Vec2 hi(-1e9f);
        for (const auto& q : l.quads) {
            lo = glm::min(lo, q.min);
            hi = glm::max(hi, q.max);
        }
        const platform::Vec3 at = o.position();
        const platform::Vec2 centre = engine().camera().world_to_canvas(at);
        const float s = o.lossy_scale().x * engine().camera().magnification(at);
        return {Rect{centre + lo * s, centre + hi * s}, l.lines};
    }

    Rect ink_of(const std::string& name) { return ink(object(name)).first; }

    // A 3D die of the menu's title, as the camera shows it (its tilt shows three faces).
    Rect die_box(const platform::SceneObject& o) {
        const platform::Vec3 at = o.position();
        const platform::Vec2 centre = engine().camera().world_to_canvas(at);
        const float half = 0.75f * o.get_component<platform::MeshRenderer>()->model_size *
                           o.lossy_scale().x * engine().camera().magnification(at);
        return Rect{centre - platform::Vec2(half), centre + platform::Vec2(half)};
    }

    // No shown label's glyphs reach out of its box (a little of a glyph's padding aside).
    void expect_every_label_in_its_box(const std::string& where) {
        engine().for_each_object([&](platform::SceneObject& o) {
            const auto* label = o.get_component<platform::Label>();
            if (label == nullptr || label->text.empty() || !o.active_in_hierarchy() ||
                o.lossy_scale().x <= 0.0f) {
                return;
            }
            const auto box = engine().canvas_rect(o);
            if (!box) {
                return;
            }
            const Rect glyphs = ink(o).first;
            const float pad = 6.0f;
            EXPECT_TRUE(glyphs.min.y >= box->min.y - pad && glyphs.max.y <= box->max.y + pad &&
                        glyphs.min.x >= box->min.x - pad && glyphs.max.x <= box->max.x + pad)
                << where << ": " << test::name_of(engine(), o) << " \"" << label->text << "\"";
        });
    }

    platform::gl::FontAtlas atlas_;
};

TEST_F(LargeText, TheTitleTheGiftAndTheResumeOfferFitInEveryShape) {
    // A saved match for the offer.
    gift_given_today();
    start_game();
    roll_and_settle();
    mark(12);
    ASSERT_TRUE(wait_for([this] { return gm().turn == yatzy::GameManager::Turn::Player; }, 30.0));
    for (const Shape s : every_shape) {
        SCOPED_TRACE(test::named(s));
        backend_.device().set_screen(s.width, s.height);
        // The gift falls due: the menu opens with it.
        store("day", 0);
        start_menu();
        advance(0.8);
        ASSERT_TRUE(shown("DailyReward.double_coins_video_watch"));
        platform::SceneObject& twice = object("DailyReward.double_coins_video_watch");
        const Rect caption = ink(*yatzy::ui::child_named(twice, "caption")).first;
        const Rect line = ink(*yatzy::ui::child_named(twice, "line")).first;
        EXPECT_FALSE(test::overlaps(caption, line));
        const Rect button = *engine().canvas_rect(twice);
        EXPECT_TRUE(button.contains(caption.min) && button.contains(caption.max));
        expect_every_label_in_its_box("the gift");
        ASSERT_TRUE(click("DailyReward.close_gift"));
        advance(1.6);

        // The saved match in the title's place, its line on one line.
        ASSERT_TRUE(shown("Menu.resume_offer"));
        EXPECT_EQ(ink(object("Menu.resume_offer.line")).second, 1);
        expect_every_label_in_its_box("the menu");

        // The title between its dice, once the offer has gone.
        object("Menu.resume_offer").set_active(false);
        frames(1);
        platform::SceneObject& title = *engine().find_object("title");
        const Rect name = ink(*yatzy::ui::child_named(title, "name")).first;
        for (const char* die : {"die_left", "die_right"}) {
            EXPECT_FALSE(test::overlaps(name, die_box(*yatzy::ui::child_named(title, die)))) << die;
        }
    }
}

} // namespace
