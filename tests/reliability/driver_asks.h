// Asking an in-process driver what a player or the store would see, for the store's fault tests:
// an answer that must be ok, the store's values as the run reads them and as the file holds
// them, and whether the store notice is up.
#pragma once

#include "platform/backends/sqlite/sqlite_medium.h"
#include "platform/store_test_files.h"

#include "main/driver/driver.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace test {

inline nlohmann::json ask(yatzy::Driver& driver, const std::string& line) {
    nlohmann::json answer = nlohmann::json::parse(driver.handle(line));
    EXPECT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
    return answer;
}

inline StoreValues dump(yatzy::Driver& driver) {
    return ask(driver, "prefs dump")["values"].get<StoreValues>();
}

// Read without writing anything, as a copy of the game that runs beside another would.
inline StoreValues on_disk(const std::filesystem::path& path) {
    auto read = platform::SqliteMedium::read_only(path.string());
    EXPECT_TRUE(read.values_read) << read.error;
    return read.values;
}

inline bool notice_up(yatzy::Driver& driver) {
    return nlohmann::json::parse(driver.handle("get Store.notice_text"))["ok"].get<bool>();
}

inline std::string notice_text(yatzy::Driver& driver) {
    const nlohmann::json text = nlohmann::json::parse(driver.handle("get Store.notice_text"));
    return text["ok"].get<bool>() ? text["text"].get<std::string>() : std::string();
}

} // namespace test
