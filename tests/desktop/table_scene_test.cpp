// A table built like the game's (felt, a score sheet with two columns, five dice, big rounded
// buttons, a coin counter) draws as a finished screen: the sheet is white with readable rows,
// every die shows pips, and the buttons carry their captions.
#include "platform/backends/gl/die_faces.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/world/mesh_renderer.h"

#include "support/gl_scene_fixture.h"

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

// build() lays the screen out in canvas units, with the origin in the middle and y growing
// upwards, and keeps pointers to the objects that are measured later. The test then renders and
// judges only pixels, finding each object through its canvas rectangle. build() runs once, before
// the render: a second call would add its dice to dice_ again.
class TableScene : public test::GlSceneTest {
protected:
    // Without a parent, `at` is a position on the canvas; with one, it is an offset from the
    // parent. The Image is added either way, so callers can fetch it afterwards and set a sprite
    // without a null check.
    SceneObject& panel(SceneObject* parent, Vec2 at, Vec2 size, Color c, float radius = 0) {
        auto& o =
            parent != nullptr ? parent->create_child("panel") : engine().create_object("panel");
        o.set_local_position({at.x, at.y, 0});
        o.set_size(size);
        auto& i = o.add_component<platform::Image>();
        i.color = c;
        i.corner_radius = radius;
        return o;
    }

    void text(SceneObject& parent, Vec2 at, Vec2 size, const std::string& t, float font, Color c,
              platform::Label::Align align = platform::Label::Align::Center, bool bold = false) {
        auto& o = parent.create_child("text");
        o.set_local_position({at.x, at.y, 0});
        o.set_size(size);
        auto& l = o.add_component<platform::Label>();
        l.text = t;
        l.font_size = font;
        l.color = c;
        l.align = align;
        l.bold = bold;
    }

    void build() {
        panel(nullptr, {0, 0}, {1080, 1920}, Color::rgb255(22, 96, 62));
        auto& sheet = panel(nullptr, {0, 250}, {980, 1180}, Color::rgb255(252, 250, 244), 36);
        const char* names[] = {"Ones",       "Twos",           "Threes",         "Fours",
                               "Fives",      "Sixes",          "3 of a kind",    "4 of a kind",
                               "Full house", "Small straight", "Large straight", "Yatzy",
                               "Chance"};
        text(sheet, {-180, 540}, {500, 60}, "Category", 40, Color::rgb255(90, 90, 90),
             platform::Label::Align::Left, true);
        text(sheet, {200, 540}, {180, 60}, "You", 40, Color::rgb255(90, 90, 90),
             platform::Label::Align::Center, true);
        text(sheet, {380, 540}, {180, 60}, "Bot", 40, Color::rgb255(90, 90, 90),
             platform::Label::Align::Center, true);
        for (int i = 0; i < 13; ++i) {
            // Rows step down by 76: row 0 sits at 470 and row 12 at 470 - 912 = -442. With a
            // stripe 72 high, the last one ends at -478, inside the sheet's lower edge at -590.
            const float y = 470.0f - i * 76.0f;
            if (i % 2 == 0) {
                panel(&sheet, {0, y}, {940, 72}, Color::rgb255(240, 236, 226), 12);
            }
            text(sheet, {-200, y}, {460, 60}, names[i], 40, Color::rgb255(40, 40, 40),
                 platform::Label::Align::Left);
            // Each row has a button here, but only row 3 is filled; the others have alpha 0, so
            // just their text can show. Row 3 therefore takes white text where the rest use near
            // black. Rows 0 to 3 score 3, 6, 9 and 12, and later rows stay blank.
            auto& mine = panel(&sheet, {200, y}, {160, 62},
                               Color::rgb255(144, 65, 22, i == 3 ? 255 : 0), 14);
            mine.add_component<platform::Button>();
            text(mine, {0, 0}, {160, 62}, i < 4 ? std::to_string((i + 1) * 3) : "", 42,
                 i == 3 ? Color{1, 1, 1, 1} : Color::rgb255(30, 30, 30),
                 platform::Label::Align::Center);
            text(sheet, {380, y}, {160, 62}, i < 5 ? std::to_string(i + 2) : "", 42,
                 Color::rgb255(120, 120, 120), platform::Label::Align::Center);
        }
        for (int d = 0; d < 5; ++d) {
            auto& die = engine().create_object("die" + std::to_string(d));
            // Centres run from -400 to 400 in steps of 200, so dice 150 wide stand 50 apart and no
            // die enters its neighbour's search area.
            die.set_position({-400.0f + d * 200.0f, -560, 60});
            die.set_size({150, 150});
            auto& mesh = die.add_component<platform::MeshRenderer>();
            mesh.mesh = "die";
            mesh.model_size = 150;
            mesh.material->texture = "die_white";
            // The five dice show 2, 3, 4, 5 and 6. The pip check relies on this same offset and on
            // dice_ being filled in the order of d.
            die.set_local_euler(platform::gl::die_orientation(d + 2));
            dice_.push_back(&die);
        }
        auto& roll = panel(nullptr, {0, -790}, {520, 150}, Color::rgb255(235, 120, 30), 75);
        roll.add_component<platform::Button>();
        text(roll, {0, 0}, {520, 150}, "ROLL", 70, Color{1, 1, 1, 1},
             platform::Label::Align::Center, true);
        roll_ = &roll;
        auto& coins = panel(nullptr, {-380, 900}, {260, 80}, Color{0, 0, 0, 0.35f}, 40);
        auto& coin = panel(&coins, {-90, 0}, {70, 70}, Color{1, 1, 1, 1});
        coin.get_component<platform::Image>()->sprite = "coin";
        text(coins, {30, 0}, {160, 70}, "2500", 46, Color{1, 1, 1, 1},
             platform::Label::Align::Center, true);
        auto& sound = panel(nullptr, {440, 900}, {100, 100}, Color{1, 1, 1, 1});
        sound.get_component<platform::Image>()->sprite = "sound_on";
    }

    std::vector<SceneObject*> dice_;
    SceneObject* roll_ = nullptr;
};

TEST_F(TableScene, ShowsTheSheetFiveDiceWithPipsAndTheButtons) {
    build();
    const auto frame = render_and_save("table", 540, 960);
    // The sheet: a large, mostly light area with dark text in it.
    int light = 0;
    int dark = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const int l = test::luminance(test::pixel(frame, x, y));
            light += l > 215 ? 1 : 0;
            dark += l < 70 ? 1 : 0;
        }
    }
    // A quarter of 540 by 960 is 129,600 pixels. The sheet covers about 490 by 590, or 289,100,
    // which leaves room for its text and the row 3 highlight.
    EXPECT_GT(light, frame.width * frame.height / 4);
    EXPECT_GT(dark, 2000);
    // Each die: light at its centre row and the number of pips its face shows.
    for (std::size_t d = 0; d < dice_.size(); ++d) {
        const auto rect = *engine().canvas_rect(*dice_[d]);
        // Canvas y grows upwards while pixel rows count downwards, so the top left pixel comes
        // from min.x with max.y and the bottom right one from max.x with min.y.
        const Vec2 lo = test::canvas_to_pixel({rect.min.x, rect.max.y}, frame.width, frame.height);
        const Vec2 hi = test::canvas_to_pixel({rect.max.x, rect.min.y}, frame.width, frame.height);
        // Drawing the area in by 12% a side, about 9 of a die's 75 pixels, keeps the dark felt
        // around the die from being counted as pips.
        const int inset = static_cast<int>((hi.x - lo.x) * 0.12f);
        const auto pips =
            test::find_blobs(frame, static_cast<int>(lo.x) + inset, static_cast<int>(lo.y) + inset,
                             static_cast<int>(hi.x) - inset, static_cast<int>(hi.y) - inset, 6,
                             [](test::Rgb c) { return test::luminance(c) < 90; });
        EXPECT_EQ(static_cast<int>(pips.size()), static_cast<int>(d) + 2) << "die " << d;
    }
    // The roll button: its colour, with white caption pixels inside.
    const auto rect = *engine().canvas_rect(*roll_);
    const Vec2 c = test::canvas_to_pixel(rect.centre(), frame.width, frame.height);
    // At half height the rounded end takes nothing away from the button, and 30 units in is still
    // well clear of the centred caption, so this pixel shows the plain fill.
    const Vec2 edge =
        test::canvas_to_pixel({rect.min.x + 30, rect.centre().y}, frame.width, frame.height);
    const test::Rgb body = test::pixel(frame, static_cast<int>(edge.x), static_cast<int>(edge.y));
    EXPECT_GT(body.r, 200);
    EXPECT_LT(body.b, 80);
    const auto caption = test::find_blobs(
        frame, static_cast<int>(c.x) - 80, static_cast<int>(c.y) - 25, static_cast<int>(c.x) + 80,
        static_cast<int>(c.y) + 25, 10, [](test::Rgb p) { return test::luminance(p) > 230; });
    EXPECT_GE(caption.size(), 3u); // R, O, L, L (the Ls may touch)
}

} // namespace
