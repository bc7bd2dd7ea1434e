// The store under what a hostile user or another program does to it while the game runs: a store
// held at start and released later (a pack bought meanwhile stays pending until the retry saves
// it), a store replaced, moved or deleted under the game, a trigger added mid-session, and a
// second driver on the same data folder.
#include "platform/backends/sqlite/sqlite_store_file.h"
#include "platform/sandbox_test_folder.h"
#include "platform/store/data_folder_lock.h"
#include "platform/store_test_files.h"

#include "main/driver/driver.h"
#include "reliability/driver_asks.h"
#include "shop/purchaser.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::ask;
using test::dump;
using test::notice_up;
using test::on_disk;
using test::StoreValues;

// Every test gets a folder of its own and a store path inside it, but no store file: a test that
// needs earlier values calls make_store before it starts a driver, the others let the driver
// create the file.
class StoreFaults : public ::testing::Test {
protected:
    yatzy::DriverOptions options() const {
        return {.store_path = store_.string(), .commit_log_path = {}};
    }

    // Must stay declared before store_, whose initializer reads this folder's path; members are
    // initialized in order of declaration.
    test::TestFolder folder_;
    fs::path store_ = folder_.path() / "store.sqlite3";
};

TEST_F(StoreFaults, APackBoughtWhileTheStoreIsHeldStaysPendingUntilTheRetrySavesItOnce) {
    test::make_store(store_, {{"coins", 1000}});
    const std::string before = test::read_bytes(store_);
    // BEGIN IMMEDIATE takes SQLite's write lock, so other connections can still read the 1000
    // coins but cannot commit. The lock must be taken before the driver opens the store, and the
    // pointer lets the test release it halfway through while the same driver keeps running.
    auto holder = std::make_unique<test::StoreLockHolder>(store_, "BEGIN IMMEDIATE");
    yatzy::Driver driver(options());
    ask(driver, "start");
    ask(driver, "advance 0.5");
    EXPECT_TRUE(notice_up(driver))
        << "told at start that progress cannot be saved" << ask(driver, "log")["lines"].dump();
    EXPECT_EQ(ask(driver, "click Store.notice_ok")["hit"], "Store.notice_ok");
    ask(driver, "click DailyReward.close_gift");
    ask(driver, "advance 0.5");
    EXPECT_EQ(ask(driver, "click Menu.open_gold_store")["hit"], "Menu.open_gold_store");
    ask(driver, "advance 0.6");
    EXPECT_TRUE(ask(driver, "get Purchaser.unavailable_text")["active_in_hierarchy"].get<bool>());
    ask(driver, "click Purchaser.buy_2");
    ask(driver, "frames 3");
    EXPECT_EQ(ask(driver, "iap pending")["pending"], json::array()) << "nothing is sold";

    // Delivered all the same (a purchase made before): granted in memory, never confirmed.
    const int coins = ask(driver, "prefs get coins")["value"].get<int>();
    // With the lock still held, the 5000 coins exist only in memory. The transaction has to stay
    // pending, since confirming it now would lose the purchase if the game ended before a save.
    ask(driver, "iap deliver gems_1 t-held");
    ask(driver, "advance 5");
    EXPECT_EQ(ask(driver, "prefs get coins")["value"], coins + 5000);
    EXPECT_EQ(ask(driver, "iap pending")["pending"].size(), 1u);
    EXPECT_EQ(test::read_bytes(store_), before) << "nothing reached the held file";

    holder.reset(); // the other program lets go
    ask(driver, "advance 3.5");
    EXPECT_EQ(ask(driver, "iap pending")["pending"], json::array()) << "confirmed once saved";
    // Compares the whole store with the driver's values, so a retry that saved only the coins
    // would fail here.
    EXPECT_EQ(on_disk(store_), dump(driver));
    // The mark of the granted transaction has to reach the disk along with the coins: coins saved
    // without it could be granted again on a later delivery.
    EXPECT_EQ(on_disk(store_).at(yatzy::granted_transaction_key("t-held")), 1);
    EXPECT_FALSE(ask(driver, "get Purchaser.unavailable_text")["active_in_hierarchy"].get<bool>());

    ask(driver, "iap deliver gems_1 t-held"); // the service delivers it again: nothing added
    ask(driver, "frames 3");
    EXPECT_EQ(ask(driver, "prefs get coins")["value"], coins + 5000);
    EXPECT_TRUE(ask(driver, "quit")["ok"].get<bool>());
}

// Two values are saved, the file is disturbed, and then only coins is set again. In the first case
// the older copy holds coins 5 and no user_level, so finding 701 and 4 on disk shows that the save
// wrote all the values held in memory, not just the changed one.
TEST_F(StoreFaults, AStoreReplacedMovedOrDeletedUnderTheGameGetsTheRunsValuesWhole) {
    struct Case {
        const char* what;
        void (*act)(const fs::path& store);
    };

    const Case cases[] = {
        {"replaced by an older copy",
         [](const fs::path& s) {
             // The copy is built under another name and renamed over the store, so the path
             // switches to a different file in one step, while a handle opened earlier still
             // refers to the old file. The in-place cases below change the contents under the same
             // path instead.
             const fs::path copy = s.string() + ".sync";
             test::make_store(copy, {{"coins", 5}});
             fs::rename(copy, s);
         }},
        {"moved away", [](const fs::path& s) { fs::rename(s, s.string() + ".moved"); }},
        {"deleted", [](const fs::path& s) { fs::remove(s); }},
        {"written over in place", [](const fs::path& s) { test::write_bytes(s, "not a store"); }},
        {"cut to nothing in place", [](const fs::path& s) { test::write_bytes(s, ""); }},
        {"replaced by garbage",
         [](const fs::path& s) {
             test::write_bytes(s.string() + ".new", "not a store");
             fs::rename(s.string() + ".new", s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's driver was destroyed at the end of its loop turn, so nothing is
        // using the folder when it is emptied.
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        yatzy::Driver driver(options());
        ask(driver, "prefs set coins 700");
        ask(driver, "prefs set user_level 4");
        c.act(store_);
        ask(driver, "prefs set coins 701"); // answered saved only if it reached the disk
        EXPECT_EQ(on_disk(store_), (StoreValues{{"coins", 701}, {"user_level", 4}}));
        ask(driver, "frames 1");
        const auto lines = ask(driver, "log")["lines"];
        EXPECT_NE(lines.dump().find("while the game ran"), std::string::npos) << lines;
        EXPECT_FALSE(notice_up(driver)) << "saved: nothing to tell";
    }
}

TEST_F(StoreFaults, ATriggerAddedMidSessionRefusesEveryCommitAndThePlayerIsTold) {
    yatzy::Driver driver(options());
    ask(driver, "start");
    ask(driver, "advance 0.5");
    ask(driver, "click DailyReward.close_gift");
    ask(driver, "advance 0.5");
    EXPECT_FALSE(notice_up(driver));
    // Both triggers are needed, as a save may insert a new key or update an existing one.
    // RAISE(ABORT) makes the statement fail with an error although the file itself stays readable
    // and unlocked.
    test::run_sql(store_, "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN "
                          "SELECT RAISE(ABORT, 'refused'); END; CREATE TRIGGER no_update BEFORE "
                          "UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The value is refused on disk but kept in memory: the last check finds 1000 in the store
    // without the command being repeated.
    json set = json::parse(driver.handle("prefs set user_level 1000"));
    EXPECT_FALSE(set["ok"].get<bool>());
    // No notice after 1 second and a notice after 4 in total: the delay before the player is told
    // must lie between the two.
    ask(driver, "advance 1");
    EXPECT_FALSE(notice_up(driver)) << "a short failure is only retried";
    ask(driver, "advance 3");
    EXPECT_TRUE(notice_up(driver));
    EXPECT_NE(
        ask(driver, "get Store.notice_text")["text"].get<std::string>().find("cannot be saved"),
        std::string::npos);
    test::run_sql(store_, "DROP TRIGGER no_insert; DROP TRIGGER no_update");
    ask(driver, "advance 3.5"); // the next retry lands
    EXPECT_FALSE(notice_up(driver)) << "the notice goes once progress is saved again";
    EXPECT_EQ(on_disk(store_).at("user_level"), 1000);
}

TEST_F(StoreFaults, TheRetryIsSpacedInGameTimeAndNeverWritesOverAStoreItCouldNotRead) {
    test::make_store(store_, {{"coins", 4200}});
    std::string before;
    {
        // BEGIN EXCLUSIVE is taken before the store file object is made, so its first read fails
        // too. The empty load_all below therefore means unread, not empty, and saving coins 1000
        // on that basis would destroy the 4200. The object is destroyed before the lock is
        // released, so no late save can slip in.
        test::StoreLockHolder owner(store_, "BEGIN EXCLUSIVE");
        double now = 0.0;
        platform::SqliteStoreFile file(store_.string(),
                                       [] { return platform::DateTime::from_parts(2026, 1, 5); });
        file.set_time_source([&now] { return now; });
        EXPECT_FALSE(file.is_durable());
        EXPECT_TRUE(file.load_all().empty());
        platform::StoreMedium::Batch batch;
        batch.writes["coins"] = 1000;
        // A non-empty result is the error text; an empty one would mean the batch was saved.
        EXPECT_NE(file.write(batch), "");
        before = test::read_bytes(store_);
        // Only the injected clock moves, so the second attempt comes ten seconds later without any
        // real waiting.
        now = 10.0;
        EXPECT_NE(file.write(batch), "");
    }
    EXPECT_EQ(on_disk(store_), (StoreValues{{"coins", 4200}}));
}

// The driver program with a store in `folder`, reading `commands`; returns its exit status and
// puts its standard error in `errors`.
int run_driver(const fs::path& folder, const std::string& commands, std::string& errors) {
    // The command and error files go beside the data folder, not in it: for a folder named data
    // they are data.in and data.err in its parent.
    const fs::path in = folder.parent_path() / (folder.filename().string() + ".in");
    const fs::path err = folder.parent_path() / (folder.filename().string() + ".err");
    test::write_bytes(in, commands);
    const std::string command = std::string(YATZY_BINARY_DIR) + "/main/yatzy-driver --store " +
                                (folder / "store.sqlite3").string() + " <" + in.string() +
                                " >/dev/null 2>" + err.string();
    const int status = std::system(command.c_str());
    errors = test::read_bytes(err);
    // The raw status from system must be decoded first; -1 stands for a run that did not exit
    // normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(StoreFaults, ASecondDriverOnTheSameFolderRefusesAndChangesNothing) {
    const fs::path data = folder_.path() / "data";
    fs::create_directories(data);
    test::make_store(data / "store.sqlite3", {{"coins", 1234}});
    std::string errors;
    {
        platform::DataFolderLock first(data.string()); // a running copy
        ASSERT_EQ(first.state(), platform::DataFolderLock::State::held);
        const std::string before = test::read_bytes(data / "store.sqlite3");
        // A refused run also exits with 0, so the status proves nothing by itself; the single
        // error line and the unchanged bytes do.
        EXPECT_EQ(run_driver(data, "prefs set coins 1\nquit\n", errors), 0);
        EXPECT_NE(errors.find("already running"), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(test::read_bytes(data / "store.sqlite3"), before);
    }
    // The same commands now turn 1234 into 1, which shows that the held lock alone stopped the
    // first run.
    EXPECT_EQ(run_driver(data, "prefs set coins 1\nquit\n", errors), 0) << errors;
    EXPECT_EQ(on_disk(data / "store.sqlite3"), (StoreValues{{"coins", 1}}));
}

} // namespace
