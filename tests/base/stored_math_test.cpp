// Sums of stored values stop at the 32-bit bounds, a payout truncates toward zero, and a level's
// need is exact in 64 bits for every 32-bit level.
#include "base/stored_math.h"

#include <gtest/gtest.h>

namespace {

namespace sm = yatzy::stored_math;

TEST(StoredMath, SumsStopAtTheBounds) {
    EXPECT_EQ(sm::add(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(sm::add(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(sm::add(INT32_MAX, INT32_MIN), -1);
    EXPECT_EQ(sm::sub(INT32_MIN, 1), INT32_MIN);
    EXPECT_EQ(sm::sub(0, INT32_MIN), INT32_MAX);
    EXPECT_EQ(sm::sub(1000, 100), 900);
    EXPECT_EQ(sm::mul(500, INT32_MAX), INT32_MAX);
    EXPECT_EQ(sm::mul(500, INT32_MIN), INT32_MIN);
    EXPECT_EQ(sm::mul(500, 3), 1500);
}

TEST(StoredMath, TruncationTowardZeroWithinTheRange) {
    EXPECT_EQ(sm::truncate(252.5f), 252);
    EXPECT_EQ(sm::truncate(-252.5f), -252);
    EXPECT_EQ(sm::truncate(2147483647.0f * 2.5f), INT32_MAX);
    EXPECT_EQ(sm::truncate(-2147483648.0f * 2.5f), INT32_MIN);
    EXPECT_EQ(sm::truncate(2147483520.0f), 2147483520); // the largest float below 2^31
    EXPECT_EQ(sm::truncate(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(StoredMath, TheNeedOfALevelIsItsSquareTimesAHundred) {
    EXPECT_EQ(sm::level_need(1), 100);
    EXPECT_EQ(sm::level_need(5), 2500);
    EXPECT_EQ(sm::level_need(0), 0);
    EXPECT_EQ(sm::level_need(-3), 900);
    EXPECT_EQ(sm::level_need(303700049), 9223371976260240100); // the largest that fits
    EXPECT_EQ(sm::level_need(303700050), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(sm::level_need(INT32_MAX), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(sm::level_need(INT32_MIN), std::numeric_limits<std::int64_t>::max());
}

} // namespace
