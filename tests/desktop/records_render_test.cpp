// The records screen as the renderer draws it: the chart's bars rise to their totals (the
// player's in gold, the opponent's in slate, paper above them), a left match shows its grey mark
// and no bars, and the distribution's bars stand as high as their counts. Checked on pixels.
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

#include "base/stored_keys.h"
#include "progress/match_records.h"
#include "scenes/scenes.h"
#include "support/app_data.h"
#include "support/gl_scene_fixture.h"

#include <string>

namespace {

using platform::Vec2;

constexpr int width = 540;
constexpr int height = 960;

bool gold(test::Rgb c) {
    return c.r > 180 && c.g > 100 && c.g < 190 && c.b < 90;
}

bool slate(test::Rgb c) {
    return c.b > c.r + 20 && c.r < 140 && c.g < 150;
}

bool paper(test::Rgb c) {
    return test::luminance(c) > 215;
}

class RecordsScreen : public test::GlSceneTest {
protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        yatzy::register_app(engine(), test::app_data());
    }

    // The pixel at a share of the height of a registered bar's whole rectangle, up from its foot.
    test::Rgb at_height(const std::string& name, float share) {
        const auto rect = *engine().canvas_rect(*engine().registry().find(name));
        const float y = rect.min.y + (rect.max.y - rect.min.y) * share;
        const Vec2 p = test::canvas_to_pixel({rect.centre().x, y}, width, height);
        return test::pixel(frame_, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    platform::Bitmap frame_;
};

TEST_F(RecordsScreen, TheChartAndTheDistributionAreDrawnToTheirTotals) {
    namespace records = yatzy::match_records;
    platform::PreferenceStore& prefs = engine().prefs();
    // Nine matches: the player's totals 100 to 260 against 200; then one left early.
    for (int i = 0; i < 9; ++i) {
        records::record(prefs, engine().log(), {.my = 100 + 20 * i, .op = 200});
    }
    records::record(prefs, engine().log(), {.my = 30, .op = 80, .left = true});
    // Today's gift already given, so its panel stays shut.
    prefs.set_int(yatzy::keys::gift, 1);
    prefs.set_int(yatzy::keys::year, 2999);
    ASSERT_EQ(prefs.commit(), "");
    engine().load_scene_now("menu");
    backend_.frames(2);
    ASSERT_TRUE(backend_.click(*engine().registry().find("Stats.open")));
    backend_.frames(2);
    frame_ = render_and_save("records", width, height);

    // Top line 300: the player's bar of 260 fills 0.87 of its height, the opponent's 200 0.67.
    const std::string mine = "Stats.my_bars[48]";
    const std::string theirs = "Stats.op_bars[48]";
    EXPECT_TRUE(gold(at_height(mine, 0.80f)));
    EXPECT_TRUE(paper(at_height(mine, 0.94f)));
    EXPECT_TRUE(slate(at_height(theirs, 0.60f)));
    EXPECT_TRUE(paper(at_height(theirs, 0.74f)));
    // The first of the nine: 100 of 300.
    EXPECT_TRUE(gold(at_height("Stats.my_bars[40]", 0.28f)));
    EXPECT_TRUE(paper(at_height("Stats.my_bars[40]", 0.40f)));
    // The left match: no bars over its mark, and nothing at all before the first match.
    EXPECT_TRUE(paper(at_height("Stats.my_bars[49]", 0.5f)));
    EXPECT_FALSE(paper(at_height("Stats.left_marks[49]", 0.5f)));
    EXPECT_TRUE(paper(at_height("Stats.my_bars[39]", 0.1f)));

    // The bands: 100-149 holds 3 (100, 120, 140), the most; 250-299 holds 1 (260).
    EXPECT_TRUE(gold(at_height("Stats.band_bars[1]", 0.95f)));
    EXPECT_TRUE(gold(at_height("Stats.band_bars[4]", 0.25f)));
    EXPECT_FALSE(gold(at_height("Stats.band_bars[4]", 0.45f)));
    EXPECT_FALSE(gold(at_height("Stats.band_bars[0]", 0.1f)));
}

} // namespace
