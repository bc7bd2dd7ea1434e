// What the player reads on the menu's screens stands out from what it stands on: the settings'
// switch words on their pills, lit or not, and the themes' IN USE tag, which the player sees in
// the palette's green with a white word while the button's image keeps the pure green state
// colour that tools read. Contrast is the ratio of relative luminances (1 to 21); 4.5 is the
// usual least for text of this size.
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include "base/setting_row.h"
#include "progress/app_fixture.h"
#include "scenes/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

namespace ui = yatzy::ui;

double luminance(platform::Color c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(platform::Color a, platform::Color b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double least_contrast = 4.5;

class Readability : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        gift_given_today();
        start_menu();
        advance(0.5);
    }

    platform::Color colour(const std::string& name) {
        return object(name).get_component<platform::Image>()->color;
    }
};

TEST_F(Readability, EverySwitchWordReadsOnItsPillOnAndOff) {
    ASSERT_TRUE(click("Settings.open"));
    advance(0.6);
    for (const yatzy::SettingRow* setting : yatzy::setting_rows::all) {
        const std::string row = "switch_" + std::string(setting->name);
        const std::string name = "Settings." + row;
        for (int press = 0; press < 2; ++press) {
            platform::SceneObject& pill = object(name);
            const platform::SceneObject* lit = ui::child_named(pill, "lit");
            const platform::Label* word = pill.get_component_in_children<platform::Label>();
            ASSERT_TRUE(lit != nullptr && word != nullptr) << row;
            const platform::Color under = lit->active_self()
                                              ? lit->get_component<platform::Image>()->color
                                              : pill.get_component<platform::Image>()->color;
            EXPECT_GE(contrast(word->color, under), least_contrast)
                << row << " showing " << word->text;
            ASSERT_TRUE(click(name));
            advance(0.1);
        }
    }
}

TEST_F(Readability, TheInUseTagIsThePalettesGreenOverTheStateColour) {
    store("bought_card_2", 1);
    start_menu();
    advance(0.5);
    ASSERT_TRUE(click("Menu.open_themes"));
    advance(0.9);
    const std::string in_use = "ThemeController.cards[0]";
    const std::string owned = "ThemeController.cards[2]";
    auto expect_tag = [&](const std::string& tile, bool using_it) {
        const std::string use = tile + ".use_go";
        // The state colour, as the shop gives it.
        EXPECT_EQ(colour(use), using_it ? (platform::Color{0, 1, 0, 1}) : ui::palette::white)
            << tile;
        const platform::SceneObject* face = ui::child_named(object(use), "in_use_face");
        ASSERT_NE(face, nullptr) << tile;
        EXPECT_EQ(face->active_self(), using_it) << tile;
        const platform::Color seen =
            using_it ? face->get_component<platform::Image>()->color : colour(use);
        EXPECT_EQ(seen, using_it ? ui::palette::my_cell : ui::palette::white) << tile;
        const platform::Label& word = *object(tile + ".use_text").get_component<platform::Label>();
        EXPECT_EQ(word.text, using_it ? "IN USE" : "USE") << tile;
        EXPECT_GE(contrast(word.color, seen), least_contrast) << tile;
    };
    expect_tag(in_use, true);
    expect_tag(owned, false);
    ASSERT_TRUE(click(owned + ".set_in_use_card"));
    expect_tag(in_use, false);
    expect_tag(owned, true);
}

} // namespace
