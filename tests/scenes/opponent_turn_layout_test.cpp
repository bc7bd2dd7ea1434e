// The opponent's turn in every shape a player meets: its panel and its cover lie over none of the
// controls or texts that stay in use (the pause and info buttons, the coach's line, the sheet,
// the header); the dice are seen as from in front of their row, each over its light; and every
// die's flight to the sheet stays inside the window.
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"
#include "platform/world/mesh_renderer.h"

#include "match/coach.h"
#include "match/dice.h"
#include "progress/app_fixture.h"
#include "scenes/shape_checks.h"

#include <cmath>
#include <string>

namespace {

using test::Rect;
using test::Shape;

// Tall phones, 9:16, a square window, landscape and a very wide window.
constexpr Shape every_shape[] = {{390, 844},   {1080, 2340}, {506, 900},
                                 {1080, 1080}, {1600, 900},  {2520, 1080}};

class OpponentTurnLayout : public test::AppTest {
protected:
    Rect rect(const platform::SceneObject& o) { return engine().canvas_rect(o).value_or(Rect{}); }

    Rect rect(const std::string& name) { return rect(object(name)); }

    // Where a die shows on the canvas and how far it reaches (its model, seen by the camera).
    Rect die_box(const yatzy::Dice& die) {
        const platform::SceneObject& o = die.object();
        const platform::Vec3 at = o.position();
        const platform::Vec2 centre = engine().camera().world_to_canvas(at);
        const float half = 0.75f * o.lossy_scale().x * engine().camera().magnification(at) *
                           (die.object().get_component<platform::MeshRenderer>()->model_size);
        return Rect{centre - platform::Vec2(half), centre + platform::Vec2(half)};
    }

    void start_shape(Shape s) {
        backend_.device().set_screen(s.width, s.height);
        start_game();
        frames(2);
    }

    // The player's turn written, then the opponent's panel in and its first throw settled.
    void to_the_opponents_throw() {
        roll_and_settle();
        mark(12);
        ASSERT_EQ(gm().turn, yatzy::GameManager::Turn::Bot);
        advance(1.6 + 1.8);
    }
};

TEST_F(OpponentTurnLayout, ThePanelAndItsCoverLieOverNoControlOrTextInUse) {
    for (const Shape s : every_shape) {
        SCOPED_TRACE(test::named(s));
        start_shape(s);
        // The coach's line as it reads when the coach is on.
        yatzy::Coach::instance->expected_text->text = "Coach: expected final 250.9";
        to_the_opponents_throw();
        const Rect tray = rect(object("Bot.bot_panel").child(0).child(0));
        const Rect cover = rect("GameManager.panel");
        EXPECT_TRUE(test::inside_window(engine(), tray));
        EXPECT_FALSE(test::overlaps(tray, cover));
        // The opponent's dice on its panel.
        for (yatzy::Dice* die : gm().op_dice_list) {
            EXPECT_TRUE(tray.contains(engine().camera().world_to_canvas(die->object().position())));
        }
        // What stays in use while the opponent plays: every button a press reaches, the
        // coach's line, the sheet and the header.
        std::map<std::string, Rect> in_use = test::reachable_buttons(engine());
        EXPECT_TRUE(in_use.contains("PopUps.open_pause") && in_use.contains("InfoPop.open"));
        in_use["coach line"] = rect("Coach.expected_text");
        in_use["sheet"] = rect(engine().find_object("sheet")->child(0));
        in_use["header"] = rect(engine().find_object("header")->child(0));
        for (const auto& [name, r] : in_use) {
            EXPECT_FALSE(test::overlaps(r, tray)) << name << " under the opponent's panel";
            EXPECT_FALSE(test::overlaps(r, cover)) << name << " under the cover";
        }
        // The cover keeps to the table's width: over the player's buttons, never past the
        // header's band at either side.
        const Rect band = rect(engine().find_object("header")->child(0));
        EXPECT_GE(cover.min.x, band.min.x - 0.5f);
        EXPECT_LE(cover.max.x, band.max.x + 0.5f);
        for (const char* name : {"GameManager.roll_button", "GameManager.play_button"}) {
            EXPECT_TRUE(cover.contains(rect(name).min) && cover.contains(rect(name).max)) << name;
        }
    }
}

TEST_F(OpponentTurnLayout, EachDieShowsOverItsLightAsSeenFromInFrontOfItsRow) {
    for (const Shape s : every_shape) {
        SCOPED_TRACE(test::named(s));
        start_shape(s);
        roll_and_settle();
        for (int i = 0; i < 5; ++i) {
            click("GameManager.dice_list[" + std::to_string(i) + "]");
        }
        advance(0.2);
        // Each die off its light by as much as its mirror image on the other side of the row's
        // middle, the other way: none is seen from one side.
        float offsets[5];
        for (int i = 0; i < 5; ++i) {
            const yatzy::Dice& die = *gm().dice_list[static_cast<std::size_t>(i)];
            const Rect light = rect(*die.lock_light);
            offsets[i] = die_box(die).centre().x - light.centre().x;
            EXPECT_TRUE(light.contains(die_box(die).centre())) << i;
        }
        EXPECT_NEAR(offsets[2], 0.0f, 0.5f);
        EXPECT_NEAR(offsets[0], -offsets[4], 0.5f);
        EXPECT_NEAR(offsets[1], -offsets[3], 0.5f);
    }
}

TEST_F(OpponentTurnLayout, EveryFlightToTheSheetStaysInsideTheWindow) {
    for (const Shape s : every_shape) {
        SCOPED_TRACE(test::named(s));
        start_shape(s);
        roll_and_settle();
        ASSERT_TRUE(click("GameManager.writers[12]"));
        ASSERT_TRUE(click("GameManager.play_button"));
        const platform::Vec2 half = engine().canvas_size() * 0.5f;
        const Rect window{-half, half};
        bool opponent_flew = false;
        for (int frame = 0;
             frame < 60 * 16 && !(opponent_flew && gm().turn == yatzy::GameManager::Turn::Player);
             ++frame) {
            frames(1);
            for (const auto* side : {&gm().dice_list, &gm().op_dice_list}) {
                for (const yatzy::Dice* die : *side) {
                    if (!die->tween_move.is_active() || die->object().local_scale().x <= 0.0f) {
                        continue;
                    }
                    opponent_flew = opponent_flew || side == &gm().op_dice_list;
                    const Rect box = die_box(*die);
                    EXPECT_TRUE(window.contains(box.min) && window.contains(box.max))
                        << "a die at " << box.centre().x << ", " << box.centre().y;
                }
            }
        }
        EXPECT_TRUE(opponent_flew);
    }
}

} // namespace
