// The rating prompt's three answers, pressed on the prompt as it opens over the end panel.
#include "platform/core/random.h"

#include "progress/app_fixture.h"
#include "scenes/content.h"
#include "scenes/settings.h"

namespace {

// Opens the rating prompt by winning matches under successive seeds, then presses one of its
// answers and checks the stored values, the opened page and the panel. The tests share the helper
// that finds a seed, except the one that watches the opening animation.
class RatePrompt : public test::AppTest {
protected:
    // A won match whose end opens the prompt (the seed's draw allows it).
    void open_prompt() {
        // The play count is stored again for every seed to stay past the first match, which never
        // prompts. The wait lets the panel finish growing before a test presses it.
        for (std::uint64_t seed = 1; seed < 100; ++seed) {
            store("number_of_play", 3);
            engine().random().seed(seed);
            start_game();
            end_match(90, 80);
            if (shown("Rate.rate_panel")) {
                advance(0.5);
                return;
            }
        }
        FAIL() << "no seed opened the rating prompt";
    }
};

// Searches for a seed itself because the helper waits half a second, by which time the overshoot
// would be over.
TEST_F(RatePrompt, OpensAboveTheEndPanelWithASmallOvershoot) {
    store("number_of_play", 3);
    for (std::uint64_t seed = 1;; ++seed) {
        engine().random().seed(seed);
        start_game();
        end_match(90, 80);
        if (shown("Rate.rate_panel")) {
            break;
        }
    }
    // Ease-out-back passes 1 before it settles there.
    float highest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        highest = std::max(highest, scale("Rate.rate_panel"));
    }
    EXPECT_GT(highest, 1.02f);
    EXPECT_FLOAT_EQ(scale("Rate.rate_panel"), 1.0f);
    // It takes the presses meant for the end panel under it.
    EXPECT_FALSE(click("PopUps.new_game"));
    EXPECT_EQ(engine().active_scene(), "game");
    EXPECT_TRUE(click("Rate.rate_later"));
}

TEST_F(RatePrompt, YesPaysFiveThousandStopsThePromptAndOpensTheStorePage) {
    open_prompt();
    // Also discards the payout of the win, which would otherwise be part of the balance.
    engine().prefs().clear(); // no stored "coins": 900 + 5000
    ASSERT_TRUE(click("Rate.rate_yes"));
    EXPECT_EQ(stored("coins"), 5900);
    EXPECT_EQ(stored("rate"), 1);
    const yatzy::Settings settings =
        yatzy::load_settings(yatzy::built_assets_dir() + "/settings.json");
    ASSERT_EQ(backend_.device().opened_urls().size(), 1u);
    EXPECT_EQ(backend_.device().opened_urls()[0], settings.store_page);
    advance(0.35);
    EXPECT_TRUE(shown("Rate.rate_panel")); // shrinking, ease-in-back
    advance(0.1);
    EXPECT_FALSE(shown("Rate.rate_panel"));
}

TEST_F(RatePrompt, YesNeverWrapsTheBalance) {
    open_prompt();
    // Stored after the match, as the win's own payout would already have filled the last 10 coins.
    store("coins", INT32_MAX - 10);
    ASSERT_TRUE(click("Rate.rate_yes"));
    EXPECT_EQ(stored("coins"), INT32_MAX);
}

TEST_F(RatePrompt, LaterOnlyCloses) {
    open_prompt();
    // Taken after the match has written its results, so any key the answer changes shows up as a
    // difference.
    const auto before = engine().prefs().all();
    ASSERT_TRUE(click("Rate.rate_later"));
    advance(0.5);
    EXPECT_FALSE(shown("Rate.rate_panel"));
    EXPECT_EQ(engine().prefs().all(), before);
    EXPECT_TRUE(backend_.device().opened_urls().empty());
}

TEST_F(RatePrompt, NeverStopsThePromptForGood) {
    open_prompt();
    ASSERT_TRUE(click("Rate.rate_never"));
    // The same value as after Yes, so the stored answer cannot tell the two apart.
    EXPECT_EQ(stored("rate"), 1);
    advance(0.5);
    EXPECT_FALSE(shown("Rate.rate_panel"));
    EXPECT_TRUE(backend_.device().opened_urls().empty());
}

} // namespace
