// The scenes on portrait phones taller than 16:9: the canvas is 1920 units high and narrower than
// the design's 1080, the table takes the layout scale and spans the width, and everything else of
// both scenes (the bars, the menu's middle, the pop-ups, the corners' buttons, the dice) shrinks
// with it: nothing is cut off, and a 16:9 screen keeps the scene as built.
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include "progress/app_fixture.h"
#include "scenes/shape_checks.h"
#include "scenes/ui_kit.h"

#include <string>

namespace {

using test::Rect;
using test::Shape;

// A 9:19.5 phone in points and in pixels, and a 9:20 one.
constexpr Shape tall_phones[] = {{390, 844}, {1080, 2340}, {1440, 3200}};

class Portrait : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        gift_given_today();
    }

    // The screen the app starts on: every scene is built for it.
    void screen(Shape s) {
        backend_.device().set_screen(s.width, s.height);
        frames(1);
    }

    // Whatever a player can read or press now shows whole: nothing reaches over the window's
    // edge (the opponent's panel waits wholly out of sight above it).
    void expect_nothing_cut_off(const std::string& where) {
        const platform::Vec2 half = engine().canvas_size() * 0.5f;
        const Rect window{-half, half};
        auto check = [&](const std::map<std::string, Rect>& found) {
            for (const auto& [name, r] : found) {
                EXPECT_TRUE(!test::overlaps(r, window) || test::inside_window(engine(), r))
                    << where << ": " << name;
            }
        };
        check(test::reachable_buttons(engine()));
        check(test::shown_labels(engine()));
    }

    Rect rect(const platform::SceneObject& o) { return engine().canvas_rect(o).value_or(Rect{}); }

    platform::SceneObject& ui_child(const char* root, const char* child) {
        platform::SceneObject* o = yatzy::ui::child_named(engine().find_object(root), child);
        EXPECT_NE(o, nullptr) << root << "/" << child;
        return o != nullptr ? *o : *engine().find_object(root);
    }

    void key(platform::Key k) { backend_.key(k); }
};

TEST_F(Portrait, TheCanvasIs1920UnitsHighAndAsWideAsTheScreensShape) {
    struct Case {
        Shape screen;
        float width;
    };

    for (const Case c :
         {Case{{1080, 1920}, 1080.0f}, Case{{1080, 2340}, 886.15f}, Case{{390, 844}, 887.2f},
          Case{{1080, 1080}, 1920.0f}, Case{{1600, 900}, 3413.3f}}) {
        const platform::Vec2 canvas = platform::Camera::canvas_for(
            static_cast<float>(c.screen.width), static_cast<float>(c.screen.height));
        EXPECT_NEAR(canvas.y, 1920.0f, 1e-3f) << test::named(c.screen);
        EXPECT_NEAR(canvas.x, c.width, 0.1f) << test::named(c.screen);
    }
}

TEST_F(Portrait, OnATallPhoneTheTableTakesTheLayoutScaleAndSpansTheWidth) {
    for (const Shape s : tall_phones) {
        SCOPED_TRACE(test::named(s));
        screen(s);
        start_game();
        const float width = engine().canvas_size().x;
        EXPECT_NEAR(gm().scale, width / 1080.0f, 1e-4f);
        for (const char* tagged : {"header", "sheet", "controls", "overlay"}) {
            EXPECT_NEAR(engine().find_object(tagged)->local_scale().x, gm().scale, 1e-5f) << tagged;
        }
        // The header's band from edge to edge, the sheet's paper nearly so.
        const Rect band = rect(ui_child("header", "bar"));
        EXPECT_NEAR(band.min.x, -width * 0.5f, 0.5f);
        EXPECT_NEAR(band.max.x, width * 0.5f, 0.5f);
        EXPECT_GT(rect(ui_child("sheet", "paper")).max.x - rect(ui_child("sheet", "paper")).min.x,
                  width * 0.95f);
        expect_nothing_cut_off("the table");

        // A roll: the dice grow to the table's scale, side by side inside the window.
        roll_and_settle();
        click("GameManager.dice_list[0]");
        advance(0.2);
        for (int i = 0; i < 5; ++i) {
            const platform::SceneObject& die =
                object("GameManager.dice_list[" + std::to_string(i) + "]");
            EXPECT_NEAR(die.local_scale().x, gm().scale, 1e-4f) << i;
            EXPECT_TRUE(test::inside_window(engine(), rect(die))) << i;
        }
        // The held die's light around it, shrunk with it.
        const Rect light = rect(object("GameManager.dice_list[0].lock_light"));
        const Rect die = rect(object("GameManager.dice_list[0]"));
        EXPECT_TRUE(light.contains(die.centre()));
        EXPECT_LT(light.max.x - light.min.x, 1.3f * 140.0f * gm().scale * 1.01f);
        expect_nothing_cut_off("the rolled table");

        // Every pop-up of the match whole inside the window.
        for (const auto& [open, close] : {std::pair{"PopUps.open_pause", "PopUps.close_pause"},
                                          std::pair{"InfoPop.open", "InfoPop.close"}}) {
            EXPECT_TRUE(click(open)) << open;
            advance(0.6);
            expect_nothing_cut_off(open);
            EXPECT_TRUE(click(close)) << close;
            advance(0.6);
        }
        end_match(200, 150);
        advance(1.0);
        expect_nothing_cut_off("the end panel");
    }
}

TEST_F(Portrait, OnATallPhoneTheMenuAndItsPopUpsShrinkToTheWidth) {
    for (const Shape s : tall_phones) {
        SCOPED_TRACE(test::named(s));
        screen(s);
        start_menu();
        frames(2);
        const float half = engine().canvas_size().x * 0.5f;
        // The bars' bands against the top and the bottom edges.
        EXPECT_GE(rect(ui_child("top_bar", "band")).max.y, 960.0f);
        EXPECT_LE(rect(ui_child("bottom_bar", "band")).min.y, -960.0f);
        const Rect top = rect(*yatzy::ui::child_named(engine().find_object("table"), "table_top"));
        EXPECT_GT(top.min.x, -half);
        EXPECT_LT(top.max.x, half);
        expect_nothing_cut_off("the menu");
        for (const auto& [open, close] :
             {std::pair{"Menu.open_choosing", "Menu.close_choosing"},
              std::pair{"Menu.open_themes", "Menu.close_themes"},
              std::pair{"Menu.open_gold_store", "Menu.close_gold_store"},
              std::pair{"Settings.open", "Settings.close"},
              std::pair{"Menu.open_exit", "Menu.close_exit"},
              std::pair{"Stats.open", "Stats.close"}}) {
            EXPECT_TRUE(click(open)) << open;
            advance(0.7);
            expect_nothing_cut_off(open);
            EXPECT_TRUE(click(close)) << close;
            advance(0.7);
        }
    }
}

TEST_F(Portrait, A16To9ScreenKeepsTheScenesAsBuilt) {
    start_menu();
    frames(2);
    EXPECT_EQ(engine().find_object("top_bar")->local_scale().x, 1.0f);
    EXPECT_EQ(engine().find_object("stake")->local_position(), platform::Vec3(0.0f, 110.0f, 0.0f));
    start_game();
    EXPECT_EQ(gm().scale, 1.0f);
    EXPECT_EQ(engine().find_object("pause_corner")->local_position().x, -485.0f);
    EXPECT_EQ(engine().find_object("sheet")->local_scale().x, 1.0f);
}

TEST_F(Portrait, AResizeDuringAMatchFollowsTheNewShapeAndComesBack) {
    start_game();
    roll_and_settle();
    const float built_x = object("GameManager.dice_list[4]").position().x;
    backend_.device().set_screen(390, 844);
    frames(2);
    EXPECT_NEAR(gm().scale, 887.2f / 1080.0f, 1e-3f);
    // The dice at rest follow the new scale at once.
    EXPECT_NEAR(object("GameManager.dice_list[4]").local_scale().x, gm().scale, 1e-4f);
    EXPECT_NEAR(object("GameManager.dice_list[4]").position().x, built_x * gm().scale, 0.5f);
    backend_.device().set_screen(1600, 900);
    frames(2);
    EXPECT_EQ(gm().scale, 1.0f);
    EXPECT_NEAR(object("GameManager.dice_list[4]").local_scale().x, 1.0f, 1e-4f);
    backend_.device().set_screen(1080, 1920);
    frames(2);
    EXPECT_EQ(engine().find_object("sheet")->local_scale().x, 1.0f);
    EXPECT_NEAR(object("GameManager.dice_list[4]").position().x, built_x, 0.5f);
}

} // namespace
