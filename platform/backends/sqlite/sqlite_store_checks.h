// The checks of a store file before it is trusted, shared by the SQLite medium's opening and its
// read-only reading (sqlite_medium.cpp): what is at the path, the schema, the structure and the
// values, each problem with what it allows the caller to do with the file. Internal to the
// SQLite backend; plain functions, no state.
#pragma once

#include "platform/backends/sqlite/sqlite_medium.h"

#include <cstdint>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace platform::sqlite_checks {

using Values = std::map<std::string, std::int32_t, std::less<>>;
using Failure = SqliteMedium::Failure;

constexpr const char* create_table_sql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

// A busy file (another process reading it) is waited for this long before a write gives up;
// the batch then stays pending and the next frame's commit tries again.
constexpr int busy_timeout_ms = 50;

// What went wrong while opening, and what that allows the caller to do with the file.
struct Problem {
    std::string text; // empty: nothing went wrong
    Failure failure = Failure::unreadable;

    bool empty() const { return text.empty(); }
};

// A problem in the content of the file: it is not a store we can read.
Problem unreadable(std::string text);

// A problem that SQLite reported. Locks, input/output errors, a full disk and read-only files say
// nothing about the file's content, so it must be left as it is; everything else (a damaged file,
// one that is not a database) means the content cannot be read.
Problem sqlite_problem(sqlite3* db, const std::string& text);

std::string message_of(sqlite3* db);

bool exec(sqlite3* db, const char* sql);

// Reads one integer from a query of one row and one column; false on an error.
bool query_count(sqlite3* db, const char* sql, std::int64_t& count);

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
Problem inspect_file(const std::string& path, FileState& state);

// Checks the schema of an open database and says whether the table must still be created.
// Reads only: nothing is written to a file that fails.
Problem check_schema(sqlite3* db, const std::string& path, bool& needs_table);

// The structure of every page, and every index against its table.
Problem check_structure(sqlite3* db, const std::string& path);

// Reads every row; a value that is not a 32-bit integer is a problem naming the file and key.
Problem read_values(sqlite3* db, const std::string& path, Values& values);

} // namespace platform::sqlite_checks
