// The debug log keeps lines until they are taken, and only the newest ones when nobody takes them.
#include "platform/core/debug_log.h"

#include <gtest/gtest.h>
#include <string>

namespace platform {
namespace {

TEST(DebugLog, TakeReturnsLinesInOrderAndEmptiesTheLog) {
    DebugLog log;
    log.line("first");
    log.line("second");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(log.take().empty());
    log.line("third");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"third"}));
}

TEST(DebugLog, KeepsOnlyTheNewestLinesWhenNobodyTakesThem) {
    DebugLog log;
    const std::size_t total = DebugLog::max_lines + 10;
    for (std::size_t i = 0; i < total; ++i) {
        log.line("line " + std::to_string(i));
    }
    const auto lines = log.take();
    ASSERT_EQ(lines.size(), DebugLog::max_lines);
    EXPECT_EQ(lines.front(), "line 10");
    EXPECT_EQ(lines.back(), "line " + std::to_string(total - 1));
}

} // namespace
} // namespace platform
