// The yatzy program with its on-screen sandboxes, under Xvfb: a coin pack bought through the coin
// store and the sandbox's confirmation sheet lands in the store once, with its transaction, and is
// finished with the sandbox store; the purchase service's local data folder, swapped for a link to
// a folder outside, is removed without touching what the link points to; and
// --list-notifications prints the nine reminders the menu scheduled, titled with the display name.
#include "platform/backends/sqlite/sqlite_medium.h"

#include "scenes/content.h"
#include "scenes/settings.h"
#include "support/program_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the program; its exit status (or -1), with its standard output written to `out` if given.
int run(std::vector<std::string> args, const fs::path& out = {}) {
    return test::wait_program(test::start_program(std::move(args), out, 1));
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ServicesRun, ACoinPackBoughtThroughTheSheetIsGrantedOnceAndTheLinkIsNotFollowed) {
    const fs::path dir = fs::path(YATZY_BINARY_DIR) / "tests" / "desktop" / "services_run";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "outside");
    std::ofstream(dir / "outside" / "keep.txt") << "not the game's\n";
    fs::create_directory_symlink(dir / "outside", dir / "data" / "purchasing");
    std::ofstream(dir / "buy.txt") << "advance 0.3\n"
                                      "click DailyReward.close_gift\n"
                                      "advance 0.8\n"
                                      "click Menu.open_gold_store\n"
                                      "advance 0.6\n"
                                      "click Purchaser.buy_3\n"
                                      "advance 0.3\n"
                                      "click Sandbox.purchase_buy\n"
                                      "advance 0.5\n"
                                      "quit\n";
    ASSERT_EQ(run({YATZY_GAME, "--data-dir", (dir / "data").string(), "--window", "405x720",
                   "--seed", "2", "--script", (dir / "buy.txt").string()}),
              0);

    // The first gift of a fresh install, then the chest of 50000 coins, recorded with its
    // transaction in the same commit.
    auto opened = platform::SqliteMedium::open((dir / "data" / "store.sqlite3").string());
    ASSERT_NE(opened.medium, nullptr) << opened.error;
    const auto values = opened.medium->load_all();
    const yatzy::Content content = yatzy::load_content(yatzy::built_assets_dir() + "/content.json");
    ASSERT_EQ(content.daily_gifts[0].type, 0);
    EXPECT_EQ(values.at("coins"), 1000 + content.daily_gifts[0].value + 50000);
    int granted = 0;
    for (const auto& [key, value] : values) {
        granted += key.rfind("granted_txn_", 0) == 0 && value == 1;
    }
    EXPECT_EQ(granted, 1);
    // The sandbox store finished it: nothing is left to deliver again.
    const auto record = nlohmann::json::parse(read_text(dir / "data" / "store_sandbox.json"));
    EXPECT_TRUE(record.at("unfinished").empty()) << record.dump();

    // The link was removed as a link; the folder it pointed to keeps its file.
    EXPECT_FALSE(fs::is_symlink(dir / "data" / "purchasing"));
    EXPECT_EQ(read_text(dir / "outside" / "keep.txt"), "not the game's\n");

    // The reminders the menu scheduled, listed without a window.
    ASSERT_EQ(run({YATZY_GAME, "--data-dir", (dir / "data").string(), "--list-notifications"},
                  dir / "list.txt"),
              0);
    const std::string list = read_text(dir / "list.txt");
    const yatzy::Settings settings =
        yatzy::load_settings(yatzy::built_assets_dir() + "/settings.json");
    EXPECT_NE(list.find("Channels (3):"), std::string::npos) << list;
    EXPECT_NE(list.find("Scheduled (9):"), std::string::npos) << list;
    EXPECT_NE(
        list.find("reminder.channel  \"" + settings.display_name + "\"  Tap and get your reward!"),
        std::string::npos)
        << list;
}

} // namespace
