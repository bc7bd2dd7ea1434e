// Store files for the tests of opening, keeping aside and committing: valid stores made through
// the medium itself, SQL run on a file through a connection of the test's own, and raw bytes.
#pragma once

#include "platform/backends/sqlite/sqlite_medium.h"
#include "platform/store/preference_store.h"
#include "platform/store/store_digest.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <string>

namespace test {

using StoreValues = std::map<std::string, std::int32_t, std::less<>>;

inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a file through a connection of the test's own.
inline void run_sql(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Makes a store at `path` holding `values`, committed through the medium.
inline void make_store(const std::filesystem::path& path, const StoreValues& values) {
    auto opened = platform::SqliteMedium::open(path.string());
    ASSERT_NE(opened.medium, nullptr) << opened.error;
    platform::PreferenceStore store(std::move(opened.medium));
    for (const auto& [key, value] : values) {
        store.set_int(key, value);
    }
    ASSERT_EQ(store.commit(), "");
}

// A store big enough to span several pages, so that cutting it short loses some of them.
inline StoreValues many_values() {
    StoreValues values;
    for (int i = 0; i < 400; ++i) {
        values["bought_card_" + std::to_string(i)] = i;
    }
    values["coins"] = 12345;
    return values;
}

// A connection of the test's own holding a lock on a store, as another program would: "BEGIN
// IMMEDIATE" (a write under way: others may read) or "BEGIN EXCLUSIVE" (nobody else may read).
class StoreLockHolder {
public:
    StoreLockHolder(const std::filesystem::path& path, const char* sql) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    ~StoreLockHolder() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

    StoreLockHolder(const StoreLockHolder&) = delete;
    StoreLockHolder& operator=(const StoreLockHolder&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// The digest of the store in the file, as a reopened store reads it.
inline std::string digest_of_file(const std::filesystem::path& path) {
    auto opened = platform::SqliteMedium::open(path.string());
    EXPECT_NE(opened.medium, nullptr) << opened.error;
    return opened.medium ? platform::digest_text(platform::store_digest(opened.medium->load_all()))
                         : "unopenable: " + opened.error;
}

} // namespace test
