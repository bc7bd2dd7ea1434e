// Special files named like the game's own in the data folder: a FIFO or a device node in the
// place of the analytics file, the notifications file's temporary, the store or its journal.
// Nothing may block on them, rename them or write into them; each is refused with one log line.
// Device nodes are the test's own (made with mknod in its folder), so only when run as root.
#include "platform/backends/sandbox/file_analytics.h"
#include "platform/backends/sandbox/sandbox_notifications.h"
#include "platform/backends/sqlite/sqlite_store_file.h"
#include "platform/core/debug_log.h"
#include "platform/sandbox_test_folder.h"
#include "platform/store_test_files.h"

#include "main/driver/driver.h"
#include "support/headless_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::FileAnalytics;
using platform::SandboxNotifications;

struct Special {
    const char* what;
    bool (*make)(const fs::path& at);
};

// The kinds this run can make: a FIFO always, a character device (the numbers of the null
// device, in the test's own folder) as root.
std::vector<Special> specials() {
    std::vector<Special> out = {
        {"a FIFO", [](const fs::path& at) { return ::mkfifo(at.c_str(), 0644) == 0; }}};
    if (::geteuid() == 0) {
        out.push_back({"a device", [](const fs::path& at) {
                           return ::mknod(at.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
                       }});
    }
    return out;
}

bool still_special(const fs::path& at) {
    const fs::file_status status = fs::symlink_status(at);
    return fs::is_fifo(status) || fs::is_character_file(status);
}

int lines_naming(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(part) != std::string::npos;
    }));
}

using SpecialFiles = test::HeadlessTest;

TEST_F(SpecialFiles, TheAnalyticsFileAndTheNotificationsTemporaryAreRefusedOnce) {
    for (const Special& s : specials()) {
        SCOPED_TRACE(s.what);
        test::TestFolder folder;
        const fs::path analytics_file = folder.path() / "analytics.jsonl";
        const fs::path temporary = folder.path() / "notifications.json.tmp";
        ASSERT_TRUE(s.make(analytics_file));
        ASSERT_TRUE(s.make(temporary));
        {
            FileAnalytics analytics(folder.str());
            analytics.attach(engine());
            analytics.design("RollButton:1");
            analytics.design("RollButton:2");
            SandboxNotifications notifications(folder.str());
            notifications.attach(engine());
            notifications.register_channel({.id = "a", .name = "A", .description = "A"});
            notifications.register_channel({.id = "b", .name = "B", .description = "B"});
            backend_.frame();
        }
        const auto lines = engine().log().take();
        EXPECT_EQ(lines_naming(lines, "analytics.jsonl"), 1) << testing::PrintToString(lines);
        EXPECT_EQ(lines_naming(lines, "notifications.json.tmp"), 1)
            << testing::PrintToString(lines);
        EXPECT_TRUE(still_special(analytics_file));
        EXPECT_TRUE(still_special(temporary));
        EXPECT_FALSE(fs::exists(folder.path() / "notifications.json"));
    }
}

TEST_F(SpecialFiles, TheStoreOrItsJournalIsNeitherOpenedNorRenamed) {
    for (const Special& s : specials()) {
        for (const char* name : {"store.sqlite3", "store.sqlite3-journal"}) {
            SCOPED_TRACE(std::string(s.what) + " as " + name);
            test::TestFolder folder;
            const fs::path store = folder.path() / "store.sqlite3";
            if (std::string(name) != "store.sqlite3") {
                test::make_store(store, {{"coins", 300}});
            }
            ASSERT_TRUE(s.make(folder.path() / name));
            yatzy::Driver driver({.store_path = store.string(), .commit_log_path = {}});
            EXPECT_EQ(driver.startup_error().find('\n'), std::string::npos)
                << "one line: " << driver.startup_error();
            EXPECT_NE(driver.startup_error().find("not a regular file"), std::string::npos)
                << driver.startup_error();
            driver.handle("prefs set coins 5");
            driver.handle("frames 2");
            EXPECT_TRUE(still_special(folder.path() / name));
            // Besides the data folder's lock file.
            EXPECT_EQ(
                std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
                std::string(name) == "store.sqlite3" ? 2 : 3)
                << "nothing renamed or made beside it";
        }
    }
}

} // namespace
