// The yatzy-sim program itself: its figures do not depend on how many processes play the
// matches, and a bad argument is a message and a non-zero status, never a crash.
#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

namespace {

struct SimRun {
    int status = -1;
    std::string out;
};

SimRun run_sim(const std::string& arguments) {
    const std::string command =
        std::string(YATZY_BINARY_DIR) + "/main/yatzy-sim " + arguments + " 2>&1";
    SimRun r;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) {
            r.out.append(buffer, n);
        }
        const int s = pclose(p);
        r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    }
    return r;
}

// The figures that come from the matches alone (not the rates of this run's wall clock).
nlohmann::json figures(const std::string& out) {
    nlohmann::json j = nlohmann::json::parse(out);
    for (const char* key : {"jobs", "wall_seconds", "matches_per_second", "frames_per_second"}) {
        j.erase(key);
    }
    return j;
}

TEST(YatzySim, FiguresAreTheSameForOneJobAndForThree) {
    // Two players of two matches each: with three jobs one of them has nothing to play.
    const SimRun one = run_sim("--matches 4 --per-player 2 --seed 11 --jobs 1");
    const SimRun three = run_sim("--matches 4 --per-player 2 --seed 11 --jobs 3");
    ASSERT_EQ(one.status, 0) << one.out;
    ASSERT_EQ(three.status, 0) << three.out;
    const nlohmann::json a = figures(one.out);
    EXPECT_EQ(a, figures(three.out));
    EXPECT_EQ(a["played"], 4);
    EXPECT_TRUE(a["errors"].empty());
    int counted = 0;
    for (const auto& bin : a["player_total_histogram"]) {
        counted += bin["count"].get<int>();
    }
    EXPECT_EQ(counted, 4);
    // Another seed plays other matches.
    EXPECT_NE(a, figures(run_sim("--matches 4 --per-player 2 --seed 12").out));
}

TEST(YatzySim, TheOptimalPlayerPlaysWholeMatches) {
    const SimRun r = run_sim("--matches 1 --per-player 1 --seed 11 --jobs 1 --player optimal");
    ASSERT_EQ(r.status, 0) << r.out;
    const nlohmann::json a = figures(r.out);
    EXPECT_EQ(a["player"], "optimal");
    EXPECT_EQ(a["played"], 1);
    EXPECT_TRUE(a["errors"].empty());
}

TEST(YatzySim, ThePlayerForTheWinPlaysWholeMatchesOnFairDice) {
    const SimRun r =
        run_sim("--matches 1 --per-player 1 --seed 11 --jobs 1 --player win --dice-assist off");
    ASSERT_EQ(r.status, 0) << r.out;
    const nlohmann::json a = figures(r.out);
    EXPECT_EQ(a["player"], "win");
    EXPECT_EQ(a["dice_assist"], false);
    EXPECT_EQ(a["played"], 1);
    EXPECT_TRUE(a["errors"].empty());
    // The chance it had four turns from the end.
    EXPECT_EQ(a["predicted"]["matches"], 1);
    EXPECT_GE(a["predicted"]["mean_chance"].get<double>(), 0.0);
    EXPECT_LE(a["predicted"]["mean_chance"].get<double>(), 1.0);
}

TEST(YatzySim, BadArgumentsAreAMessageAndStatusTwo) {
    for (const char* args : {"--matches 0", "--jobs many", "--stake 150", "--what"}) {
        SCOPED_TRACE(args);
        const SimRun r = run_sim(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.out.find("yatzy-sim: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("usage:"), std::string::npos);
    }
    const SimRun help = run_sim("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: yatzy-sim", 0), 0u);
}

} // namespace
