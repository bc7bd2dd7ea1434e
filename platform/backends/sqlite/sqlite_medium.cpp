// The SQLite 3 store medium. Opening checks an existing file before SQLite touches it (the
// header bytes, then the schema, the integrity of every page and index, and every value, read
// only: sqlite_store_checks.h), so a file that is not ours is reported and left as it was; the
// table is created only in a new or empty file, and a store is proven writable before it is used.
// Each batch is one IMMEDIATE transaction, rolled back whole on any error.
#include "platform/backends/sqlite/sqlite_medium.h"

#include "platform/backends/sqlite/sqlite_store_checks.h"
#include "platform/store/regular_file.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace platform {

namespace {

using namespace sqlite_checks;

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
