// The store never written without the data folder's lock. A lock file that cannot be locked (a
// table of kinds) leaves the store untouched: the run plays in memory from the values it read,
// the player is told, nothing is sold and a pack delivered stays unconfirmed, until the lock can
// be taken and the run's values are saved. A run that started without its folder, or whose
// folder was deleted and made again under it, writes nothing while a second copy (its own
// process) holds the new lock, and never writes over the pack that copy bought.
#include "platform/sandbox_test_folder.h"
#include "platform/store/data_folder_lock.h"
#include "platform/store_test_files.h"

#include "main/driver/driver.h"
#include "reliability/driver_asks.h"
#include "reliability/driver_process.h"
#include "shop/purchaser.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::ask;
using test::dump;
using test::notice_text;
using test::on_disk;
using test::StoreValues;

yatzy::DriverOptions at(const fs::path& store) {
    return {.store_path = store.string(), .commit_log_path = {}};
}

// The menu with its daily gift collected and the store notice (if any) closed; what the notice
// said.
std::string to_the_menu(yatzy::Driver& driver) {
    ask(driver, "start");
    ask(driver, "advance 0.5");
    const std::string told = notice_text(driver);
    driver.handle("click Store.notice_ok");
    ask(driver, "click DailyReward.close_gift");
    ask(driver, "advance 0.5");
    return told;
}

bool sells_nothing(yatzy::Driver& driver) {
    return ask(driver, "get Purchaser.unavailable_text")["active_in_hierarchy"].get<bool>();
}

// A second copy on the store buys a coin pack and keeps running; what it saved.
StoreValues buy_a_pack(test::DriverProcess& copy, const fs::path& store) {
    copy.ask("start");
    copy.ask("advance 0.5");
    copy.ask("click DailyReward.close_gift");
    copy.ask("advance 0.5");
    copy.ask("iap deliver gems_1 t-second");
    copy.ask("advance 1");
    EXPECT_EQ(copy.ask("iap pending")["pending"], json::array()) << "confirmed: it is saved";
    const StoreValues paid = on_disk(store);
    EXPECT_EQ(paid.count(yatzy::granted_transaction_key("t-second")), 1u);
    return paid;
}

TEST(FolderLock, ALockFileThatCannotBeLockedLeavesTheStoreUnwrittenUntilItCanBe) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& lock);
    };

    const Case cases[] = {
        {"a folder", [](const fs::path& lock) { fs::create_directory(lock); }},
        {"a link to a file",
         [](const fs::path& lock) {
             const fs::path target = lock.parent_path().parent_path() / "elsewhere.lock";
             std::ofstream(target).put('\n');
             fs::create_symlink(target, lock);
         }},
        {"a FIFO", [](const fs::path& lock) { ::mkfifo(lock.c_str(), 0644); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestFolder folder;
        const fs::path data = folder.path() / "data";
        fs::create_directories(data);
        const fs::path store = data / "store.sqlite3";
        test::make_store(store, {{"coins", 1234}});
        const fs::path lock = data / platform::DataFolderLock::file_name;
        c.make(lock);
        const std::string before = test::read_bytes(store);

        yatzy::Driver driver(at(store));
        EXPECT_NE(driver.startup_error().find("yatzy.lock"), std::string::npos)
            << driver.startup_error();
        EXPECT_NE(to_the_menu(driver).find("cannot be saved"), std::string::npos)
            << "told as for a store that cannot be written";
        EXPECT_GE(ask(driver, "prefs get coins")["value"].get<int>(), 1234) << "played from it";
        ask(driver, "click Menu.open_gold_store");
        ask(driver, "advance 0.6");
        EXPECT_TRUE(sells_nothing(driver));
        ask(driver, "iap deliver gems_1 t-early");
        ask(driver, "advance 5");
        EXPECT_EQ(ask(driver, "iap pending")["pending"].size(), 1u) << "never confirmed";
        EXPECT_TRUE(test::read_bytes(store) == before) << "nothing written";
        EXPECT_FALSE(fs::exists(store.string() + "-journal"));

        // Put right: the lock is taken before the first write, and the run's values are saved.
        fs::remove(lock);
        ask(driver, "advance 3.5");
        EXPECT_EQ(ask(driver, "iap pending")["pending"], json::array());
        EXPECT_EQ(on_disk(store), dump(driver));
        EXPECT_EQ(on_disk(store).at(yatzy::granted_transaction_key("t-early")), 1);
        EXPECT_FALSE(sells_nothing(driver));
    }
}

// The run's folder goes missing under it at start (it is made later) or while it runs (deleted
// and made again); a second copy on the new folder buys a pack, or none runs.
TEST(FolderLock, ARunWithoutItsFolderNeverWritesOverWhatASecondCopySavedThere) {
    for (const bool from_start : {true, false}) {
        for (const bool second_copy : {true, false}) {
            SCOPED_TRACE(
                std::string(from_start ? "made after the start" : "deleted and made again") +
                (second_copy ? ", a second copy buys a pack" : ", no other copy"));
            test::TestFolder folder;
            const fs::path data = folder.path() / "data";
            const fs::path store = data / "store.sqlite3";
            if (!from_start) {
                fs::create_directories(data);
            }
            yatzy::Driver driver(at(store));
            to_the_menu(driver);
            EXPECT_EQ(!from_start, on_disk(store) == dump(driver)) << "saved when it could be";
            if (!from_start) {
                fs::remove_all(data);
            }
            fs::create_directories(data);
            if (!second_copy) {
                driver.handle("prefs set coins 4321"); // saved now, or at the next try
                ask(driver, "advance 3.5");
                EXPECT_EQ(on_disk(store), dump(driver)) << "the lock taken, the values saved";
                EXPECT_EQ(notice_text(driver), "");
                continue;
            }
            auto copy = std::make_unique<test::DriverProcess>(store);
            const StoreValues paid = buy_a_pack(*copy, store);
            driver.handle("prefs set coins 4321"); // not saved: the second copy holds the lock
            ask(driver, "advance 3.5");
            EXPECT_EQ(on_disk(store), paid) << "nothing written while the other copy runs";
            EXPECT_EQ(copy->end(), 0);
            copy.reset();
            ask(driver, "advance 3.5");
            EXPECT_EQ(on_disk(store), paid) << "nor once it has gone: the pack is kept";
            EXPECT_NE(notice_text(driver).find("nothing from this session will be kept"),
                      std::string::npos)
                << ask(driver, "log")["lines"].dump();
            ask(driver, "advance 10");
            EXPECT_EQ(on_disk(store), paid);
        }
    }
}

} // namespace
