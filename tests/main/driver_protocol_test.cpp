// The driver's protocol, end to end: the real yatzy-driver program fed on standard input, and the
// Driver in process for the answers that need no scene.
#include "main/driver/driver.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using nlohmann::json;

// Runs the driver program with the given input and arguments; returns its output lines.
std::vector<std::string> run_driver(const std::string& input, const std::string& arguments = "") {
    // The program runs through the shell, with the input file as its standard input and its error
    // output dropped. Its exit status is not looked at: a program that fails to start shows up as
    // too few lines, which is why callers check the count before they index.
    const std::string dir = std::filesystem::temp_directory_path() / "yatzy-driver-test";
    std::filesystem::create_directories(dir);
    // Each test process has its own input file: the tests may run in parallel.
    const std::string in_path = dir + "/input-" + std::to_string(::getpid()) + ".txt";
    if (FILE* f = std::fopen(in_path.c_str(), "w")) {
        std::fputs(input.c_str(), f);
        std::fclose(f);
    }
    const std::string command = std::string(YATZY_BINARY_DIR) + "/main/yatzy-driver " + arguments +
                                " < " + in_path + " 2>/dev/null";
    std::vector<std::string> lines;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[65536];
        while (std::fgets(buffer, sizeof buffer, p) != nullptr) {
            // fgets keeps the newline, so it is cut off here. An answer longer than the buffer
            // would arrive as several entries, and only the last of them would end in a newline.
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        pclose(p);
    }
    std::filesystem::remove(in_path);
    return lines;
}

} // namespace

TEST(DriverProtocol, OneJsonLinePerCommandAndABadCommandIsAnError) {
    // The bad command comes second so that the two after it show the program carrying on: the
    // value 5 read last was set after the error.
    const auto lines = run_driver("seed 7\nbogus\nprefs set coins 5\nprefs get coins\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(json::parse(lines[0]), json::parse(R"({"ok":true})"));
    const json bad = json::parse(lines[1]);
    EXPECT_FALSE(bad["ok"].get<bool>());
    EXPECT_NE(bad["error"].get<std::string>().find("bogus"), std::string::npos);
    EXPECT_TRUE(json::parse(lines[2])["ok"].get<bool>());
    EXPECT_EQ(json::parse(lines[3])["value"], 5);
}

TEST(DriverProtocol, StoreFileKeepsValuesBetweenRuns) {
    const auto file = std::filesystem::temp_directory_path() / "yatzy-driver-test" /
                      ("store-" + std::to_string(::getpid()) + ".db");
    std::filesystem::create_directories(file.parent_path());
    // A file left by an earlier process with the same id would otherwise supply values this test
    // did not write.
    std::filesystem::remove(file);
    const std::string args = "--store " + file.string();
    auto first = run_driver("prefs set coins 5\nprefs get coins\n", args);
    ASSERT_EQ(first.size(), 2u);
    // This second process only reads, so the 5 can have come from nowhere but the store file.
    auto second = run_driver("prefs get coins\n", args);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(json::parse(second[0])["value"], 5);
    std::filesystem::remove(file);
}

TEST(DriverProtocol, MalformedInputNeverCrashesTheDriver) {
    yatzy::Driver driver;
    const std::vector<std::string> bad = {
        "",
        "   ",
        "prefs",
        "prefs set coins",
        "prefs set coins x",
        "prefs set coins 99999999999",
        "advance -1",
        "advance nan",
        "frames 1e9",
        "click",
        "click Nope",
        "get Nope",
        "state Nope",
        "clock set yesterday",
        "key jump",
        "net maybe",
        "ads loud",
        "iap fail gems_1 Oops",
        "games signin",
        "start nowhere",
        "seed -3",
    };
    // One driver takes the whole list, so a bad line that damaged its state would also show in the
    // answers after it. json::parse throws on malformed text, which makes the parse itself a check
    // that each answer is JSON.
    for (const auto& line : bad) {
        SCOPED_TRACE(line);
        const json answer = json::parse(driver.handle(line));
        EXPECT_FALSE(answer["ok"].get<bool>());
        EXPECT_TRUE(answer["error"].is_string());
    }
    // A key that is not UTF-8 still gets a well-formed answer, with the bytes replaced.
    EXPECT_TRUE(json::parse(driver.handle("prefs get \xff\xfe"))["ok"].get<bool>());
    EXPECT_TRUE(json::parse(driver.handle("advance 0.5"))["ok"].get<bool>());
    // The total is exact: 0.5 s, then 30 frames at 60 a second for another 0.5 s. It also shows
    // that the rejected lines, such as "advance -1" and "frames 1e9", did not move the time.
    EXPECT_EQ(json::parse(driver.handle("frames 30"))["time"], 1.0);
}

TEST(DriverProtocol, ServiceCommandsAnswerWithTheirFields) {
    yatzy::Driver driver;
    const json prices = json::parse(driver.handle("iap prices"));
    EXPECT_TRUE(prices["prices"].contains("gems_3"));
    // Nothing has happened in this fresh driver yet, so the lists must be there but empty, not
    // left out of the answer.
    EXPECT_EQ(json::parse(driver.handle("events"))["events"], json::array());
    EXPECT_EQ(json::parse(driver.handle("leaderboards"))["posted"], json::array());
    EXPECT_EQ(json::parse(driver.handle("ads shown"))["shown"], json::array());
    const json clock = json::parse(driver.handle("clock set 2026-03-01T18:30:00.000"));
    EXPECT_EQ(clock["now"], "2026-03-01T18:30:00.000");
    // The clock moves on from the time just set: 18:30:00 and 90 seconds make 18:31:30.
    EXPECT_EQ(json::parse(driver.handle("clock advance 90"))["now"], "2026-03-01T18:31:30.000");
    EXPECT_TRUE(json::parse(driver.handle("notifications"))["scheduled"].is_array());
}

TEST(DriverProtocol, DragScrollsTheThemesListThroughTheNormalInputPath) {
    yatzy::Driver driver;
    ASSERT_TRUE(json::parse(driver.handle("start"))["ok"].get<bool>());
    driver.handle("advance 1");
    // The daily gift is closed before the menu is used. This answer is not checked; the click on
    // the menu after it is, and that one must succeed.
    driver.handle("click DailyReward.close_gift");
    ASSERT_TRUE(json::parse(driver.handle("click Menu.open_themes"))["ok"].get<bool>());
    driver.handle("advance 0.6");
    const json before = json::parse(driver.handle("get Menu.scrollbar"));
    // Upward across the list: later rows come into sight.
    const json drag = json::parse(driver.handle("drag ThemeController.cards[1] 0 600"));
    ASSERT_TRUE(drag["ok"].get<bool>()) << drag;
    EXPECT_TRUE(drag["hit"].is_string()) << drag;
    driver.handle("advance 1.5");
    const json after = json::parse(driver.handle("get Menu.scrollbar"));
    EXPECT_GT(after["value"].get<double>(), before["value"].get<double>() + 0.05) << after;
    // In turn: no arguments, an unknown target, a distance that is not a number, and a number far
    // out of range. The last two name a target that exists, so the distance is what gets them
    // refused.
    for (const char* bad :
         {"drag", "drag Nope 0 10", "drag Menu.scrollbar up 10", "drag Menu.scrollbar 0 1e30"}) {
        EXPECT_FALSE(json::parse(driver.handle(bad))["ok"].get<bool>()) << bad;
    }
}
