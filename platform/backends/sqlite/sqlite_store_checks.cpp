// The checks of a store file before SQLite may write to it: its kind and header bytes, its schema
// exactly as this game makes it, the integrity of every page and index, and every value; each
// problem says whether the file can only be moved aside or must be left as it is.
#include "platform/backends/sqlite/sqlite_store_checks.h"

#include "platform/store/regular_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::sqlite_checks {

namespace {

constexpr const char* expected_shape =
    "expected prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

} // namespace

std::string message_of(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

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
static Problem check_columns(sqlite3* db, const std::string& path) {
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

} // namespace platform::sqlite_checks
