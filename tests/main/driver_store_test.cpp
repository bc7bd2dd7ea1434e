// The driver's store: an unreadable file is kept aside and the player told once, a commit that
// fails is never answered as saved, and the commit log names every state the store has been in.
#include "platform/sandbox_test_folder.h"
#include "platform/store_test_files.h"

#include "main/driver/driver.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A reply that is not JSON makes the parse throw and so fails the calling test; no caller has to
// check for it.
json ask(yatzy::Driver& driver, const std::string& line) {
    return json::parse(driver.handle(line));
}

// A file that cannot be opened gives an empty list, the same as an empty file.
std::vector<std::string> lines_of(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Counts from 0, so word("0 abc opened", 1) is "abc". An index past the end gives the last word,
// and a blank line gives an empty string. In the commit log, word 0 is the frame, word 1 the
// digest and word 2 what happened.
std::string word(const std::string& line, int index) {
    std::istringstream in(line);
    std::string w;
    for (int i = 0; i <= index && in >> w; ++i) {
    }
    return w;
}

class DriverStore : public ::testing::Test {
protected:
    yatzy::DriverOptions options() const {
        return {.store_path = store_.string(), .commit_log_path = log_.string()};
    }

    // The order of these members matters: both paths are built from folder_, which has to be
    // initialised before them.
    test::TestFolder folder_;
    fs::path store_ = folder_.path() / "store.sqlite3";
    fs::path log_ = folder_.path() / "commits.log";
};

TEST_F(DriverStore, AnUnreadableStoreIsKeptAsideAndThePlayerToldOnce) {
    test::write_bytes(store_, "not a store at all");
    {
        yatzy::Driver driver({.store_path = store_.string(), .commit_log_path = {}});
        EXPECT_NE(driver.startup_error().find("kept aside"), std::string::npos);
        const json text = ask(driver, "get Store.notice_text");
        ASSERT_TRUE(text["ok"].get<bool>()) << text;
        EXPECT_NE(text["text"].get<std::string>().find("could not be read"), std::string::npos);
        EXPECT_EQ(ask(driver, "click Store.notice_ok")["hit"], "Store.notice_ok");
        // After the click the notice can no longer be found, which shows that it was dismissed and
        // not merely pressed.
        EXPECT_FALSE(ask(driver, "get Store.notice_text")["ok"].get<bool>());
        EXPECT_TRUE(ask(driver, "prefs set coins 700")["ok"].get<bool>());
    }
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
        // rfind from position 0 tests for a prefix, so the rest of the name, which follows the
        // hyphen, is left open.
        if (entry.path().filename().string().rfind("store.sqlite3.unreadable-", 0) == 0) {
            kept.push_back(entry.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(test::read_bytes(kept[0]), "not a store at all");

    yatzy::Driver again({.store_path = store_.string(), .commit_log_path = {}});
    EXPECT_EQ(again.startup_error(), "");
    EXPECT_FALSE(ask(again, "get Store.notice_text")["ok"].get<bool>()) << "told once";
    // The 700 was set by the first driver after the bad file had been moved away, so reading it
    // here shows that a new, working store took over the same path.
    EXPECT_EQ(ask(again, "prefs get coins")["value"], 700);
}

TEST_F(DriverStore, ACoinPackBoughtInALaterRunOnTheSameStoreIsGrantedToo) {
    // Each pass is a separate run on one store. The second total is 5000 above the first, which is
    // one pack; the first is 1000, the pack and 100 for the gift.
    for (const int coins : {6100, 11100}) {
        yatzy::Driver driver({.store_path = store_.string(), .commit_log_path = {}});
        ask(driver, "clock set 2026-01-05T09:00:00.000");
        ask(driver, "start");
        ask(driver, "advance 0.5");
        // Both runs set the clock to the same moment, and only the first one has a gift to close.
        if (coins == 6100) {
            ASSERT_EQ(ask(driver, "click DailyReward.close_gift")["hit"], "DailyReward.close_gift");
        }
        ASSERT_EQ(ask(driver, "click Menu.open_gold_store")["hit"], "Menu.open_gold_store");
        ask(driver, "advance 0.6");
        ASSERT_EQ(ask(driver, "click Purchaser.buy_1")["hit"], "Purchaser.buy_1");
        ask(driver, "frames 3");
        EXPECT_EQ(ask(driver, "prefs get coins")["value"], coins); // 1000, the gift, the packs
        ASSERT_TRUE(ask(driver, "quit")["ok"].get<bool>());
    }
}

TEST_F(DriverStore, ACommitThatFailsIsNeverAnsweredAsSaved) {
    yatzy::Driver driver(options());
    ASSERT_TRUE(ask(driver, "prefs set coins 100")["ok"].get<bool>());
    {
        // This second connection holds the store locked until the end of the block, so the set,
        // the clear and the quit inside it all meet a store they cannot write. The quit still
        // finishes the driver although it answers with an error.
        test::StoreLockHolder other(store_, "BEGIN EXCLUSIVE");
        const json set = ask(driver, "prefs set coins 200");
        EXPECT_FALSE(set["ok"].get<bool>());
        EXPECT_NE(set["error"].get<std::string>().find("not saved"), std::string::npos) << set;
        EXPECT_FALSE(ask(driver, "prefs clear")["ok"].get<bool>());
        EXPECT_FALSE(ask(driver, "quit")["ok"].get<bool>());
        EXPECT_TRUE(driver.finished());
    }
    EXPECT_EQ(test::digest_of_file(store_), word(lines_of(log_)[1], 1)) << "still the first commit";
    const auto lines = lines_of(log_);
    // At least four lines: the opening, the commit of 100, and two or more for the attempts made
    // under the lock.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(word(lines.back(), 2), "failed");
}

TEST_F(DriverStore, TheCommitLogNamesEachStateInTurnAndTheLastIsTheStoreOnDisk) {
    test::make_store(store_, {{"coins", 1000}});
    // Taken before the driver opens the file, so the log's first line can be compared with a
    // digest the driver had no part in.
    const std::string initial = test::digest_of_file(store_);
    {
        yatzy::Driver driver(options());
        for (const char* line : {"prefs set coins 900", "prefs set bet 300", "start game",
                                 "frames 3", "prefs clear", "prefs set sound 0", "quit"}) {
            ASSERT_TRUE(ask(driver, line)["ok"].get<bool>()) << line;
        }
    }
    const auto lines = lines_of(log_);
    // Opened, two sets, the match counted at the game's start, the clear, one set.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "0 " + initial + " opened");
    std::uint64_t frame = 0;
    std::vector<std::string> digests;
    for (const std::string& line : lines) {
        const std::uint64_t f = std::stoull(word(line, 0));
        EXPECT_GE(f, frame) << line;
        frame = f;
        EXPECT_EQ(word(line, 1).size(), 16u) << line;
        digests.push_back(word(line, 1));
    }
    EXPECT_GT(frame, 0u) << "the game's own commit is numbered by its frame";
    // A set drops duplicates, so equal sizes mean that no two lines carry the same digest and each
    // one names a different state.
    EXPECT_EQ(std::set<std::string>(digests.begin(), digests.end()).size(), digests.size());
    EXPECT_EQ(test::digest_of_file(store_), digests.back());
    // The clear removed the coins, the bet and the match count, so the last state holds nothing
    // but the sound value set after it.
    EXPECT_EQ(digests.back(), platform::digest_text(platform::store_digest({{"sound", 0}})));
}

} // namespace
