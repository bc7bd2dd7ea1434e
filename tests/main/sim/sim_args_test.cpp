// The simulator's command line: good options parsed, every bad one an error that names it.
#include "main/sim/sim_args.h"

#include <gtest/gtest.h>

namespace {

using yatzy::sim::parse_sim_args;

TEST(SimArgs, ReadsEveryOption) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, so reading it through a signed type
    // would fail here. --multi takes no value: the --player after it must still be read as an
    // option.
    const auto p =
        parse_sim_args({"--matches", "1000", "--jobs", "3", "--seed", "18446744073709551615",
                        "--stake", "300", "--per-player", "5", "--multi", "--player", "optimal",
                        "--dice-assist", "off", "--chances"});
    // Stops the test on failure, since the lines below dereference p.args.
    ASSERT_TRUE(p.args) << p.error;
    EXPECT_EQ(p.args->matches, 1000);
    EXPECT_EQ(p.args->jobs, 3);
    EXPECT_EQ(p.args->seed, 18446744073709551615ull);
    EXPECT_EQ(p.args->stake, 300);
    EXPECT_EQ(p.args->per_player, 5);
    EXPECT_TRUE(p.args->multi);
    EXPECT_EQ(p.args->player, yatzy::sim::SimPlayer::optimal);
    EXPECT_FALSE(p.args->dice_assist);
    EXPECT_TRUE(p.args->chances);
    EXPECT_EQ(parse_sim_args({"--player", "win"}).args->player, yatzy::sim::SimPlayer::win);
    EXPECT_TRUE(parse_sim_args({"--help"}).args->help);
    // Without --jobs, one job per processor.
    const auto plain = parse_sim_args({});
    // The count depends on the machine, so only its lower bound is checked.
    EXPECT_GE(plain.args->jobs, 1);
    EXPECT_EQ(plain.args->matches, 100);
}

TEST(SimArgs, BadArgumentsAreErrorsNamingThem) {
    // Each row must begin with the argument at fault. The long seed is above 2^64 - 1; --chances
    // is refused alone, though it passes above beside other options.
    const std::vector<std::vector<std::string>> bad = {
        {"--matches"},         {"--matches", "0"},
        {"--matches", "-5"},   {"--matches", "12x"},
        {"--matches", ""},     {"--jobs", "65"},
        {"--jobs", "+2"},      {"--stake", "150"},
        {"--stake", "1100"},   {"--seed", "99999999999999999999"},
        {"--per-player", "0"}, {"--bogus"},
        {"matches"},           {"--player", "best"},
        {"--player"},          {"--dice-assist", "no"},
        {"--dice-assist"},     {"--chances"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const auto p = parse_sim_args(args);
        EXPECT_FALSE(p.args);
        // For --jobs 65 the message must contain "--jobs"; the value itself need not appear.
        EXPECT_NE(p.error.find(args[0]), std::string::npos) << p.error;
    }
}

} // namespace
