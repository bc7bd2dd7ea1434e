// Opening the player's store whatever is found at its path: a file that cannot be read is moved
// aside whole (with its journal, never over another file) for a fresh store, and a store that
// cannot be written, or a place where none can be made, leaves everything as it is and plays on
// in memory from what could be read. Each such start has a notice for the player.
#include "platform/backends/sqlite/sqlite_store_opener.h"
#include "platform/sandbox_test_folder.h"
#include "platform/store_test_files.h"

#include "art/texts.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::StoreValues;

// Puts a prepared file, journal, lock or permission in place, opens the store and checks both the
// OpenedStore that comes back and what is left on disk. The result carries the medium to load
// from, whether it is persistent, whether the run may save later, the paths of files set aside or
// copied, and the log lines; notice() turns it into the player's text. Bytes are read before
// opening and compared afterwards, since opening can itself move or change files. This fixed time
// is passed to each opening, which makes the names of kept files predictable.
const DateTime start_time = DateTime::from_parts(2026, 1, 5, 12, 0, 7);
// Built from start_time: 12:00:07 on 5 January 2026 gives 20260105-120007. The two have to be
// changed together.
constexpr const char* stamp = ".unreadable-20260105-120007";

using Holder = test::StoreLockHolder;

// What the player is told about the start, in the game's words.
std::string notice(const OpenedStore& opened) {
    // Static, so the texts are loaded once, at the first call, and shared by the later ones.
    static const ArtLibrary words = [] {
        ArtLibrary art;
        yatzy::art::add_texts(art);
        return art;
    }();
    return notice_text(opened, words);
}

class StoreOpener : public ::testing::Test {
protected:
    fs::path path() const { return folder_.path() / "store.sqlite3"; }

    // The time is the same at every call, so two openings in one test that both set a file aside
    // want the same name, and the later one gets a number added.
    OpenedStore open() { return open_store_or_keep_aside(path().string(), start_time); }

    // The store opened in memory: nothing written to the file, the player told. `may_save`: the
    // values are the file's own (or nothing was there), so the run may save them later.
    static void expect_in_memory(const OpenedStore& opened, const StoreValues& values,
                                 bool may_save = true) {
        // A failed ASSERT leaves this helper only; the calling test goes on after it.
        ASSERT_NE(opened.medium, nullptr);
        EXPECT_FALSE(opened.persistent);
        EXPECT_EQ(opened.medium->describe(), "memory");
        EXPECT_EQ(opened.medium->load_all(), values);
        EXPECT_EQ(opened.may_save_later, may_save);
        // The wording follows may_save: the player reads either that the game keeps trying to save
        // or that nothing from this session will be kept.
        EXPECT_NE(notice(opened).find(may_save ? "keeps trying" : "nothing from this session"),
                  std::string::npos)
            << notice(opened);
        EXPECT_FALSE(opened.log_lines.empty());
    }

    test::TestFolder folder_;
};

TEST_F(StoreOpener, AGoodStoreOpensAsItIsWithNothingToTell) {
    test::make_store(path(), {{"coins", 1500}, {"bet", 300}});
    const OpenedStore opened = open();
    ASSERT_NE(opened.medium, nullptr);
    EXPECT_TRUE(opened.persistent);
    EXPECT_EQ(opened.medium->load_all(), (StoreValues{{"bet", 300}, {"coins", 1500}}));
    EXPECT_EQ(notice(opened), "");
    EXPECT_TRUE(opened.log_lines.empty());
    EXPECT_EQ(opened.kept_aside, "");
    // Counted while the store is still open, so a journal file lying beside it would be seen.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1)
        << "only the store, no journal left beside it";
}

TEST_F(StoreOpener, AFileThatCannotBeReadIsKeptAsideWholeAndAFreshStoreTakesItsPlace) {
    // Each case pairs a name for the failure message with a recipe for the file, so all of them go
    // through the same checks below.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };

    const std::vector<Case> cases = {
        {"not a database", [](const fs::path& p) { test::write_bytes(p, "coins=1000\n"); }},
        {"only the header",
         [](const fs::path& p) {
             // The length is given because the header text ends in a zero byte, which a plain C
             // string would lose. 16 + 84 makes 100 bytes, the full size of an SQLite header, with
             // no valid content after the text.
             test::write_bytes(p, std::string("SQLite format 3\0", 16) + std::string(84, '\1'));
         }},
        {"cut short",
         [](const fs::path& p) {
             test::make_store(p, test::many_values());
             // The start of the file, header included, is intact, but half of the data it
             // describes is gone.
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"a damaged page",
         [](const fs::path& p) {
             test::make_store(p, test::many_values());
             std::string bytes = test::read_bytes(p);
             // Overwrites 2000 bytes near the end and leaves the header and the file size alone,
             // so the damage shows only when the contents are checked. The file must have at least
             // 3000 bytes, or the unsigned subtraction wraps round.
             for (std::size_t i = bytes.size() - 3000; i < bytes.size() - 1000; ++i) {
                 bytes[i] = '\x5a';
             }
             test::write_bytes(p, bytes);
         }},
        {"another schema",
         [](const fs::path& p) { test::run_sql(p, "CREATE TABLE prefs(key TEXT, value REAL)"); }},
        {"other data",
         [](const fs::path& p) { test::run_sql(p, "CREATE TABLE scores(id INTEGER, s INTEGER)"); }},
        {"a unique index added",
         [](const fs::path& p) {
             // The table and its value are fine. The index alone would make a later save fail as
             // soon as two keys had the same number.
             test::make_store(p, {{"coins", 10}});
             test::run_sql(p, "CREATE UNIQUE INDEX one ON prefs(value)");
         }},
        {"an expression index added",
         [](const fs::path& p) {
             // With the value 10 the divisor is 0. SQLite yields NULL for that and no error, so
             // the index can be created and the file is otherwise intact.
             test::make_store(p, {{"coins", 10}});
             test::run_sql(p, "CREATE INDEX ratio ON prefs(1 / (value - 10))");
         }},
        {"a trigger added",
         [](const fs::path& p) {
             // The trigger does nothing useful or harmful, but its presence is enough for the file
             // to be set aside.
             test::make_store(p, {{"coins", 10}});
             test::run_sql(p, "CREATE TRIGGER no AFTER UPDATE ON prefs BEGIN SELECT 1; END");
         }},
        {"a value beyond 32 bits",
         [](const fs::path& p) {
             // 4294967296 is 2 to the power of 32: an SQLite integer holds it, a 32-bit one does
             // not. Cut down to 32 bits it would become 0, so the file is kept aside and the coins
             // are not silently lost.
             test::run_sql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER "
                              "NOT NULL); INSERT INTO prefs VALUES('coins', 4294967296)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied for each case. A file kept by the previous one would have the same
        // stamp, and the new one would get a different name than expected.
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        c.make(path());
        const std::string before = test::read_bytes(path());

        // Not const, because the medium is moved out of it further down.
        OpenedStore opened = open();
        const fs::path kept = path().string() + stamp;
        EXPECT_EQ(opened.kept_aside, kept.string());
        ASSERT_TRUE(fs::exists(kept));
        EXPECT_EQ(test::read_bytes(kept), before) << "kept byte for byte";
        EXPECT_TRUE(opened.persistent);
        EXPECT_EQ(opened.medium->describe(), path().string());
        // Nothing is carried over from the unreadable file: the fresh store starts empty.
        EXPECT_TRUE(opened.medium->load_all().empty());
        EXPECT_NE(notice(opened).find("could not be read"), std::string::npos) << notice(opened);
        EXPECT_NE(notice(opened).find(kept.filename().string()), std::string::npos);
        ASSERT_EQ(opened.log_lines.size(), 2u);
        EXPECT_NE(opened.log_lines[0].find(kept.string()), std::string::npos);

        // The fresh store keeps what the new run writes.
        {
            // The store takes over the medium, and the block ends before the file is opened again,
            // so the second opening reads what really reached the disk.
            PreferenceStore store(std::move(opened.medium));
            store.set_int("coins", 900);
            // An empty string from commit() means success; otherwise it would be shown as the
            // failure text.
            EXPECT_EQ(store.commit(), "");
        }
        // The fresh store must pass the same checks as any other, so this opening sets nothing
        // aside and has no notice.
        const OpenedStore again = open();
        EXPECT_EQ(again.medium->load_all(), (StoreValues{{"coins", 900}}));
        EXPECT_EQ(notice(again), "");
    }
}

TEST_F(StoreOpener, TheJournalMovesWithItsFileAndNoNameIsEverTakenTwice) {
    test::write_bytes(path(), "garbage");
    // SQLite looks for a journal under exactly this name, so if it stayed behind it would lie
    // beside the fresh store as that store's journal.
    test::write_bytes(path().string() + "-journal", "its journal");
    // Earlier keeps of the same second: the file of the first name, a journal of the second.
    const std::string first = path().string() + stamp;
    test::write_bytes(first, "first keep");
    // A name is free only if neither the file nor its journal exists. The plain name is taken by a
    // file and "-2" by a journal alone, so the next keep is "-3".
    test::write_bytes(first + "-2-journal", "second keep's journal");

    const OpenedStore opened = open();
    EXPECT_EQ(opened.kept_aside, first + "-3");
    EXPECT_EQ(test::read_bytes(first + "-3"), "garbage");
    EXPECT_EQ(test::read_bytes(first + "-3-journal"), "its journal");
    EXPECT_EQ(test::read_bytes(first), "first keep");
    EXPECT_EQ(test::read_bytes(first + "-2-journal"), "second keep's journal");
    // The second name was passed over, not half used: no file was put beside the journal found
    // there.
    EXPECT_FALSE(fs::exists(first + "-2"));
    EXPECT_FALSE(fs::exists(path().string() + "-journal"));
    EXPECT_TRUE(opened.persistent);
}

TEST_F(StoreOpener, AJournalFromAnotherDatabaseIsCopiedAsideWithTheStoreBeforeItIsReplayed) {
    test::make_store(path(), test::many_values());
    // A hot journal of another database: taken while its transaction is open.
    const fs::path other = folder_.path() / "other.db";
    // The blob spans several pages, so the update below has more to change than a cache of one
    // page can hold.
    test::run_sql(other, "CREATE TABLE t(x BLOB); INSERT INTO t VALUES(zeroblob(20000))");
    std::string journal;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        // The tiny cache makes SQLite write changed pages to the file before the commit, and for
        // that the journal has to be on disk first. With the default cache it might not be
        // complete yet.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE t SET x = zeroblob(30000)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Has to be read before the ROLLBACK, which ends the transaction and removes the journal.
        journal = test::read_bytes(other.string() + "-journal");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ASSERT_FALSE(journal.empty());
    test::write_bytes(path().string() + "-journal", journal);
    // The replay may change the store itself, so the copy is compared with bytes read before the
    // opening.
    const std::string store_before = test::read_bytes(path());

    const OpenedStore opened = open();
    const std::string copy = path().string() + ".before-journal-20260105-120007";
    EXPECT_EQ(opened.journal_copy, copy);
    EXPECT_EQ(test::read_bytes(copy), store_before) << "the player's file, byte for byte";
    // The journal is copied along with the store under a matching name, so the pair stays together
    // as it was found.
    EXPECT_EQ(test::read_bytes(copy + "-journal"), journal);
    ASSERT_FALSE(opened.log_lines.empty());
    EXPECT_NE(opened.log_lines[0].find(copy), std::string::npos) << opened.log_lines[0];
}

TEST_F(StoreOpener, OnlyTheNewestCopiesMadeBeforeAJournalWasReplayedAreKept) {
    test::make_store(path(), test::many_values());
    // The store's own hot journal, as a crash in the middle of a commit leaves it.
    std::string journal;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
        // The small cache again forces the journal out to disk in the middle of the transaction.
        // Rolling back afterwards leaves the store with its own values.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE prefs SET value = 1",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        journal = test::read_bytes(path().string() + "-journal");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ASSERT_FALSE(journal.empty());
    const std::string base = path().string() + ".before-journal-20260105-120007";
    // This name shares the beginning of the copies' names but has no time stamp, so a clean-up
    // that went by the beginning alone would delete it.
    test::write_bytes(path().string() + ".before-journal-notes.txt", "the player's own");
    std::vector<std::string> lines;
    // The time is the same in each round, so the copies are called base, base-2 and so on to
    // base-5. Three are kept: the fourth round removes base and the fifth removes base-2, which
    // makes the two log lines counted at the end.
    for (int crash = 1; crash <= 5; ++crash) {
        // Put back each time, because opening the store uses the journal up.
        test::write_bytes(path().string() + "-journal", journal);
        OpenedStore opened = open();
        ASSERT_TRUE(opened.persistent);
        EXPECT_EQ(opened.journal_copy, crash == 1 ? base : base + "-" + std::to_string(crash));
        lines.insert(lines.end(), opened.log_lines.begin(), opened.log_lines.end());
    }
    for (const std::string& kept : {base + "-3", base + "-4", base + "-5"}) {
        // A copy and its journal are kept or removed together; one without the other would be of
        // no use.
        EXPECT_TRUE(fs::exists(kept)) << kept;
        EXPECT_TRUE(fs::exists(kept + "-journal")) << kept;
    }
    for (const std::string& gone : {base, base + "-2"}) {
        EXPECT_FALSE(fs::exists(gone)) << gone;
        EXPECT_FALSE(fs::exists(gone + "-journal")) << gone;
    }
    EXPECT_EQ(test::read_bytes(path().string() + ".before-journal-notes.txt"), "the player's own");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("are removed") != l.npos; }),
              2);
}

TEST_F(StoreOpener, WhereNoStoreCanBeMadeTheRunGoesOnInMemory) {
    // Used below as if it were a folder, so the first path can never be created. The second path
    // only lacks its folder, which the opener does not make either.
    test::write_bytes(folder_.path() / "a-file", "");
    for (const fs::path& p : {folder_.path() / "a-file" / "store.sqlite3",
                              folder_.path() / "missing" / "store.sqlite3"}) {
        SCOPED_TRACE(p);
        const OpenedStore opened = open_store_or_keep_aside(p.string(), start_time);
        // Nothing was there to be overwritten, so the run may still save later if the place
        // becomes usable.
        expect_in_memory(opened, {});
        EXPECT_EQ(opened.kept_aside, "");
        EXPECT_NE(opened.log_lines[0].find(p.string()), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(folder_.path() / "missing"));
}

TEST_F(StoreOpener, AStoreHeldByAnotherProgramIsLeftAloneAndPlayedOnInMemory) {
    const StoreValues values = {{"coins", 4200}, {"user_level", 7}};
    test::make_store(path(), values);
    const std::string before = test::read_bytes(path());
    {
        // Another program in the middle of writing: the values read, but no batch could land.
        Holder writer(path(), "BEGIN IMMEDIATE; UPDATE prefs SET value = 1 WHERE key = 'coins'");
        // BEGIN IMMEDIATE blocks other writers but not readers, and the change is not committed,
        // so 4200 is read here and not 1.
        const OpenedStore opened = open();
        expect_in_memory(opened, values);
        EXPECT_NE(notice(opened).find("cannot be saved"), std::string::npos) << notice(opened);
    }
    {
        // Another program holding it whole: not even the values can be read now.
        Holder owner(path(), "BEGIN EXCLUSIVE");
        const OpenedStore opened = open();
        // An exclusive lock keeps readers out too. Values exist that this run has not seen, so it
        // must not save over them later.
        expect_in_memory(opened, {}, false);
        EXPECT_NE(notice(opened).find("could not be read"), std::string::npos) << notice(opened);
    }
    // Neither holder committed anything, and a lock is no reason to move the file aside. With both
    // gone, the store opens with its old values.
    EXPECT_EQ(test::read_bytes(path()), before);
    EXPECT_FALSE(fs::exists(path().string() + stamp));
    EXPECT_EQ(open().medium->load_all(), values);
}

TEST_F(StoreOpener, ReadOnlyFilesAndFoldersAreLeftAsTheyAre) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not hold for root";
    }
    const StoreValues values = {{"coins", 4200}};
    test::make_store(path(), values);
    ::chmod(path().c_str(), 0444);
    // The file can be read but not written, so its values are played on in memory.
    expect_in_memory(open(), values);

    // A read-only folder: the good store is read; an unreadable one cannot be moved aside.
    ::chmod(path().c_str(), 0644);
    ::chmod(folder_.path().c_str(), 0555);
    // The file itself is writable again, but SQLite has to create its journal in the folder and
    // cannot, so no save would succeed.
    expect_in_memory(open(), values);
    ::chmod(folder_.path().c_str(), 0755);
    test::write_bytes(path(), "garbage");
    ::chmod(folder_.path().c_str(), 0555);
    // Moving a file aside needs write permission on its folder, so the unreadable file stays where
    // it is.
    const OpenedStore opened = open();
    ::chmod(folder_.path().c_str(), 0755);
    // The contents are unknown and could not be kept elsewhere, so later saving is ruled out and
    // "garbage" stays untouched.
    expect_in_memory(opened, {}, false);
    EXPECT_EQ(test::read_bytes(path()), "garbage");
    EXPECT_FALSE(fs::exists(path().string() + stamp));
}

} // namespace
} // namespace platform
