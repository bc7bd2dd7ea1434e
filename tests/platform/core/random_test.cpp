// The random source: the generator's exact sequence, the half-open integer range and the closed
// float range (both ends reachable), empty ranges, repeatability by seed, and rough uniformity.
#include "platform/core/random.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace platform {
namespace {

// Pearson's statistic of observed counts against equal expected counts.
double chi_square(const std::vector<int>& counts, int draws) {
    // Divided as doubles because the bins need not share the draws evenly: 60000 over 13 is about
    // 4615.4. The counts must not be empty.
    const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
    double sum = 0;
    for (const int c : counts) {
        // An even spread adds nothing; a bin holding 10100 where 10000 are expected adds 100 * 100
        // / 10000 = 1.
        sum += (c - expected) * (c - expected) / expected;
    }
    return sum;
}

TEST(Random, SequenceIsSplitmixSeededXoroshiro) {
    // Seed 0 through splitmix64 gives the state {0xe220a8397b1dcdaf, 0x6e789e6aa1b965f4};
    // xoroshiro128+ then yields these high halves on every compiler.
    Random random(0);
    // The first output is the sum of the two state words modulo 2^64. Its high half is 0xe220a839
    // + 0x6e789e6a plus a carry from the low halves, which leaves 0x509946a4 in 32 bits.
    EXPECT_EQ(random.next_u32(), 0x509946a4u);
    EXPECT_EQ(random.next_u32(), 0xd805fcacu);
    EXPECT_EQ(random.next_u32(), 0xdadc02f3u);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random other(43);
    std::vector<int> first;
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.range(0, 1000);
        first.push_back(x);
        ASSERT_EQ(x, b.range(0, 1000));
        ASSERT_EQ(a.range(-1.0f, 1.0f), b.range(-1.0f, 1.0f));
        differences += other.range(0, 1000) != x ? 1 : 0;
        // Drawn and dropped so that this generator makes the same calls as the other two and the
        // integers are compared at equal positions.
        other.range(-1.0f, 1.0f);
    }
    // Unrelated sequences agree on about one draw in 1000 by chance, so the bound leaves ample
    // room.
    EXPECT_GT(differences, 900);
    a.seed(42);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.range(0, 1000), first[static_cast<std::size_t>(i)]);
        // The recorded run drew a float after each integer, so the replay has to do the same to
        // stay in step with first.
        a.range(-1.0f, 1.0f);
    }
}

TEST(Random, IntegersStayInHalfOpenRange) {
    struct Case {
        int lo, hi;
    };

    Random random(7);
    for (const Case c : {Case{0, 6},
                         {1, 7},
                         {-5, 5},
                         {-3, -2},
                         {0, 1},
                         {INT_MAX - 1, INT_MAX},
                         {INT_MIN, INT_MIN + 3},
                         {INT_MIN, INT_MAX},
                         {-1000000, 1000000}}) {
        // Widened before subtracting, because INT_MAX - INT_MIN is 4294967295 and overflows an
        // int.
        const std::int64_t span = static_cast<std::int64_t>(c.hi) - c.lo;
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int x = random.range(c.lo, c.hi);
            ASSERT_GE(x, c.lo) << c.lo << ".." << c.hi;
            ASSERT_LT(x, c.hi) << c.lo << ".." << c.hi;
            seen.insert(x);
        }
        // Only narrow ranges can be expected to show every value in 5000 draws. The widest of
        // them, -5 to 5, has ten values, -5 through 4.
        if (span <= 16) {
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span) << c.lo << ".." << c.hi;
        }
    }
}

TEST(Random, EmptyRangesReturnLo) {
    Random random(3);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 3), 5);
    EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(random.range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(random.range(2.0f, -1.0f), 2.0f);
    // Comparisons with NaN are false, so an upper bound of NaN has to count as an empty range too.
    // With NaN as lo the result is NaN, which needs isnan because it equals nothing, itself
    // included.
    EXPECT_EQ(random.range(2.0f, NAN), 2.0f);
    EXPECT_TRUE(std::isnan(random.range(NAN, 2.0f)));
}

TEST(Random, FloatsCoverBothEnds) {
    // Seeds whose first draw is the lowest and the highest 24-bit step (found by search).
    Random lowest(4994951);
    // The end is reached by the first draw after seeding, so each end has a generator of its own
    // and nothing may be drawn before this.
    EXPECT_EQ(lowest.range(-2.5f, 7.25f), -2.5f);
    Random highest(581291);
    EXPECT_EQ(highest.range(-2.5f, 7.25f), 7.25f);

    Random random(11);
    for (int i = 0; i < 20000; ++i) {
        const float x = random.range(0.25f, 0.75f);
        ASSERT_GE(x, 0.25f);
        ASSERT_LE(x, 0.75f);
        // The width of this range, twice FLT_MAX, is infinite as a float, so computing hi - lo in
        // float would spoil the result.
        const float wide = random.range(-FLT_MAX, FLT_MAX);
        ASSERT_TRUE(std::isfinite(wide));
    }
}

TEST(Random, DrawsAreRoughlyUniform) {
    // Loose bounds (far beyond the 0.1% points of the chi-square laws) so only real bias fails.
    Random random(2024);
    constexpr int draws = 60000;
    std::vector<int> faces(6);
    std::vector<int> thirteen(13);
    std::vector<int> tenths(10);
    for (int i = 0; i < draws; ++i) {
        ++faces[static_cast<std::size_t>(random.range(1, 7) - 1)];
        ++thirteen[static_cast<std::size_t>(random.range(0, 13))];
        const float x = random.range(0.0f, 1.0f);
        // The float range is closed, so x can be exactly 1.0 and give index 10; the cap puts it in
        // the last bin instead of past the end.
        ++tenths[std::min<std::size_t>(static_cast<std::size_t>(x * 10.0f), 9)];
    }
    EXPECT_LT(chi_square(faces, draws), 30.0);    // 5 degrees of freedom
    EXPECT_LT(chi_square(thirteen, draws), 45.0); // 12
    EXPECT_LT(chi_square(tenths, draws), 40.0);   // 9
}

TEST(Random, AStateGivenDrawsTheSameAgainAndTheEmptyStateIsRefused) {
    Random random(77);
    // One draw moves the generator off its seeded state, so the state saved next is from the
    // middle of a sequence.
    random.range(0, 100);
    const Random::State at = random.state();
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(random.range(1, 7));
    }
    Random other(5);
    ASSERT_TRUE(other.restore(at));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(other.range(1, 7), first[static_cast<std::size_t>(i)]) << i;
    }
    const Random::State before = other.state();
    // xoroshiro maps an all-zero state to itself and would return 0 forever. The refusal must also
    // leave the current state as it was, which the next two checks compare.
    EXPECT_FALSE(other.restore({0, 0}));
    EXPECT_EQ(other.state().s0, before.s0);
    EXPECT_EQ(other.state().s1, before.s1);
}

} // namespace
} // namespace platform
