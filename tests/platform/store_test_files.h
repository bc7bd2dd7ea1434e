// Store files for the tests of opening, keeping aside and committing: valid stores made through
// the medium itself, SQL run on a file through a connection of the test's own, and raw bytes.
#pragma once

#include "platform/preference_store.h"
#include "platform/sqlite_medium.h"
#include "platform/store_digest.h"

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

} // namespace test
