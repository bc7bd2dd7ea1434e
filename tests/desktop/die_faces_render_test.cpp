// Each value's orientation turns that value's face toward the camera: drawn on screen, the face
// shows exactly that many pips, laid out upright, on white and on dark dice.
#include "platform/backends/gl/die_faces.h"
#include "platform/core/camera.h"
#include "platform/core/scene_object.h"
#include "platform/world/mesh_renderer.h"

#include "match/dice.h"
#include "support/gl_scene_fixture.h"

#include <algorithm>

namespace {

using platform::Vec2;
using platform::Vec3;

class DieFaces : public test::GlSceneTest {
protected:
    // One large die in the middle of the canvas, resting in the orientation of `value`.
    platform::SceneObject& place_die(int value, const std::string& texture,
                                     platform::Color color = {}) {
        auto& die = engine().create_object("die");
        auto& mesh = die.add_component<platform::MeshRenderer>();
        mesh.mesh = "die";
        mesh.model_size = die_size;
        mesh.material->texture = texture;
        mesh.material->color = color;
        die.set_local_euler(platform::gl::die_orientation(value));
        return die;
    }

    // The pips seen on the front face: dark spots on a white die, light spots on a dark one.
    // `face` is the face's own brightness; pips differ from it by more than half.
    std::vector<test::Blob> front_pips(const platform::gl::Bitmap& frame, bool dark,
                                       int face = -1) {
        if (face < 0) {
            face = dark ? 50 : 235;
        }
        // The front face lies a half size nearer to the camera, so it looks a little larger.
        const float near = engine().camera().magnification(Vec3(0, 0, die_size * 0.5f));
        const Vec2 centre = test::canvas_to_pixel({0, 0}, frame.width, frame.height);
        const float scale = std::min(frame.width / 1080.0f, frame.height / 1920.0f);
        const int half = static_cast<int>(die_size * 0.40f * near * scale);
        const int cx = static_cast<int>(centre.x);
        const int cy = static_cast<int>(centre.y);
        return test::find_blobs(frame, cx - half, cy - half, cx + half, cy + half, 60,
                                [dark, face](test::Rgb c) {
                                    const int l = test::luminance(c);
                                    return dark ? l > face + (255 - face) / 2 : l < face / 2;
                                });
    }

    static constexpr float die_size = 640.0f;
};

TEST_F(DieFaces, EachOrientationShowsItsValueOnWhiteAndDarkDice) {
    for (const bool dark : {false, true}) {
        for (int value = 1; value <= 6; ++value) {
            auto& die = place_die(value, dark ? "die_dark" : "die_white");
            const auto frame = render_and_save(std::string("die_") + (dark ? "dark_" : "white_") +
                                               std::to_string(value));
            EXPECT_EQ(static_cast<int>(front_pips(frame, dark).size()), value)
                << (dark ? "dark" : "white") << " die showing " << value;
            die.destroy();
            backend_.frame();
        }
    }
}

TEST_F(DieFaces, FacesShowUprightSoTwoAndThreeRunFromTopRightToBottomLeft) {
    for (int value : {2, 3}) {
        auto& die = place_die(value, "die_white");
        auto pips = front_pips(render(), false);
        ASSERT_EQ(static_cast<int>(pips.size()), value);
        std::sort(pips.begin(), pips.end(),
                  [](const test::Blob& a, const test::Blob& b) { return a.centre.y < b.centre.y; });
        // Screen rows grow downward: the top pip is the rightmost.
        EXPECT_GT(pips.front().centre.x, pips.back().centre.x) << "value " << value;
        die.destroy();
        backend_.frame();
    }
}

TEST_F(DieFaces, SixShowsTwoColumnsOfThree) {
    place_die(6, "die_white");
    const auto pips = front_pips(render(), false);
    ASSERT_EQ(pips.size(), 6u);
    float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
    for (const auto& p : pips) {
        min_x = std::min(min_x, p.centre.x);
        max_x = std::max(max_x, p.centre.x);
        min_y = std::min(min_y, p.centre.y);
        max_y = std::max(max_y, p.centre.y);
    }
    // Rows are spaced as widely as columns, and there are three of them: taller than wide is
    // not the test; three distinct heights are.
    std::vector<float> rows;
    for (const auto& p : pips) {
        if (std::none_of(rows.begin(), rows.end(),
                         [&](float r) { return std::abs(r - p.centre.y) < 10.0f; })) {
            rows.push_back(p.centre.y);
        }
    }
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_GT(max_x - min_x, 20.0f);
    EXPECT_GT(max_y - min_y, 20.0f);
}

TEST_F(DieFaces, MaterialColourTintsTheFaceAndKeepsPipsReadable) {
    place_die(5, "die_white", platform::Color::rgb255(220, 60, 60));
    const auto frame = render();
    const Vec2 c = test::canvas_to_pixel({0, 0}, frame.width, frame.height);
    // Between the centre pip and a corner pip: the face itself.
    const test::Rgb face =
        test::pixel(frame, static_cast<int>(c.x), static_cast<int>(c.y - die_size * 0.12f * 0.5f));
    EXPECT_GT(face.r, face.g + 60);
    EXPECT_GT(face.r, face.b + 60);
    EXPECT_EQ(front_pips(frame, false, test::luminance(face)).size(), 5u);
}

} // namespace

namespace {

// The model and the dice of the match agree on which orientation shows which value.
TEST(DieFacesAgreement, ModelFacesMatchTheOrientationsTheDiceTurnTo) {
    for (int v = -1; v <= 8; ++v) {
        EXPECT_EQ(platform::gl::die_orientation(v), yatzy::Dice::face_orientation(v)) << v;
    }
}

} // namespace
