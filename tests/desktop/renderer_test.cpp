// The renderer draws what the scene graph holds where hit testing expects it: letterboxed
// canvas, colours, alpha and fill, button looks, label alignment, painter's order between UI
// and meshes, glowing effects, and a visible stand-in (logged once) for unknown pictures.
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_bar.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/particle_effect.h"

#include "support/gl_scene_fixture.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Color;
using platform::Vec2;
using test::Rgb;

class Renderer : public test::GlSceneTest {
protected:
    platform::SceneObject& image(const std::string& name, Vec2 at, Vec2 size, Color color) {
        auto& o = engine().create_object(name);
        o.set_position({at.x, at.y, 0});
        o.set_size(size);
        o.add_component<platform::Image>().color = color;
        return o;
    }

    Rgb at_canvas(const platform::Bitmap& b, Vec2 canvas) {
        const Vec2 p = test::canvas_to_pixel(canvas, b.width, b.height);
        return test::pixel(b, static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

bool near(Rgb c, int r, int g, int b, int tolerance = 12) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

TEST_F(Renderer, TheCanvasFillsTheWindowWhereHitTestingPutsIt) {
    // Within the 768 units that the narrowest window (400 x 1000) shows across.
    image("back", {0, 0}, {760, 1920}, Color::rgb255(200, 30, 30));
    auto& box = image("box", {300, 500}, {100, 100}, Color::rgb255(30, 30, 220));
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{540, 960}, std::pair{400, 1000}}) {
        const auto frame = render(w, h);
        // The engine's own mapping of the box's centre (what a click there would hit).
        const Vec2 centre = engine().canvas_to_screen(engine().canvas_rect(box)->centre());
        EXPECT_TRUE(near(test::pixel(frame, static_cast<int>(centre.x), static_cast<int>(centre.y)),
                         30, 30, 220))
            << w << "x" << h;
        EXPECT_TRUE(near(at_canvas(frame, {300, 420}), 200, 30, 30)) << w << "x" << h;
        // Beyond the design area the canvas goes on to the window's edges in the table's colour:
        // no bars.
        const Rgb table{23, 92, 59};
        const Vec2 left_edge = test::canvas_to_pixel({-380, 0}, w, h);
        if (left_edge.x >= 3) {
            EXPECT_TRUE(near(test::pixel(frame, 1, h / 2), table.r, table.g, table.b))
                << w << "x" << h;
        }
        const Vec2 top_edge = test::canvas_to_pixel({0, 960}, w, h);
        if (top_edge.y >= 3) {
            EXPECT_TRUE(near(test::pixel(frame, w / 2, 1), table.r, table.g, table.b))
                << w << "x" << h;
        }
    }
}

TEST_F(Renderer, ImagesShowColourAlphaFillAndRoundedCorners) {
    image("black", {0, 0}, {1080, 1920}, Color{0, 0, 0, 1});
    image("half", {-300, 600}, {200, 200}, Color{1, 1, 1, 0.5f});
    auto& bar = image("bar", {0, 0}, {800, 100}, Color::rgb255(0, 200, 0));
    auto& fill = *bar.get_component<platform::Image>();
    fill.fill_method = platform::Image::FillMethod::Horizontal;
    fill.fill_amount = 0.25f;
    auto& round = image("round", {0, -600}, {400, 400}, Color::rgb255(250, 200, 0));
    round.get_component<platform::Image>()->corner_radius = 150.0f;

    const auto frame = render_and_save("images");
    const Rgb half = at_canvas(frame, {-300, 600});
    EXPECT_NEAR(half.r, 128, 6);
    EXPECT_TRUE(near(at_canvas(frame, {-350, 0}), 0, 200, 0)); // inside the first quarter
    EXPECT_TRUE(near(at_canvas(frame, {100, 0}), 0, 0, 0));    // beyond the fill
    EXPECT_TRUE(near(at_canvas(frame, {0, -600}), 250, 200, 0));
    EXPECT_TRUE(near(at_canvas(frame, {-195, -795}), 0, 0, 0)); // the cut corner
}

TEST_F(Renderer, ButtonsLookPressedDisabledAndFocused) {
    image("back", {0, 0}, {1080, 1920}, Color{0, 0, 0, 1});
    const Color orange = Color::rgb255(240, 140, 40);
    auto button = [&](const std::string& name, float y) -> platform::Button& {
        auto& o = image(name, {0, y}, {400, 160}, orange);
        o.get_component<platform::Image>()->corner_radius = 40.0f;
        return o.add_component<platform::Button>();
    };
    button("plain", 600);
    button("pressed", 200).set_pressed(true);
    button("disabled", -200).interactable = false;
    button("focused", -600).set_focus(true);
    // A gold button on gold: the ring's dark band parts the two.
    image("gold_ground", {0, -860}, {1080, 200}, Color::rgb255(255, 206, 84));
    auto& gold = image("gold", {0, -860}, {400, 100}, Color::rgb255(255, 206, 84));
    gold.get_component<platform::Image>()->corner_radius = 40.0f;
    gold.add_component<platform::Button>().set_focus(true);

    const auto frame = render_and_save("buttons");
    const Rgb plain = at_canvas(frame, {0, 600});
    const Rgb pressed = at_canvas(frame, {0, 200});
    const Rgb disabled = at_canvas(frame, {0, -200});
    EXPECT_TRUE(near(plain, 240, 140, 40));
    EXPECT_LT(pressed.r, plain.r - 20);                          // darker
    EXPECT_LT(disabled.r - disabled.b, (plain.r - plain.b) / 2); // greyed
    EXPECT_LT(test::luminance(disabled), test::luminance(plain));
    // The focus ring: bright gold just outside the focused button, nothing around the others.
    const Rgb ring = at_canvas(frame, {0, -600 + 80 + 9});
    EXPECT_GT(ring.r, 180);
    EXPECT_GT(ring.g, 130);
    EXPECT_LT(test::luminance(at_canvas(frame, {0, 600 + 80 + 5})), 60);
    // Around the gold button: dark just outside it, then gold again.
    EXPECT_LT(test::luminance(at_canvas(frame, {0, -860 + 50 + 3})), 60);
    EXPECT_GT(test::luminance(at_canvas(frame, {0, -860 + 50 + 9})), 150);
    EXPECT_GT(test::luminance(at_canvas(frame, {0, -860 + 50 + 40})), 150); // the gold ground
}

TEST_F(Renderer, LabelsSitInsideTheirRectangleByAlignment) {
    image("back", {0, 0}, {1080, 1920}, Color{1, 1, 1, 1});
    const platform::Label::Align aligns[] = {platform::Label::Align::Left,
                                             platform::Label::Align::Center,
                                             platform::Label::Align::Right};
    for (int i = 0; i < 3; ++i) {
        auto& o = engine().create_object("label" + std::to_string(i));
        o.set_position({0, 400.0f - 400.0f * i, 0});
        o.set_size({900, 120});
        auto& label = o.add_component<platform::Label>();
        label.text = "Yatzy 50";
        label.font_size = 90;
        label.color = Color{0, 0, 0, 1};
        label.align = aligns[i];
    }
    const auto frame = render_and_save("labels");
    std::vector<float> centres;
    for (int i = 0; i < 3; ++i) {
        const Vec2 c = test::canvas_to_pixel({0, 400.0f - 400.0f * i}, frame.width, frame.height);
        const int cy = static_cast<int>(c.y);
        const auto ink = test::find_blobs(frame, 0, cy - 40, frame.width, cy + 40, 4,
                                          [](Rgb p) { return test::luminance(p) < 100; });
        ASSERT_GE(ink.size(), 6u) << "glyphs of line " << i; // Y a t z y 5 0, some may join
        float sum = 0;
        int area = 0;
        for (const auto& b : ink) {
            sum += b.centre.x * b.area;
            area += b.area;
        }
        centres.push_back(sum / area);
    }
    EXPECT_LT(centres[0], frame.width * 0.35f);
    EXPECT_NEAR(centres[1], frame.width * 0.5f, frame.width * 0.05f);
    EXPECT_GT(centres[2], frame.width * 0.65f);
}

// UTF-8 of one code point.
std::string utf8(std::uint32_t cp) {
    std::string out;
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
    return out;
}

TEST_F(Renderer, NineHundredDistinctCharactersInTheCaptionsAreAllDrawn) {
    image("back", {0, 0}, {1080, 1920}, Color{1, 1, 1, 1});
    // Cyrillic, Latin Extended-A and -B, IPA, Greek capitals, arrows and box drawing: 900 letters
    // and signs the bundled font has, 30 captions of 30, the last ones on the atlas's second page.
    std::vector<std::uint32_t> cps;
    for (auto [from, to] :
         {std::pair{0x400u, 0x4FFu}, std::pair{0x100u, 0x24Fu}, std::pair{0x250u, 0x2AFu},
          std::pair{0x391u, 0x3A1u}, std::pair{0x3A3u, 0x3A9u}, std::pair{0x2190u, 0x21FFu},
          std::pair{0x2500u, 0x257Fu}}) {
        for (std::uint32_t cp = from; cp <= to && cps.size() < 900; ++cp) {
            cps.push_back(cp);
        }
    }
    ASSERT_EQ(cps.size(), 900u);
    constexpr int rows = 30;
    for (int r = 0; r < rows; ++r) {
        auto& o = engine().create_object("caption" + std::to_string(r));
        o.set_position({0, 900.0f - 62.0f * r, 0});
        o.set_size({1040, 60});
        auto& label = o.add_component<platform::Label>();
        for (int i = 0; i < 30; ++i) {
            label.text += utf8(cps[static_cast<std::size_t>(r * 30 + i)]);
        }
        label.font_size = 40;
        label.color = Color{0, 0, 0, 1};
    }
    const auto frame = render_and_save("nine_hundred_characters", 1080, 1920);
    for (int r = 0; r < rows; ++r) {
        const Vec2 c = test::canvas_to_pixel({0, 900.0f - 62.0f * r}, frame.width, frame.height);
        const int cy = static_cast<int>(c.y);
        // Ink across the caption's width (box-drawing signs join into one shape, so it is
        // counted by pixels and by eighths of the line rather than by shapes).
        int dark = 0;
        std::set<int> eighths;
        for (int y = cy - 24; y <= cy + 24; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                if (test::luminance(test::pixel(frame, x, y)) < 110) {
                    ++dark;
                    eighths.insert(x * 8 / frame.width);
                }
            }
        }
        EXPECT_GT(dark, 1500) << "caption " << r << " shows its characters";
        EXPECT_GE(eighths.size(), 3u) << "caption " << r << " is drawn along its width";
    }
    for (const std::string& line : engine().log().take()) {
        EXPECT_EQ(line.find("atlas is full"), std::string::npos) << line;
    }
}

TEST_F(Renderer, UnknownPictureDrawsAsItsColourAndIsLoggedOnce) {
    auto& o = image("odd", {0, 0}, {400, 400}, Color::rgb255(20, 160, 220));
    o.get_component<platform::Image>()->sprite = "no_such_picture";
    render();
    const auto frame = render();
    EXPECT_TRUE(near(at_canvas(frame, {0, 0}), 20, 160, 220));
    const auto lines = engine().log().take();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("no_such_picture") != std::string::npos;
                            }),
              1);
}

TEST_F(Renderer, MeshesAndUiFollowPaintersOrder) {
    image("under", {0, 0}, {1080, 1920}, Color::rgb255(0, 0, 255));
    auto& die = engine().create_object("die");
    auto& mesh = die.add_component<platform::MeshRenderer>();
    mesh.mesh = "die";
    mesh.model_size = 400;
    mesh.material->texture = "die_white";
    image("over", {150, 150}, {100, 100}, Color::rgb255(255, 0, 0));
    const auto frame = render();
    EXPECT_TRUE(near(at_canvas(frame, {150, 150}), 255, 0, 0)); // UI after the die is on top
    const Rgb face = at_canvas(frame, {-150, 100});             // the die covers the backdrop
    EXPECT_GT(face.r, 180);
    EXPECT_GT(face.g, 180);
    // A die shrunk to nothing (before its throw) is not drawn at all.
    die.set_local_scale(0.0f);
    EXPECT_TRUE(near(at_canvas(render(), {-150, 100}), 0, 0, 255));
}

TEST_F(Renderer, FireworksAndFlareAddLight) {
    image("back", {0, 0}, {1080, 1920}, Color{0, 0, 0, 1});
    auto& fireworks = engine().create_object("fireworks");
    fireworks.add_component<platform::ParticleEffect>();
    backend_.advance(0.3); // a burst has flown out
    auto bright = [](const platform::Bitmap& b) {
        int n = 0;
        for (int y = 0; y < b.height; y += 2) {
            for (int x = 0; x < b.width; x += 2) {
                n += test::luminance(test::pixel(b, x, y)) > 80 ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(bright(render_and_save("fireworks")), 200);
    fireworks.set_active(false);
    backend_.frame();
    EXPECT_EQ(bright(render()), 0);

    auto& flare = engine().create_object("flare");
    auto& mesh = flare.add_component<platform::MeshRenderer>();
    mesh.mesh = "flare";
    mesh.model_size = 800;
    mesh.material->color = Color::rgb255(255, 220, 120);
    flare.set_local_euler({20, 30, 10});
    EXPECT_GT(bright(render_and_save("flare")), 300);
    EXPECT_GT(test::luminance(at_canvas(render(), {0, 0})), 150); // rays meet at the centre
}

} // namespace

namespace {

// A scroll bar's handle sits where its value says along its direction, and a UI object turned
// about z (the emblem's shake) is drawn turned.
TEST_F(Renderer, ScrollBarHandleFollowsItsValueAndTurnedImagesTurn) {
    image("back", {0, 0}, {1080, 1920}, Color{0, 0, 0, 1});
    auto& track = engine().create_object("track");
    track.set_position({0, 600, 0});
    track.set_size({800, 60});
    auto& bar = track.add_component<platform::ScrollBar>();
    bar.handle_size = 0.2f;
    bar.handle_color = Color::rgb255(255, 255, 255);
    bar.track_color = Color::rgb255(60, 60, 60);
    auto& turned = image("turned", {0, -300}, {600, 40}, Color::rgb255(255, 0, 0));
    turned.set_local_euler({0, 0, 90});

    bar.set_value(0.0f);
    auto frame = render();
    EXPECT_GT(at_canvas(frame, {-330, 600}).r, 200); // the handle at the left end
    EXPECT_NEAR(at_canvas(frame, {330, 600}).r, 60, 15);
    bar.set_value(1.0f);
    frame = render_and_save("scroll_and_turn");
    EXPECT_NEAR(at_canvas(frame, {-330, 600}).r, 60, 15);
    EXPECT_GT(at_canvas(frame, {330, 600}).r, 200); // and at the right end
    // Turned a quarter: tall and thin instead of wide and flat.
    EXPECT_TRUE(near(at_canvas(frame, {0, -300 + 250}), 255, 0, 0));
    EXPECT_TRUE(near(at_canvas(frame, {250, -300}), 0, 0, 0));
}

} // namespace
