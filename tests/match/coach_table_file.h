// The coach's table as the build made it (main/assets/coach_table.bin), read once for every test
// that needs the coach's knowledge.
#pragma once

#include "solver/value_table.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace test {

inline std::shared_ptr<const yatzy::solver::ValueTable> coach_table() {
    static const auto table = [] {
        std::ifstream in(YATZY_BINARY_DIR "/main/assets/coach_table.bin", std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        std::string error;
        auto t = yatzy::solver::ValueTable::deserialize(bytes, yatzy::solver::Rules::match, error);
        EXPECT_TRUE(t) << error;
        return std::make_shared<const yatzy::solver::ValueTable>(std::move(*t));
    }();
    return table;
}

} // namespace test
