// The game-services sandbox: sign-in, scores kept on the device and the leaderboard screen.
#include "platform/backends/sandbox/sandbox_game_services.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/leaderboard_catalogue.h"
#include "platform/sandbox_test_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

#include "support/headless_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace platform;

// Runs SandboxGameServices on a headless engine with a temporary folder as the device's storage.
// The fixture's constructor goes through restart(), which a test can call again to play a new run
// on the same folder. The helpers sign_in() and report() start a request, move the backend on
// until the callback is due and return what it got, or nullopt if it did not run. A sign-in has to
// succeed before scores are accepted or the leaderboard screen opens; text() then reads that
// screen's labels by object name.
class SandboxGameServicesTest : public test::HeadlessTest {
protected:
    // Declared before games_, so it is destroyed after it, and it stays the same through
    // restart(), which is what lets scores survive one.
    test::TestFolder folder_;
    std::unique_ptr<SandboxGameServices> games_;

    SandboxGameServicesTest() { restart(); }

    void restart() {
        // The old service goes first. With the assignment alone the new one would be built while
        // the old one still existed on the same folder and event queue.
        games_.reset();
        games_ = std::make_unique<SandboxGameServices>(engine().events(),
                                                       test::three_boards(folder_.str()));
        games_->attach(engine());
        games_->activate(true);
    }

    // Signs in and returns the result the callback received.
    std::optional<bool> sign_in() {
        std::optional<bool> result;
        games_->sign_in([&](bool ok) { result = ok; });
        backend_.advance(1.0);
        return result;
    }

    // Unlike a sign-in, a report is answered within one frame.
    std::optional<bool> report(std::int64_t score, const std::string& id) {
        std::optional<bool> result;
        games_->report_score(score, id, [&](bool ok) { result = ok; });
        backend_.frame();
        return result;
    }

    std::string text(const std::string& name) {
        SceneObject* o = engine().registry().find(name);
        Label* label = o != nullptr ? o->get_component<Label>() : nullptr;
        return label != nullptr ? label->text : "<none>";
    }
};

TEST_F(SandboxGameServicesTest, SignInTakesAMomentAndNeedsTheNetwork) {
    backend_.device().set_network(false);
    // An empty optional does not equal false, so this also proves that the callback ran.
    EXPECT_EQ(sign_in(), false);
    backend_.device().set_network(true);
    // The refusal holds for one sign-in: the one further down succeeds without it being set back.
    games_->set_next_sign_in(false);
    EXPECT_EQ(sign_in(), false);
    EXPECT_FALSE(games_->is_signed_in());

    std::optional<bool> result;
    games_->sign_in([&](bool ok) { result = ok; });
    backend_.advance(0.5);
    // Half a second is too short and a full second is enough, which is why the sign_in() helper
    // advances by 1.0.
    EXPECT_FALSE(result.has_value());
    backend_.advance(0.5);
    EXPECT_EQ(result, true);
    EXPECT_TRUE(games_->is_signed_in());
}

TEST_F(SandboxGameServicesTest, BestScoresAreKeptAcrossRestarts) {
    EXPECT_EQ(report(10, "sandbox_most_matches"), false); // not signed in
    ASSERT_EQ(sign_in(), true);
    EXPECT_EQ(report(3000250, "sandbox_best_player"), true);
    EXPECT_EQ(report(1000000, "sandbox_best_player"), true); // lower: the best stays
    EXPECT_EQ(report(12, "sandbox_most_matches"), true);
    EXPECT_EQ(report(5, "no_such_board"), false);
    // Accepted reports are listed in order, including the lower score that did not become the
    // best. The one made while signed out and the one for an unknown board are absent.
    EXPECT_EQ(games_->take_posted(), (std::vector<PostedScore>{{"sandbox_best_player", 3000250},
                                                               {"sandbox_best_player", 1000000},
                                                               {"sandbox_most_matches", 12}}));

    restart();
    // The new service has not signed in, so best scores are readable from the device without it.
    EXPECT_EQ(games_->best_score("sandbox_best_player"), 3000250);
    EXPECT_EQ(games_->best_score("sandbox_most_matches"), 12);
    // This board exists but has no score, which gives nullopt and not 0.
    EXPECT_EQ(games_->best_score("sandbox_most_yatzy"), std::nullopt);
}

TEST_F(SandboxGameServicesTest, LeaderboardScreenListsTheThreeBoardsUntilClosed) {
    games_->show_leaderboards_ui(); // signed out: nothing
    EXPECT_FALSE(games_->is_leaderboards_ui_open());

    ASSERT_EQ(sign_in(), true);
    report(1000000, "sandbox_best_player");
    report(7, "sandbox_most_yatzy");
    int behind = 0;
    SceneObject& button = engine().create_object("behind");
    // A large button beneath the screen counts the clicks that get through to it.
    button.set_size({1080.0f, 1920.0f});
    button.add_component<Button>().add_listener([&] { ++behind; });

    games_->show_leaderboards_ui();
    ASSERT_TRUE(games_->is_leaderboards_ui_open());
    // The index is the board's place in the options. Rows 0 to 2 exist whether or not they have a
    // score, and a missing row 3 shows that there are no more.
    EXPECT_EQ(text("Sandbox.leaderboards_title[0]"), "Best player");
    EXPECT_EQ(text("Sandbox.leaderboards_score[0]"), "1000000");
    EXPECT_EQ(text("Sandbox.leaderboards_title[1]"), "Most matches played");
    EXPECT_EQ(text("Sandbox.leaderboards_score[1]"), "No score yet");
    EXPECT_EQ(text("Sandbox.leaderboards_title[2]"), "Most Yatzy marks");
    EXPECT_EQ(text("Sandbox.leaderboards_score[2]"), "7");
    EXPECT_EQ(text("Sandbox.leaderboards_title[3]"), "<none>");
    // The open screen must swallow this click; once it is closed, a click on the same button
    // counts.
    backend_.click_at({0.0f, 0.0f});
    EXPECT_EQ(behind, 0);

    backend_.click(*engine().registry().find("Sandbox.leaderboards_close"));
    EXPECT_FALSE(games_->is_leaderboards_ui_open());
    backend_.click(button);
    EXPECT_EQ(behind, 1);
    // Closing removes the screen's objects from the registry, so a lookup by name finds nothing.
    EXPECT_EQ(engine().registry().find("Sandbox.leaderboards_title[0]"), nullptr);
}

TEST_F(SandboxGameServicesTest, ABoardWritesItsScoresInItsOwnFormat) {
    SandboxGameServicesOptions options = test::three_boards(folder_.str());
    // The format is set on the first board only and before the service is built from the options.
    // Integer division drops the rest: 3000420 / 1000000 gives "level 3".
    options.leaderboards[0].score_text = [](std::int64_t score) {
        return "level " + std::to_string(score / 1000000);
    };
    games_ = std::make_unique<SandboxGameServices>(engine().events(), options);
    games_->attach(engine());
    ASSERT_EQ(sign_in(), true);
    report(3000420, "sandbox_best_player");
    report(12, "sandbox_most_matches");
    games_->show_leaderboards_ui();
    EXPECT_EQ(text("Sandbox.leaderboards_score[0]"), "level 3");
    EXPECT_EQ(text("Sandbox.leaderboards_score[1]"), "12"); // no format: the number
    // A board without a score shows the fixed text and no formatted number.
    EXPECT_EQ(text("Sandbox.leaderboards_score[2]"), "No score yet");
}

} // namespace
