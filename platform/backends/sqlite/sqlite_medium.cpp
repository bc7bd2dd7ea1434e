// The SQLite 3 store medium. Opening checks an existing file before SQLite touches it (the
// header bytes, then the schema, the integrity of every page and index, and every value, read
// only), so a file that is not ours is reported and left as it was; the table is created only in
// a new or empty file, and a store is proven writable before it is used. Each batch is one
// IMMEDIATE transaction, rolled back whole on any error.
#include "platform/backends/sqlite/sqlite_medium.h"

#include "platform/store/regular_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using Values = std::map<std::string, std::int32_t, std::less<>>;
using Failure = SqliteMedium::Failure;

constexpr const char* create_table_sql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* expected_shape =
    "expected prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

// A busy file (another process reading it) is waited for this long before a write gives up;
// the batch then stays pending and the next frame's commit tries again.
constexpr int busy_timeout_ms = 50;

std::string message_of(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

// What went wrong while opening, and what that allows the caller to do with the file.
struct Problem {
    std::string text; // empty: nothing went wrong
    Failure failure = Failure::unreadable;

    bool empty() const { return text.empty(); }
};

// A problem in the content of the file: it is not a store we can read.
Problem unreadable(std::string text) {
    return {std::move(text), Failure::unreadable};
}

// A problem that SQLite reported. Locks, input/output errors, a full disk and read-only files say
// nothing about the file's content, so it must be left as it is; everything else (a damaged file,
// one that is not a database) means the content cannot be read.
Problem sqlite_problem(sqlite3* db, const std::string& text) {
    const int code = db != nullptr ? (sqlite3_extended_errcode(db) & 0xff) : SQLITE_NOMEM;
    const bool content = code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR ||
                         code == SQLITE_FORMAT || code == SQLITE_MISMATCH ||
                         code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_AUTH ||
                         (db != nullptr && sqlite3_extended_errcode(db) == SQLITE_IOERR_SHORT_READ);
    return {text + ": " + message_of(db), content ? Failure::unreadable : Failure::unavailable};
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    ~Statement() { sqlite3_finalize(stmt_); }

    bool prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
    }

    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

enum class FileState { missing, empty, database };

// Looks at the file without opening it as a database. Returns a problem, or sets state. Only a
// regular file is opened (without following a link or blocking); anything else at the path, or
// beside it where SQLite keeps its journal, is left as it is: SQLite would block on a FIFO or
// write into a device.
Problem inspect_file(const std::string& path, FileState& state) {
    std::string what;
    const PathKind kind = path_kind(path, what);
    if (kind == PathKind::missing) {
        state = FileState::missing;
    } else if (kind == PathKind::other) {
        return {path + ": is " + what + ", not a regular file; it is left as it is",
                Failure::unavailable};
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::string companion_kind;
        if (path_kind(path + suffix, companion_kind) == PathKind::other) {
            return {path + suffix + ": is " + companion_kind +
                        ", not a regular file; the store beside it is left as it is",
                    Failure::unavailable};
        }
    }
    if (kind == PathKind::missing) {
        return {};
    }
    std::string error;
    const int fd = open_regular(path, O_RDONLY, 0, error);
    if (fd < 0) {
        // A file that may not be read can only be moved aside; anything else is left as it is.
        return {path + ": cannot be read: " + error,
                errno == EACCES ? Failure::unreadable : Failure::unavailable};
    }
    std::array<char, 16> header{};
    ssize_t got = 0;
    while (got < static_cast<ssize_t>(header.size())) {
        const ssize_t n = ::read(fd, header.data() + got, header.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n < 0) {
                got = -1;
            }
            break;
        }
        got += n;
    }
    ::close(fd);
    if (got < 0) {
        return {path + ": cannot be read", Failure::unavailable};
    }
    if (got == 0) {
        state = FileState::empty;
        return {};
    }
    // The first 16 bytes of every SQLite 3 database: the text and its terminating zero.
    static constexpr char magic[] = "SQLite format 3";
    if (got < static_cast<ssize_t>(sizeof magic) ||
        std::memcmp(header.data(), magic, sizeof magic) != 0) {
        return unreadable(path + ": is not an SQLite database");
    }
    state = FileState::database;
    return {};
}

// Checks that prefs has exactly our two columns.
Problem check_columns(sqlite3* db, const std::string& path) {
    Statement info;
    if (!info.prepare(db, "PRAGMA table_info(prefs)")) {
        return sqlite_problem(db, path + ": cannot be read");
    }

    struct Column {
        const char* name;
        const char* type;
        int primary_key;
    };

    static constexpr Column expected[] = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};
    int count = 0;
    int rc = 0;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        if (count >= 2) {
            return unreadable(path + ": table prefs has more columns than key and value; " +
                              expected_shape);
        }
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2));
        const Column& want = expected[count];
        if (name == nullptr || type == nullptr || sqlite3_stricmp(name, want.name) != 0 ||
            sqlite3_stricmp(type, want.type) != 0 || sqlite3_column_int(info.get(), 3) != 1 ||
            sqlite3_column_int(info.get(), 5) != want.primary_key) {
            return unreadable(path + ": table prefs has the wrong column " +
                              std::to_string(count + 1) + "; " + expected_shape);
        }
        ++count;
    }
    if (rc != SQLITE_DONE) {
        return sqlite_problem(db, path + ": cannot be read");
    }
    if (count != 2) {
        return unreadable(path + ": table prefs has too few columns; " + expected_shape);
    }
    return {};
}

// Reads one integer from a query of one row and one column; false on an error.
bool query_count(sqlite3* db, const char* sql, std::int64_t& count) {
    Statement query;
    if (!query.prepare(db, sql) || sqlite3_step(query.get()) != SQLITE_ROW) {
        return false;
    }
    count = sqlite3_column_int64(query.get(), 0);
    return true;
}

// Checks the schema of an open database and says whether the table must still be created.
// Reads only: nothing is written to a file that fails.
Problem check_schema(sqlite3* db, const std::string& path, bool& needs_table) {
    std::int64_t objects = 0;
    std::int64_t tables = 0;
    std::int64_t others = 0;
    if (!query_count(db, "SELECT count(*) FROM sqlite_master", objects) ||
        !query_count(db,
                     "SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                     " AND name = 'prefs' COLLATE NOCASE",
                     tables) ||
        !query_count(db,
                     "SELECT count(*) FROM sqlite_master WHERE type <> 'table'"
                     " AND name = 'prefs' COLLATE NOCASE",
                     others)) {
        return sqlite_problem(db, path + ": cannot be read");
    }
    if (others != 0) {
        return unreadable(path + ": prefs is not a table; " + expected_shape);
    }
    if (tables == 0) {
        if (objects != 0) {
            return unreadable(path + ": is an SQLite database without a prefs table (it holds "
                                     "other data)");
        }
        needs_table = true;
        return {};
    }
    needs_table = false;
    if (Problem problem = check_columns(db, path); !problem.empty()) {
        return problem;
    }
    // Nothing but the table as this game makes it and the index SQLite makes for its primary
    // key: another index (a UNIQUE one refuses writes, an expression index may fail them), a
    // trigger, a view or another table would change or refuse what the game writes.
    std::int64_t strangers = 0;
    std::int64_t exact = 0;
    Statement same;
    if (!query_count(db,
                     "SELECT count(*) FROM sqlite_master WHERE NOT (name = 'prefs' AND "
                     "type = 'table') AND NOT (type = 'index' AND tbl_name = 'prefs' AND "
                     "name = 'sqlite_autoindex_prefs_1' AND sql IS NULL)",
                     strangers) ||
        !same.prepare(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                          "name = 'prefs' AND sql = ?1")) {
        return sqlite_problem(db, path + ": cannot be read");
    }
    if (strangers != 0) {
        return unreadable(path + ": holds other objects besides table prefs");
    }
    sqlite3_bind_text(same.get(), 1, create_table_sql, -1, SQLITE_STATIC);
    if (sqlite3_step(same.get()) != SQLITE_ROW) {
        return sqlite_problem(db, path + ": cannot be read");
    }
    exact = sqlite3_column_int64(same.get(), 0);
    if (exact != 1) {
        return unreadable(path + ": table prefs is not made as this game makes it; " +
                          expected_shape);
    }
    return {};
}

// The structure of every page, and every index against its table: a truncated or damaged file is
// found here even where the rows that a query visits happen to read well. (A key index that has
// lost entries would let a write add a second row for a key instead of replacing the first.)
Problem check_structure(sqlite3* db, const std::string& path) {
    Statement check;
    if (!check.prepare(db, "PRAGMA integrity_check(1)")) {
        return sqlite_problem(db, path + ": cannot be checked");
    }
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        return sqlite_problem(db, path + ": cannot be checked");
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::strcmp(verdict, "ok") != 0) {
        return unreadable(path + ": is damaged (" + (verdict != nullptr ? verdict : "?") + ")");
    }
    return {};
}

// Reads every row; a value that is not a 32-bit integer is a problem naming the file and key.
Problem read_values(sqlite3* db, const std::string& path, Values& values) {
    Statement query;
    if (!query.prepare(db, "SELECT key, value FROM prefs")) {
        return sqlite_problem(db, path + ": cannot be read");
    }
    int rc = 0;
    while ((rc = sqlite3_step(query.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(query.get(), 0) != SQLITE_TEXT) {
            return unreadable(path + ": a key of table prefs is not text");
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
        const int length = sqlite3_column_bytes(query.get(), 0);
        std::string key(text, static_cast<std::size_t>(length));
        if (sqlite3_column_type(query.get(), 1) != SQLITE_INTEGER) {
            return unreadable(path + ": the value of key \"" + key + "\" is not an integer");
        }
        const sqlite3_int64 value = sqlite3_column_int64(query.get(), 1);
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return unreadable(path + ": the value of key \"" + key + "\" (" +
                              std::to_string(value) + ") is outside the 32-bit range");
        }
        if (!values.emplace(key, static_cast<std::int32_t>(value)).second) {
            return unreadable(path + ": key \"" + key + "\" is stored twice");
        }
    }
    if (rc != SQLITE_DONE) {
        return sqlite_problem(db, path + ": cannot be read");
    }
    return {};
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Whether a batch could be written now: a write transaction that touches the header page (so the
// journal is made beside the file), then rolled back. A read-only file or folder, a full disk or
// another program holding the file all show here, before any value is trusted to the store.
Problem prove_writable(sqlite3* db, const std::string& path) {
    if (sqlite3_db_readonly(db, "main") == 1) {
        return {path + ": is read-only", Failure::unavailable};
    }
    std::int64_t version = 0;
    if (!query_count(db, "PRAGMA user_version", version)) {
        return sqlite_problem(db, path + ": cannot be read");
    }
    const std::string touch = "PRAGMA user_version = " + std::to_string(version);
    if (!exec(db, "BEGIN IMMEDIATE") || !exec(db, touch.c_str())) {
        Problem problem = sqlite_problem(db, path + ": cannot be written");
        problem.failure = Failure::unavailable; // the file read well: it stays as it is
        if (sqlite3_get_autocommit(db) == 0) {
            exec(db, "ROLLBACK");
        }
        return problem;
    }
    exec(db, "ROLLBACK");
    return {};
}

} // namespace

SqliteMedium::OpenResult SqliteMedium::open(const std::string& path) {
    const auto failed = [](Problem problem, bool read = false, Values values = {}) {
        return OpenResult{nullptr, std::move(problem.text), problem.failure, read,
                          std::move(values)};
    };
    FileState state = FileState::missing;
    if (Problem problem = inspect_file(path, state); !problem.empty()) {
        // Nothing was read from a special file, and nothing of the player's is lost by that.
        const bool special = problem.text.find("not a regular file") != std::string::npos;
        return failed(std::move(problem), special);
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW;
    if (state == FileState::missing) {
        flags |= SQLITE_OPEN_CREATE;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        Problem problem = sqlite_problem(raw, path + ": cannot be opened");
        if (state == FileState::missing) {
            problem.failure = Failure::unavailable; // nothing is there to move aside
            return failed(std::move(problem), true);
        }
        return failed(std::move(problem));
    }
    sqlite3_busy_timeout(db.get(), busy_timeout_ms);

    bool needs_table = false;
    if (Problem problem = check_schema(db.get(), path, needs_table); !problem.empty()) {
        return failed(std::move(problem));
    }
    if (Problem problem = check_structure(db.get(), path); !problem.empty()) {
        return failed(std::move(problem));
    }
    Values values;
    if (!needs_table) {
        if (Problem problem = read_values(db.get(), path, values); !problem.empty()) {
            return failed(std::move(problem));
        }
    }
    // The file is ours (or new) and every value reads well: only now is anything written to it.
    // A rollback journal with full syncs: batches are rare (only frames that changed a value), so
    // the extra syncs cost little, every committed batch survives a power cut, and the store
    // stays one file with no -wal/-shm companions beside it.
    if (Problem problem = prove_writable(db.get(), path); !problem.empty()) {
        return failed(std::move(problem), true, std::move(values));
    }
    if (!exec(db.get(), "PRAGMA journal_mode=DELETE") ||
        !exec(db.get(), "PRAGMA synchronous=FULL")) {
        Problem problem = sqlite_problem(db.get(), path + ": cannot be set up");
        problem.failure = Failure::unavailable;
        return failed(std::move(problem), true, std::move(values));
    }
    if (needs_table && !exec(db.get(), create_table_sql)) {
        Problem problem = sqlite_problem(db.get(), path + ": cannot create table prefs");
        problem.failure = Failure::unavailable;
        return failed(std::move(problem), true);
    }
    auto medium =
        std::unique_ptr<SqliteMedium>(new SqliteMedium(db.release(), path, std::move(values)));

    struct stat st {};

    if (::lstat(path.c_str(), &st) == 0) {
        medium->device_ = static_cast<std::uint64_t>(st.st_dev);
        medium->inode_ = static_cast<std::uint64_t>(st.st_ino);
    }
    return {std::move(medium), {}, Failure::none, true, {}};
}

SqliteMedium::ReadResult SqliteMedium::read_only(const std::string& path) {
    ReadResult result;
    FileState state = FileState::missing;
    if (Problem problem = inspect_file(path, state); !problem.empty()) {
        result.error = std::move(problem.text);
        return result;
    }
    if (state != FileState::database) {
        result.values_read = true; // nothing there to read
        return result;
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        struct stat st {};

        if (::lstat((path + suffix).c_str(), &st) == 0 && st.st_size > 0) {
            result.error = path + suffix +
                           ": is beside the store, and only a copy that may write the store "
                           "replays it; the store is not read";
            return result;
        }
    }
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        result.error = sqlite_problem(raw, path + ": cannot be opened").text;
        return result;
    }
    sqlite3_busy_timeout(db.get(), busy_timeout_ms);
    bool needs_table = false;
    Values values;
    Problem problem = check_schema(db.get(), path, needs_table);
    if (problem.empty()) {
        problem = check_structure(db.get(), path);
    }
    if (problem.empty() && !needs_table) {
        problem = read_values(db.get(), path, values);
    }
    if (!problem.empty()) {
        result.error = std::move(problem.text);
        return result;
    }
    result.values_read = true;
    result.values = std::move(values);
    return result;
}

std::string SqliteMedium::identity_problem() const {
    struct stat st {};

    if (::lstat(path_.c_str(), &st) != 0) {
        return path_ + ": the store was deleted or moved while the game ran";
    }
    if (static_cast<std::uint64_t>(st.st_dev) != device_ ||
        static_cast<std::uint64_t>(st.st_ino) != inode_) {
        return path_ + ": the store was replaced by another file while the game ran";
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::string what;
        if (path_kind(path_ + suffix, what) == PathKind::other) {
            return path_ + suffix + ": is " + what + ", not a regular file; nothing is written";
        }
    }
    // The same file, but written over in place by another program (cut short, or other bytes):
    // it no longer starts as a database does.
    FileState state = FileState::missing;
    if (Problem problem = inspect_file(path_, state);
        (!problem.empty() && problem.failure == Failure::unreadable) || state == FileState::empty) {
        return path_ + ": the store was written over by another program while the game ran";
    }
    return {};
}

SqliteMedium::SqliteMedium(sqlite3* db, std::string path, Values initial)
    : db_(db)
    , path_(std::move(path))
    , initial_(std::move(initial)) {}

SqliteMedium::~SqliteMedium() {
    sqlite3_close_v2(db_);
}

std::map<std::string, std::int32_t, std::less<>> SqliteMedium::load_all() {
    return initial_;
}

std::string SqliteMedium::write(const Batch& batch) {
    if (!exec(db_, "BEGIN IMMEDIATE")) {
        return path_ + ": cannot start writing: " + message_of(db_);
    }
    // Every failure below undoes the whole batch before reporting it.
    const auto fail = [this](const std::string& what) {
        std::string error = path_ + ": " + what + ": " + message_of(db_);
        if (sqlite3_get_autocommit(db_) == 0) {
            exec(db_, "ROLLBACK");
        }
        return error;
    };
    if (batch.clear_first && !exec(db_, "DELETE FROM prefs")) {
        return fail("cannot clear the stored values");
    }
    {
        Statement upsert;
        if (!upsert.prepare(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2)"
                                 " ON CONFLICT(key) DO UPDATE SET value = excluded.value")) {
            return fail("cannot prepare the write");
        }
        for (const auto& [key, value] : batch.writes) {
            sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_STATIC);
            sqlite3_bind_int(upsert.get(), 2, value);
            if (sqlite3_step(upsert.get()) != SQLITE_DONE) {
                return fail("cannot store key \"" + key + "\"");
            }
            sqlite3_reset(upsert.get());
        }
    }
    if (!exec(db_, "COMMIT")) {
        return fail("cannot commit");
    }
    return {};
}

} // namespace platform
