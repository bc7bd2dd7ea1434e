// The settings panel: each switch's effect where it takes effect (the sound shared with the menu's
// button, the coach shared with the menu's coach switch, what the coach plays for as a match reads
// it, a fast opponent that plays the very same
// match, reduced motion at the table, larger text on every label of both scenes) and how to play
// from the menu.
#include "platform/core/random.h"
#include "platform/ui/image.h"
#include "platform/world/audio_source.h"

#include "base/setting_row.h"
#include "match/coach.h"
#include "presentation/sounds.h"
#include "presentation/text_size.h"
#include "progress/app_fixture.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using Turn = yatzy::GameManager::Turn;

class SettingsPanel : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        gift_given_today();
        start_menu();
        advance(0.5);
    }

    void open_settings() {
        ASSERT_TRUE(click("Settings.open"));
        advance(0.5);
    }

    float font(const std::string& name) {
        return object(name).get_component<platform::Label>()->font_size;
    }

    // A whole match from a fresh store and this seed: the player rolls twice (holding the first
    // die on every other turn) and writes the first free category, the opponent plays its own.
    // Both columns as written, and the virtual seconds the match took.
    std::pair<std::vector<std::string>, double> play_match(int pace) {
        engine().prefs().clear();
        store(std::string(yatzy::setting_rows::opponent_pace.key), pace);
        engine().random().seed(4711);
        start_game();
        const double began = engine().time();
        const auto roll = [this] {
            return click("GameManager.roll_button") &&
                   wait_for([this] { return enabled("GameManager.roll_button"); }, 3.0);
        };
        for (int turn = 0; turn < 13; ++turn) {
            EXPECT_TRUE(roll());
            if (turn % 2 == 0) {
                click("GameManager.dice_list[0]");
            }
            EXPECT_TRUE(roll());
            for (int c = 0; c < 13; ++c) {
                if (text("GameManager.main_my_texts[" + std::to_string(c) + "]").empty()) {
                    EXPECT_TRUE(click(cell(c)));
                    break;
                }
            }
            EXPECT_TRUE(click("GameManager.play_button"));
            EXPECT_TRUE(wait_for_player_turn() || turn == 12);
        }
        EXPECT_TRUE(wait_for([this] { return shown("PopUps.winlost_panel"); }, 30.0));
        std::vector<std::string> columns;
        for (const char* list : {"main_my_texts", "main_op_texts"}) {
            for (int c = 0; c < 13; ++c) {
                columns.push_back(
                    text("GameManager." + std::string(list) + "[" + std::to_string(c) + "]"));
            }
        }
        return {columns, engine().time() - began};
    }
};

// Each switch over every kind of stored value: what the panel shows for it (as the game reads
// it) and what a press writes. A value the switch never writes reads as its row says: anything but
// 0 is on for the sound, reduced motion and larger text; only 1 is fast or on for the pace and the
// coach; anything but 1 plays to win.
TEST_F(SettingsPanel, EachSwitchReadsEveryStoredValueAsTheGameDoesAndAPressWritesTheOther) {
    struct Row {
        const char* name; // "switch_<name>", "<name>_text"
        const char* key;
        // By stored value: missing, 0, 1, 7, -1.
        std::array<const char*, 5> shown;
        std::array<int, 5> written;
    };

    const std::array<Row, 6> rows = {{
        {"sound", "sound", {"ON", "OFF", "ON", "ON", "ON"}, {0, 1, 0, 0, 0}},
        {"pace",
         "opponent_pace",
         {"NORMAL", "NORMAL", "FAST", "NORMAL", "NORMAL"},
         {1, 1, 0, 1, 1}},
        {"motion", "reduced_motion", {"OFF", "OFF", "ON", "ON", "ON"}, {1, 1, 0, 0, 0}},
        {"large_text", "large_text", {"OFF", "OFF", "ON", "ON", "ON"}, {1, 1, 0, 0, 0}},
        {"coach", "coach", {"OFF", "OFF", "ON", "OFF", "OFF"}, {1, 1, 0, 1, 1}},
        {"coach_mode", "coach_mode", {"ON", "ON", "OFF", "ON", "ON"}, {1, 1, 0, 1, 1}},
    }};
    const std::array<std::optional<int>, 5> values = {std::nullopt, 0, 1, 7, -1};
    for (const Row& row : rows) {
        for (std::size_t v = 0; v < values.size(); ++v) {
            SCOPED_TRACE(std::string(row.key) + " = " +
                         (values[v] ? std::to_string(*values[v]) : std::string("missing")));
            engine().prefs().clear();
            gift_given_today();
            if (values[v]) {
                store(row.key, *values[v]);
            }
            open_settings();
            EXPECT_EQ(text("Settings." + std::string(row.name) + "_text"), row.shown[v]);
            ASSERT_TRUE(click("Settings.switch_" + std::string(row.name)));
            EXPECT_EQ(stored(row.key), row.written[v]);
            ASSERT_TRUE(click("Settings.close"));
            advance(0.6);
        }
    }
}

TEST_F(SettingsPanel, SoundIsTheMenuButtonsOwnSwitchAndBothStayInStep) {
    open_settings();
    EXPECT_EQ(text("Settings.sound_text"), "ON");
    ASSERT_TRUE(click("Settings.switch_sound"));
    EXPECT_EQ(stored("sound"), 0);
    EXPECT_EQ(text("Settings.sound_text"), "OFF");
    EXPECT_EQ(object("Menu.sound_icon").get_component<platform::Image>()->sprite, "sound_off");
    EXPECT_TRUE(yatzy::Sounds::instance->audio_core->mute);
    ASSERT_TRUE(click("Settings.close"));
    advance(0.6);
    ASSERT_TRUE(click("Menu.sound_on_off"));
    EXPECT_EQ(stored("sound"), 1);
    EXPECT_FALSE(yatzy::Sounds::instance->audio_core->mute);
    open_settings();
    EXPECT_EQ(text("Settings.sound_text"), "ON");
}

TEST_F(SettingsPanel, TheCoachIsTheMenusOwnCoachSwitchAndBothStayInStep) {
    open_settings();
    EXPECT_EQ(text("Settings.coach_text"), "OFF");
    ASSERT_TRUE(click("Settings.switch_coach"));
    EXPECT_EQ(stored("coach"), 1);
    EXPECT_EQ(text("Settings.coach_text"), "ON");
    EXPECT_EQ(object("CoachSwitch.toggle").get_component_in_children<platform::Label>()->text,
              "COACH: ON");
    ASSERT_TRUE(click("Settings.close"));
    advance(0.6);
    ASSERT_TRUE(click("CoachSwitch.toggle"));
    EXPECT_EQ(stored("coach"), 0);
    open_settings();
    EXPECT_EQ(text("Settings.coach_text"), "OFF");
}

TEST_F(SettingsPanel, TheCoachPlaysToWinUnlessSetForPointsAndAMatchReadsIt) {
    open_settings();
    EXPECT_EQ(text("Settings.coach_mode_text"), "ON");
    ASSERT_TRUE(click("Settings.switch_coach_mode"));
    EXPECT_EQ(stored("coach_mode"), 1);
    EXPECT_EQ(text("Settings.coach_mode_text"), "OFF");
    ASSERT_TRUE(click("Settings.close"));
    advance(0.6);
    start_game();
    frames(1);
    EXPECT_EQ(yatzy::Coach::instance->mode, yatzy::CoachMode::points);
    engine().prefs().set_int("coach_mode", 0);
    start_game();
    frames(1);
    EXPECT_EQ(yatzy::Coach::instance->mode, yatzy::CoachMode::win);
}

TEST_F(SettingsPanel, TheFastOpponentPlaysTheSameMatchInLessTime) {
    open_settings();
    ASSERT_TRUE(click("Settings.switch_pace"));
    EXPECT_EQ(text("Settings.pace_text"), "FAST");
    EXPECT_EQ(stored("opponent_pace"), 1);
    ASSERT_TRUE(click("Settings.switch_pace"));
    EXPECT_EQ(text("Settings.pace_text"), "NORMAL");
    EXPECT_EQ(stored("opponent_pace"), 0);

    const auto [as_ever, as_ever_time] = play_match(0);
    const auto [fast, fast_time] = play_match(1);
    EXPECT_EQ(fast, as_ever);
    EXPECT_LT(fast_time, as_ever_time - 13 * 1.0) << as_ever_time << " " << fast_time;
}

TEST_F(SettingsPanel, ReducedMotionStopsShakesAndGrowingPulsesButTheDiceStillTumble) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        store(std::string(yatzy::setting_rows::reduced_motion.key), reduced ? 1 : 0);
        start_game();
        // The roll button's pulse at the start of the match.
        advance(0.5);
        EXPECT_EQ(scale("GameManager.roll_button") > 1.1f, !reduced);
        advance(1.6);
        // The Yatzy emblem's shake and growth.
        gm().shake_yatzy_transform();
        advance(0.5);
        EXPECT_EQ(scale("GameManager.yatzy_transform") > 1.2f, !reduced);
        // A thrown die still turns.
        const platform::Quat before = gm().dice_list[0]->object().local_rotation();
        ASSERT_TRUE(click("GameManager.roll_button"));
        advance(0.3);
        EXPECT_NE(gm().dice_list[0]->object().local_rotation(), before);
        advance(1.6);
        // The hint: the cell's colour still pulses, its size only with full motion.
        platform::SceneObject& cell = gm().preview_texts[0]->object().parent()->parent()->child(0);
        gm().hint_animation(0);
        advance(0.5);
        EXPECT_EQ(cell.local_scale().x > 1.04f, !reduced);
        EXPECT_LT(cell.get_component<platform::Image>()->color.r, 0.5f);
        advance(2.0);
    }
}

TEST_F(SettingsPanel, LargerTextGrowsEveryLabelAtOnceAndInTheNextScene) {
    const float coins = font("Menu.coins_text");
    const float caption = font("Settings.sound_text");
    open_settings();
    ASSERT_TRUE(click("Settings.switch_large_text"));
    EXPECT_EQ(text("Settings.large_text_text"), "ON");
    EXPECT_EQ(stored("large_text"), 1);
    EXPECT_FLOAT_EQ(font("Menu.coins_text"), coins * yatzy::TextSize::larger);
    EXPECT_FLOAT_EQ(font("Settings.sound_text"), caption * yatzy::TextSize::larger);

    ASSERT_TRUE(click("Settings.switch_large_text"));
    EXPECT_FLOAT_EQ(font("Menu.coins_text"), coins);
    ASSERT_TRUE(click("Settings.switch_large_text"));

    // A label of an object kept across scenes (as the services' panels are) is not the scenes':
    // it keeps its size through every scene, grown by none of them.
    platform::SceneObject& kept = engine().create_object("kept");
    kept.keep_across_scenes();
    auto& notice = kept.create_child("line").add_component<platform::Label>();
    notice.font_size = 30.0f;

    start_game();
    const float sheet = font("GameManager.main_my_texts[0]");
    frames(1);
    EXPECT_FLOAT_EQ(font("GameManager.main_my_texts[0]"), sheet * yatzy::TextSize::larger);
    start_menu();
    frames(1);
    EXPECT_FLOAT_EQ(font("Menu.coins_text"), coins * yatzy::TextSize::larger);
    EXPECT_FLOAT_EQ(notice.font_size, 30.0f);
}

TEST_F(SettingsPanel, HowToPlayOpensTheSameStepsAsInAMatch) {
    open_settings();
    ASSERT_TRUE(click("Settings.how_to_play"));
    EXPECT_TRUE(shown("HowToScript.how_to_panel"));
    ASSERT_TRUE(click("HowToScript.close_pause"));
    EXPECT_FALSE(shown("HowToScript.how_to_panel"));
    EXPECT_TRUE(shown("Settings.settings_panel"));
}

} // namespace
