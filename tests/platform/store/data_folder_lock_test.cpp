// The data folder's lock: what it finds at the lock file's path (a table of kinds), a second
// holder, and a lock file deleted or replaced under the holder (taken afresh, or found taken).
#include "platform/sandbox_test_folder.h"
#include "platform/store/data_folder_lock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using platform::DataFolderLock;
using State = DataFolderLock::State;

// Each row builds its own folder, puts one kind of thing at the lock path, then makes a lock on
// that folder and compares the state it reports.
TEST(DataFolderLock, OnlyARegularLockFileIsLockedAndAReadOnlyOneIsToo) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& folder, const fs::path& lock);
        State state;
    };

    const Case cases[] = {
        {"nothing yet", [](const fs::path&, const fs::path&) {}, State::held},
        {"a file that may be read but not written",
         [](const fs::path&, const fs::path& lock) {
             std::ofstream(lock).put('\n');
             // Without write permission for anyone, a lock that had to open the file for writing
             // would fail here for an ordinary user.
             fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read);
         },
         State::held},
        {"a folder", [](const fs::path&, const fs::path& lock) { fs::create_directory(lock); },
         State::unknown},
        {"a link to a file",
         [](const fs::path& folder, const fs::path& lock) {
             // The target is an ordinary file, so only the link itself can account for the
             // refusal.
             std::ofstream(folder / "elsewhere").put('\n');
             fs::create_symlink(folder / "elsewhere", lock);
         },
         State::unknown},
        {"a dangling link",
         [](const fs::path& folder, const fs::path& lock) {
             fs::create_symlink(folder / "nowhere", lock);
         },
         State::unknown},
        {"a FIFO", [](const fs::path&, const fs::path& lock) { ::mkfifo(lock.c_str(), 0644); },
         State::unknown},
        {"no folder", [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); },
         State::unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestFolder top;
        // One level below the test folder, so that the "no folder" row can delete it and leave the
        // test folder in place.
        const fs::path folder = top.path() / "data";
        fs::create_directories(folder);
        const fs::path lock = folder / DataFolderLock::file_name;
        // Must come before the lock is made, because the constructor already tries to take it.
        c.make(folder, lock);
        DataFolderLock held(folder.string());
        EXPECT_EQ(held.state(), c.state) << held.error();
        if (c.state != State::held) {
            EXPECT_NE(held.error().find("yatzy.lock"), std::string::npos) << held.error();
            // The obstacle is still in place, so a further try must end in the same state.
            EXPECT_EQ(held.hold(), c.state) << "tried again, as it is";
            continue;
        }
        EXPECT_EQ(held.generation(), 1u);
        // Made while the first is alive and in the same process, so the lock must also conflict
        // between two objects of one program.
        DataFolderLock second(folder.string());
        EXPECT_EQ(second.state(), State::taken) << second.error();
    }
}

TEST(DataFolderLock, ALockFileDeletedOrReplacedIsTakenAfreshOrFoundTaken) {
    test::TestFolder top;
    const fs::path folder = top.path() / "data";
    fs::create_directories(folder);
    DataFolderLock first(folder.string());
    ASSERT_EQ(first.state(), State::held);
    EXPECT_EQ(first.hold(), State::held);
    EXPECT_EQ(first.generation(), 1u) << "kept while its file is there";

    // The folder deleted and made again: a second copy takes the new lock file.
    fs::remove_all(folder);
    EXPECT_EQ(first.hold(), State::unknown) << "no folder, no lock";
    fs::create_directories(folder);
    {
        // The inner block ends this holder's life, which frees the new lock file for the first to
        // take below.
        DataFolderLock second(folder.string());
        ASSERT_EQ(second.state(), State::held);
        EXPECT_EQ(first.hold(), State::taken) << first.error();
    }
    EXPECT_EQ(first.hold(), State::held) << "taken once the second has gone";
    // Only a successful taking counts: 1 from the constructor, nothing for the tries that ended
    // unknown and taken, then 2.
    EXPECT_EQ(first.generation(), 2u);
}

} // namespace
