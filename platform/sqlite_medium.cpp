// The SQLite 3 store medium. Opening checks an existing file before SQLite touches it (the
// header bytes, then the schema, read only), so a file that is not ours is reported and left as
// it was; the table is created only in a new or empty file. Each batch is one IMMEDIATE
// transaction, rolled back whole on any error.
#include "platform/sqlite_medium.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sqlite3.h>

namespace platform {

namespace {

using Values = std::map<std::string, std::int32_t, std::less<>>;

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

// Looks at the file without opening it as a database. Returns an error, or sets state.
std::string inspect_file(const std::string& path, FileState& state) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        state = FileState::missing;
        return {};
    }
    if (ec) {
        return path + ": cannot be read: " + ec.message();
    }
    if (status.type() != fs::file_type::regular) {
        return path + ": is not a regular file";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return path + ": cannot be read";
    }
    std::array<char, 16> header{};
    in.read(header.data(), header.size());
    const std::streamsize got = in.gcount();
    if (in.bad()) {
        return path + ": cannot be read";
    }
    if (got == 0) {
        state = FileState::empty;
        return {};
    }
    // The first 16 bytes of every SQLite 3 database: the text and its terminating zero.
    static constexpr char magic[] = "SQLite format 3";
    if (got < static_cast<std::streamsize>(sizeof magic) ||
        std::memcmp(header.data(), magic, sizeof magic) != 0) {
        return path + ": is not an SQLite database; left unchanged";
    }
    state = FileState::database;
    return {};
}

// Checks that prefs has exactly our two columns. Returns an error naming the file.
std::string check_columns(sqlite3* db, const std::string& path) {
    Statement info;
    if (!info.prepare(db, "PRAGMA table_info(prefs)")) {
        return path + ": cannot be read: " + message_of(db);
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
            return path + ": table prefs has more columns than key and value; " + expected_shape;
        }
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2));
        const Column& want = expected[count];
        if (name == nullptr || type == nullptr || sqlite3_stricmp(name, want.name) != 0 ||
            sqlite3_stricmp(type, want.type) != 0 || sqlite3_column_int(info.get(), 3) != 1 ||
            sqlite3_column_int(info.get(), 5) != want.primary_key) {
            return path + ": table prefs has the wrong column " + std::to_string(count + 1) + "; " +
                   expected_shape;
        }
        ++count;
    }
    if (rc != SQLITE_DONE) {
        return path + ": cannot be read: " + message_of(db);
    }
    if (count != 2) {
        return path + ": table prefs has too few columns; " + expected_shape;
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
std::string check_schema(sqlite3* db, const std::string& path, bool& needs_table) {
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
        return path + ": cannot be read: " + message_of(db);
    }
    if (others != 0) {
        return path + ": prefs is not a table; " + expected_shape;
    }
    if (tables == 0) {
        if (objects != 0) {
            return path + ": is an SQLite database without a prefs table (it holds other data); "
                          "left unchanged";
        }
        needs_table = true;
        return {};
    }
    needs_table = false;
    return check_columns(db, path);
}

// Reads every row; a value that is not a 32-bit integer is an error naming the file and key.
std::string read_values(sqlite3* db, const std::string& path, Values& values) {
    Statement query;
    if (!query.prepare(db, "SELECT key, value FROM prefs")) {
        return path + ": cannot be read: " + message_of(db);
    }
    int rc = 0;
    while ((rc = sqlite3_step(query.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(query.get(), 0) != SQLITE_TEXT) {
            return path + ": a key of table prefs is not text";
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
        const int length = sqlite3_column_bytes(query.get(), 0);
        std::string key(text, static_cast<std::size_t>(length));
        if (sqlite3_column_type(query.get(), 1) != SQLITE_INTEGER) {
            return path + ": the value of key \"" + key + "\" is not an integer";
        }
        const sqlite3_int64 value = sqlite3_column_int64(query.get(), 1);
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return path + ": the value of key \"" + key + "\" (" + std::to_string(value) +
                   ") is outside the 32-bit range";
        }
        values.emplace(std::move(key), static_cast<std::int32_t>(value));
    }
    if (rc != SQLITE_DONE) {
        return path + ": cannot be read: " + message_of(db);
    }
    return {};
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

SqliteMedium::OpenResult SqliteMedium::open(const std::string& path) {
    FileState state = FileState::missing;
    if (std::string error = inspect_file(path, state); !error.empty()) {
        return {nullptr, std::move(error)};
    }
    int flags = SQLITE_OPEN_READWRITE;
    if (state == FileState::missing) {
        flags |= SQLITE_OPEN_CREATE;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        return {nullptr, path + ": cannot be opened: " + message_of(raw)};
    }
    sqlite3_busy_timeout(db.get(), busy_timeout_ms);
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return {nullptr, path + ": is read-only"};
    }

    bool needs_table = false;
    if (std::string error = check_schema(db.get(), path, needs_table); !error.empty()) {
        return {nullptr, std::move(error)};
    }
    // The file is ours (or new): only now is anything written to it. A rollback journal with
    // full syncs: batches are rare (only frames that changed a value), so the extra syncs cost
    // little, every committed batch survives a power cut, and the store stays one file with no
    // -wal/-shm companions beside it.
    if (!exec(db.get(), "PRAGMA journal_mode=DELETE") ||
        !exec(db.get(), "PRAGMA synchronous=FULL")) {
        return {nullptr, path + ": cannot be set up: " + message_of(db.get())};
    }
    if (needs_table && !exec(db.get(), create_table_sql)) {
        return {nullptr, path + ": cannot create table prefs: " + message_of(db.get())};
    }
    Values values;
    if (std::string error = read_values(db.get(), path, values); !error.empty()) {
        return {nullptr, std::move(error)};
    }
    return {std::unique_ptr<SqliteMedium>(new SqliteMedium(db.release(), path, std::move(values))),
            {}};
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
