// The SQLite medium on real files in a per-test temporary folder: values survive closing and
// reopening, clear reaches the file, a failing batch is rolled back whole, and files that are not
// ours (garbage, another schema, values out of range) are reported by path, as unreadable, and
// left unchanged.
#include "platform/backends/sqlite/sqlite_medium.h"
#include "platform/store/preference_store.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::int32_t, std::less<>>;

// Stream-buffer iterators take the raw bytes, whitespace and zeros included, which an exact
// before-and-after comparison needs. A file that cannot be opened gives an empty string.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for output cuts an existing file to nothing first, so repeated calls replace the
// content. The stream closes on return, so the bytes are in the file before SQLite looks at it.
void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Runs SQL on a file through a connection of the test's own.
void run_sql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // SQLite allocated the message, so it is copied before being freed. On success the pointer is
    // null, which sqlite3_free accepts.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    // Closed before the result is checked: ASSERT returns at once on failure and would leave the
    // connection open.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Gives each test its own folder and database path. The database itself is not created here, so a
// test can choose between no file, a prepared file and a damaged one.
class SqliteMediumTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite name, test name and process id together keep tests that run in parallel out of
        // each other's folders.
        dir_ = fs::temp_directory_path() / ("yatzy-" + std::string(info->test_suite_name()) + "-" +
                                            info->name() + "-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process id may have left, so a test cannot
        // start from old values.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ / "prefs.db";
    }

    void TearDown() override { fs::remove_all(dir_); }

    // Opens the path and hands the medium over to a new store, which then owns it. Returns null
    // after recording the error, so callers check with ASSERT_NE before using the store.
    std::unique_ptr<PreferenceStore> open_store() {
        auto opened = SqliteMedium::open(path_.string());
        EXPECT_NE(opened.medium, nullptr) << opened.error;
        if (!opened.medium) {
            return nullptr;
        }
        return std::make_unique<PreferenceStore>(std::move(opened.medium));
    }

    // Opening must fail with a message naming the file, and leave the file as it was.
    void expect_rejected_unchanged(const std::string& what) {
        // Taken before the open attempt, so that even a single byte changed while probing the file
        // shows up in the comparison below.
        const std::string before = read_bytes(path_);
        const auto opened = SqliteMedium::open(path_.string());
        EXPECT_EQ(opened.medium, nullptr) << what;
        EXPECT_EQ(opened.failure, SqliteMedium::Failure::unreadable) << what;
        EXPECT_NE(opened.error.find(path_.string()), std::string::npos)
            << what << ": " << opened.error;
        EXPECT_EQ(read_bytes(path_), before) << what;
        // SQLite names its rollback journal after the database plus "-journal"; one left here
        // would mean that opening had begun to write.
        EXPECT_FALSE(fs::exists(path_.string() + "-journal")) << what;
    }

    fs::path dir_;
    fs::path path_;
};

TEST_F(SqliteMediumTest, ValuesSurviveCloseAndReopen) {
    {
        auto store = open_store();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->all().empty());
        EXPECT_EQ(store->medium().describe(), path_.string());
        store->set_int("coins", 1250);
        // "Session" and "session" are two keys, so lookups must respect case. They also carry the
        // two ends of the 32-bit range through the file.
        store->set_int("Session", INT32_MIN);
        store->set_int("session", INT32_MAX);
        store->set_int("bought_card_12", 1);
        EXPECT_EQ(store->commit(), "");
        // The key is already in the file, so this commit must replace 1250 with 1150 and not add a
        // second row.
        store->set_int("coins", 1150);
        EXPECT_EQ(store->commit(), "");
        store->set_int("bet", 300); // never committed: lost with the store
    }
    // The block above has destroyed the first store and closed its connection, so these values can
    // come only from the file.
    auto store = open_store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->all(), (Values{{"Session", INT32_MIN},
                                    {"bought_card_12", 1},
                                    {"coins", 1150},
                                    {"session", INT32_MAX}}));
}

TEST_F(SqliteMediumTest, ClearThenCommitEmptiesTheFile) {
    {
        auto store = open_store();
        ASSERT_NE(store, nullptr);
        store->set_int("coins", 1250);
        store->set_int("exp", 40);
        ASSERT_EQ(store->commit(), "");
        store->clear();
        // Set after clear() and committed together with it: the old keys must go and this one must
        // stay. If the clear were applied last, the file would end up empty. The 0 is a stored
        // value, not a missing one.
        store->set_int("sound", 0);
        ASSERT_EQ(store->commit(), "");
    }
    auto store = open_store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->all(), (Values{{"sound", 0}}));
}

TEST_F(SqliteMediumTest, EmptyFileBecomesAStore) {
    // SQLite treats a file of zero bytes as an empty database, so this case is accepted and set
    // up, unlike the foreign files below.
    write_bytes(path_, "");
    {
        auto store = open_store();
        ASSERT_NE(store, nullptr);
        store->set_int("gift", 3);
        ASSERT_EQ(store->commit(), "");
    }
    auto store = open_store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("gift", 0), 3);
}

TEST_F(SqliteMediumTest, FailedBatchIsRolledBackWholeAndStaysPending) {
    auto store = open_store();
    ASSERT_NE(store, nullptr);
    store->set_int("coins", 1000);
    ASSERT_EQ(store->commit(), "");
    // Refuse one key of the next batch: the keys before it in the batch must not land either.
    run_sql(path_, "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'gift' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Covers both kinds of change: coins already has a row, which the rollback must return to
    // 1000, while day, gift and year are new and must leave no row behind.
    store->set_int("coins", 1100);
    store->set_int("day", 5);
    store->set_int("gift", 2);
    store->set_int("year", 2024);
    const std::string error = store->commit();
    EXPECT_NE(error.find(path_.string()), std::string::npos) << error;
    EXPECT_NE(error.find("gift"), std::string::npos) << error;
    // After the failure the store keeps the batch and goes on answering with the new values, so
    // day reads 5 although the file does not have it.
    EXPECT_TRUE(store->has_pending());
    EXPECT_EQ(store->get_int("day", 0), 5);
    // Removed before the next open, because a prefs table with a trigger on it is rejected as
    // another shape. The store's own connection stays open meanwhile.
    run_sql(path_, "DROP TRIGGER refuse");
    {
        auto other = SqliteMedium::open(path_.string());
        ASSERT_NE(other.medium, nullptr) << other.error;
        // A second connection reads what is really in the file: only the value from the first
        // commit.
        EXPECT_EQ(other.medium->load_all(), (Values{{"coins", 1000}}));
    }
    // No value is set again: the retry writes the batch that stayed pending.
    EXPECT_EQ(store->commit(), "");
    // Destroys the old store before the new one opens; a plain assignment would open the second
    // connection while the first still existed.
    store.reset();
    store = open_store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->all(), (Values{{"coins", 1100}, {"day", 5}, {"gift", 2}, {"year", 2024}}));
}

TEST_F(SqliteMediumTest, FileThatIsNotADatabaseIsReportedAndLeftUnchanged) {
    // From plainly foreign to nearly right. The last entry has the correct 16-byte header text
    // plus 84 filler bytes, 100 in total, the size of a SQLite header. Its explicit length of 16
    // is needed because a string built from the literal alone would stop at the zero.
    const std::vector<std::string> contents = {
        "coins=1000\nbet=300\n",
        std::string(4096, '\xff'),
        "SQLite format 3", // the header text without its terminating zero
        std::string("SQLite format 3\0", 16) + std::string(84, '\x01'),
    };
    for (const std::string& bytes : contents) {
        write_bytes(path_, bytes);
        expect_rejected_unchanged(bytes.substr(0, 20));
    }
}

TEST_F(SqliteMediumTest, DatabaseOfAnotherShapeIsReportedAndLeftUnchanged) {
    // Near misses of the expected table: other constraints, types or column names, a column too
    // many or too few, a view in its place, and a correct table accompanied by a trigger or a
    // second table. Looking only for a table called prefs would let several of them through.
    const std::vector<std::string> schemas = {
        "CREATE TABLE prefs(key TEXT, value INTEGER)",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL)",
        "CREATE TABLE prefs(k TEXT PRIMARY KEY NOT NULL, v INTEGER NOT NULL)",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, extra INTEGER)",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL)",
        "CREATE TABLE scores(id INTEGER PRIMARY KEY, score INTEGER)",
        "CREATE VIEW prefs AS SELECT 'coins' AS key, 5 AS value",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL "
        "CHECK (value < 5))",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
        "CREATE TRIGGER halve AFTER INSERT ON prefs BEGIN UPDATE prefs SET value = value / 2; "
        "END",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
        "CREATE TABLE scores(id INTEGER)",
    };
    for (const std::string& schema : schemas) {
        // Each schema needs a new file, since creating prefs again in the previous one would fail.
        fs::remove(path_);
        run_sql(path_, schema);
        expect_rejected_unchanged(schema);
    }
}

TEST_F(SqliteMediumTest, AKeyIndexThatLostEntriesIsFoundBeforeAWriteCouldDoubleAKey) {
    // Found by fuzzing: every page reads well, but the index of the keys misses rows, so a write
    // of "coins" would add a second row instead of replacing the first.
    fs::copy_file(fs::path(YATZY_SOURCE_DIR) / "tests/fuzz/corpus/store/index-missing-entries",
                  path_);
    expect_rejected_unchanged("index missing entries");
}

TEST_F(SqliteMediumTest, StoredValueThatIsNotA32BitIntegerIsReportedWithItsKey) {
    // The first is 2 to the power 32, which would become 0 if cut to 32 bits; the second is one
    // below INT32_MIN. SQLite keeps the text, the fraction and the blob as they are even in an
    // INTEGER column, so the declared type alone does not protect the reader.
    const std::vector<std::string> values = {"4294967296", "-2147483649", "'many'", "1.5", "x'00'"};
    for (const std::string& value : values) {
        fs::remove(path_);
        // The table has the right shape and bet is valid, so the error has to single out coins and
        // not just the first row.
        run_sql(path_, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                       "INSERT INTO prefs VALUES('bet', 300), ('coins', " +
                           value + ")");
        expect_rejected_unchanged(value);
        // Opened once more because the helper checks the path in the message but does not hand the
        // message back.
        const auto opened = SqliteMedium::open(path_.string());
        EXPECT_NE(opened.error.find("coins"), std::string::npos) << value << ": " << opened.error;
    }
}

TEST_F(SqliteMediumTest, UnopenablePathsAreReportedByName) {
    using Failure = SqliteMedium::Failure;
    // Both cases are unavailable and not unreadable: there is no file whose content could be
    // judged, so a caller can tell a bad location from a bad file.
    const std::vector<std::pair<fs::path, Failure>> paths = {
        {dir_ / "missing-folder" / "prefs.db", Failure::unavailable}, // nothing there to read
        {dir_, Failure::unavailable}, // a folder is in the way: left as it is
    };
    for (const auto& [path, failure] : paths) {
        const auto opened = SqliteMedium::open(path.string());
        EXPECT_EQ(opened.medium, nullptr) << path;
        EXPECT_EQ(opened.failure, failure) << path;
        EXPECT_NE(opened.error.find(path.string()), std::string::npos) << opened.error;
    }
    // Opening must not create missing parent folders, or a mistyped path would quietly turn into a
    // new, empty store.
    EXPECT_FALSE(fs::exists(dir_ / "missing-folder"));
}

} // namespace
} // namespace platform
