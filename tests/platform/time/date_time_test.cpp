// DateTime and TimeSpan: the calendar conversions over the whole range, month arithmetic with
// clamped days, the daily-gift style due-time computation, text round trips, truncated span
// components, and defined results for extreme inputs.
#include "platform/time/date_time.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

// Fixed values go through the two time types and come out as calendar parts, tick counts or text,
// which are compared with results worked out beforehand. A tick is one millisecond counted from
// midnight on 0001-01-01, so earlier dates have negative ticks, and the year before year 1 is year
// 0. Tables of cases are checked through expect_parts, while due_time builds dates by a chain of
// additions that must agree with from_parts. The tests share constants and helpers but no changing
// state, so they can run in any order.
constexpr std::int64_t ms_per_day = 86'400'000;
// The two ends of the 64-bit range serve both as extreme inputs and as the values that results
// must stop at. Dividing them by ms_per_day cuts toward zero, so the day numbers made that way are
// always inside the range.
constexpr std::int64_t max_ticks = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min_ticks = std::numeric_limits<std::int64_t>::min();

// The year is 64-bit because some expected years are computed from 64-bit values, and a braced
// list refuses to narrow those to int.
struct Parts {
    std::int64_t year;
    int month, day, hour, minute, second, millisecond;
};

// EXPECT rather than ASSERT lets one call report every part that differs. Each message carries the
// full date, which tells the cases of a table apart when this is called in a loop.
void expect_parts(const DateTime& t, const Parts& p) {
    EXPECT_EQ(t.year(), p.year) << t.to_string();
    EXPECT_EQ(t.month(), p.month) << t.to_string();
    EXPECT_EQ(t.day(), p.day) << t.to_string();
    EXPECT_EQ(t.hour(), p.hour) << t.to_string();
    EXPECT_EQ(t.minute(), p.minute) << t.to_string();
    EXPECT_EQ(t.second(), p.second) << t.to_string();
    EXPECT_EQ(t.millisecond(), p.millisecond) << t.to_string();
}

// The due-time computation of the daily gift: six stored components applied one by one.
DateTime due_time(std::int64_t y, std::int64_t m, std::int64_t d, std::int64_t h, std::int64_t mi,
                  std::int64_t ms) {
    // The default date is already 1 January of year 1, so one is taken off year, month and day.
    // Years and months are added while the day is still 1, which means no month is too short and
    // nothing is clamped. Days then roll on: 2023, 2, 31 becomes 1 February plus 30 days, 3 March.
    // Adding days first would let the clamping change the result. No seconds are added, so they
    // stay zero.
    return DateTime{}
        .add_years(y - 1)
        .add_months(m - 1)
        .add_days(static_cast<double>(d - 1))
        .add_hours(static_cast<double>(h))
        .add_minutes(static_cast<double>(mi))
        .add_milliseconds(static_cast<double>(ms));
}

// Tick 0 is the fixed point that the day numbers in the other tests count from.
TEST(DateTime, DefaultIsFirstOfJanuaryOfYearOne) {
    const DateTime t;
    EXPECT_EQ(t.ticks(), 0);
    expect_parts(t, {1, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(t.to_string(), "0001-01-01T00:00:00.000");
    // The 1969 years before 1970 hold 1969 * 365 = 718'685 days plus 492 - 19 + 4 = 477 leap days,
    // which makes 719'162.
    EXPECT_EQ(DateTime::from_parts(1970, 1, 1).ticks(), 719'162 * ms_per_day);
}

// Every day of long stretches converts to parts and back, and moves by one calendar day.
TEST(DateTime, DayByDayConversionIsConsistentAcrossEras) {
    // The conversion repeats every 400 years (146097 days), so one whole cycle on each side of
    // year 1 covers every case; the ends of the range and 1970 are checked besides.
    const std::vector<std::pair<std::int64_t, std::int64_t>> stretches = {
        {-146'097 - 10, 146'097 + 10},
        {719'162 - 1000, 719'162 + 1000},
        {max_ticks / ms_per_day - 3000, max_ticks / ms_per_day - 1},
        {min_ticks / ms_per_day + 1, min_ticks / ms_per_day + 3000},
    };
    for (const auto& [first, last] : stretches) {
        // The day before the loop's first one is needed from the start, since each pass compares a
        // day with the one before it.
        DateTime previous = DateTime::from_ticks(first * ms_per_day);
        for (std::int64_t day = first + 1; day <= last; ++day) {
            const DateTime t = DateTime::from_ticks(day * ms_per_day);
            // ASSERT ends the test at the first wrong day. The first stretch alone has over
            // 290'000 days, and one slip would otherwise fail on nearly all that follow.
            ASSERT_EQ(DateTime::from_parts(t.year(), t.month(), t.day()).ticks(), t.ticks());
            ASSERT_GE(t.day(), 1);
            ASSERT_LE(t.day(), DateTime::days_in_month(t.year(), t.month()));
            // A day numbered 1 is right only if the day before was the last of its month, so a
            // month that is cut short or runs too long is caught here.
            if (t.day() == 1) {
                ASSERT_EQ(previous.day(),
                          DateTime::days_in_month(previous.year(), previous.month()));
                const bool new_year = t.month() == 1;
                ASSERT_EQ(t.month(), new_year ? 1 : previous.month() + 1);
                // The year rises by exactly one at each January, also from -1 to 0 and from 0 to
                // 1, so a calendar without a year 0 would fail.
                ASSERT_EQ(t.year(), previous.year() + (new_year ? 1 : 0));
            } else {
                ASSERT_EQ(t.day(), previous.day() + 1);
                ASSERT_EQ(t.month(), previous.month());
            }
            // The weekday moves on by one and wraps from 6 to 0, before year 1 as well, where a
            // plain remainder of a negative day number would come out negative.
            ASSERT_EQ(t.day_of_week(), (previous.day_of_week() + 1) % 7);
            previous = t;
        }
    }
}

// A year is leap when 4 divides it, except for centuries that 400 does not divide. The same rule
// runs on through zero and below, so 0, -4 and -400 are leap but -100 is not.
TEST(DateTime, LeapYearsAndMonthLengths) {
    struct Case {
        std::int64_t year;
        bool leap;
    };

    for (const Case c : {Case{2024, true},
                         {2023, false},
                         {2000, true},
                         {1900, false},
                         {2100, false},
                         {2400, true},
                         {0, true},
                         {-1, false},
                         {-4, true},
                         {-100, false},
                         {-400, true}}) {
        EXPECT_EQ(DateTime::is_leap_year(c.year), c.leap) << c.year;
        EXPECT_EQ(DateTime::days_in_month(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(DateTime::days_in_month(2023, month), lengths[month - 1]) << month;
    }
    // A month outside 1 to 12 has length 0 here. It is not rolled into a neighbouring year, as
    // from_parts does with its month.
    EXPECT_EQ(DateTime::days_in_month(2023, 0), 0);
    EXPECT_EQ(DateTime::days_in_month(2023, 13), 0);
    // 2024 has 366 days, 2023 has 365.
    EXPECT_EQ((DateTime::from_parts(2025, 1, 1) - DateTime::from_parts(2024, 1, 1)).days(), 366);
    EXPECT_EQ((DateTime::from_parts(2024, 1, 1) - DateTime::from_parts(2023, 1, 1)).days(), 365);
}

// Weekdays run from 0 for Sunday to 6. For 1970-01-01, day 719'162 leaves 3 when divided by 7, and
// counting on from Monday's 1 gives 4, a Thursday.
TEST(DateTime, DayOfWeekStartsOnSunday) {
    EXPECT_EQ(DateTime{}.day_of_week(), 1); // 0001-01-01 was a Monday
    EXPECT_EQ(DateTime::from_parts(1970, 1, 1).day_of_week(), 4);
    EXPECT_EQ(DateTime::from_parts(2000, 2, 29).day_of_week(), 2);
    // One minute before midnight still counts as the same Sunday, so the time of day must not push
    // the weekday on.
    EXPECT_EQ(DateTime::from_parts(2023, 12, 31, 23, 59).day_of_week(), 0);
    EXPECT_EQ(DateTime::from_parts(2024, 1, 1).day_of_week(), 1);
    // This is the day just before tick 0, the first with a negative day number.
    EXPECT_EQ(DateTime::from_parts(0, 12, 31).day_of_week(), 0);
}

TEST(DateTime, AddMonthsAndYearsClampTheDay) {
    struct Case {
        DateTime start;
        std::int64_t years, months;
        Parts expected;
    };

    // The time of day is set down to the millisecond so that the cases also show it passing
    // through month arithmetic untouched.
    const DateTime jan31 = DateTime::from_parts(2023, 1, 31, 10, 20, 30, 400);
    const DateTime leap_day = DateTime::from_parts(2024, 2, 29, 6);
    const std::vector<Case> cases = {
        {jan31, 0, 1, {2023, 2, 28, 10, 20, 30, 400}},
        {DateTime::from_parts(2024, 1, 31), 0, 1, {2024, 2, 29, 0, 0, 0, 0}},
        {DateTime::from_parts(2024, 3, 31), 0, -1, {2024, 2, 29, 0, 0, 0, 0}},
        {jan31, 0, 3, {2023, 4, 30, 10, 20, 30, 400}},
        {jan31, 0, 12, {2024, 1, 31, 10, 20, 30, 400}},
        {jan31, 0, -13, {2021, 12, 31, 10, 20, 30, 400}},
        {jan31, 0, 13, {2024, 2, 29, 10, 20, 30, 400}},
        {leap_day, 1, 0, {2025, 2, 28, 6, 0, 0, 0}},
        {leap_day, 4, 0, {2028, 2, 29, 6, 0, 0, 0}},
        {leap_day, 0, 12, {2025, 2, 28, 6, 0, 0, 0}},
        {leap_day, -2024, 0, {0, 2, 29, 6, 0, 0, 0}},
        {DateTime::from_parts(1, 3, 31), 0, -3, {0, 12, 31, 0, 0, 0, 0}},
        {DateTime::from_parts(1, 1, 15), -3, -1, {-3, 12, 15, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Years are added before months, and each addition clamps by itself. From 0001-01-15,
        // three years back is January of year -2, and one more month back is December of year -3.
        const DateTime t = c.start.add_years(c.years).add_months(c.months);
        expect_parts(t, c.expected);
    }
}

// Components out of range carry into the next larger one, where add_months would clamp: 31
// February 2023 is 3 March here. Zero and negative values count back, so month 0 is the December
// before and day 0 the last day of the previous month.
TEST(DateTime, FromPartsRollsComponentsOver) {
    expect_parts(DateTime::from_parts(2023, 13, 1), {2024, 1, 1, 0, 0, 0, 0});
    expect_parts(DateTime::from_parts(2023, 0, 1), {2022, 12, 1, 0, 0, 0, 0});
    expect_parts(DateTime::from_parts(2023, -11, 1), {2022, 1, 1, 0, 0, 0, 0});
    expect_parts(DateTime::from_parts(2024, 3, 0), {2024, 2, 29, 0, 0, 0, 0});
    expect_parts(DateTime::from_parts(2023, 2, 31), {2023, 3, 3, 0, 0, 0, 0});
    expect_parts(DateTime::from_parts(2023, 12, 31, 24), {2024, 1, 1, 0, 0, 0, 0});
    expect_parts(DateTime::from_parts(2024, 1, 1, 0, -1), {2023, 12, 31, 23, 59, 0, 0});
    // The 1000 ms fill up the 59 seconds to 60, which carry on into the minute.
    expect_parts(DateTime::from_parts(2024, 1, 1, 0, 0, 59, 1000), {2024, 1, 1, 0, 1, 0, 0});
    expect_parts(DateTime::from_parts(2024, 1, 1, 0, 0, 0, -1), {2023, 12, 31, 23, 59, 59, 999});
}

TEST(DateTime, DailyGiftDueTimeFromStoredComponents) {
    struct Case {
        std::int64_t y, m, d, h, mi, ms;
        Parts expected;
    };

    const std::vector<Case> cases = {
        {2024, 3, 5, 10, 15, 250, {2024, 3, 5, 10, 15, 0, 250}},
        {2024, 2, 29, 23, 59, 999, {2024, 2, 29, 23, 59, 0, 999}},
        {2023, 12, 31, 0, 0, 0, {2023, 12, 31, 0, 0, 0, 0}},
        {1, 1, 1, 0, 0, 0, {1, 1, 1, 0, 0, 0, 0}},
        {9999, 12, 31, 23, 59, 999, {9999, 12, 31, 23, 59, 0, 999}},
        // Components out of their ranges roll on, day by day and hour by hour.
        {2023, 2, 31, 0, 0, 0, {2023, 3, 3, 0, 0, 0, 0}},
        {2024, 1, 1, 25, 61, 1500, {2024, 1, 2, 2, 1, 1, 500}},
        {2024, 1, 1, -1, 0, 0, {2023, 12, 31, 23, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // For 25 hours, 61 minutes and 1500 ms on 1 January 2024, the chain goes to 01:00 on the
        // 2nd, then 02:01, then 02:01:01.500.
        const DateTime t = due_time(c.y, c.m, c.d, c.h, c.mi, c.ms);
        expect_parts(t, c.expected);
        // Both ways of building a date from the six components must agree, since the daily gift's
        // tests read the stored due time with from_parts.
        EXPECT_EQ(t, DateTime::from_parts(c.y, c.m, c.d, c.h, c.mi, 0, c.ms));
    }
}

TEST(DateTime, CountdownToNextGiftUsesTruncatedComponents) {
    // Given at 10:15:42.250 on the 4th; the next is due at 10:15:00.250 on the 5th.
    const DateTime given = DateTime::from_parts(2024, 3, 4, 10, 15, 42, 250);
    // Adding a whole day keeps the 42 seconds; they are lost only when the date is rebuilt from
    // its components.
    const DateTime next = given.add_days(1);
    const DateTime due = due_time(next.year(), next.month(), next.day(), next.hour(), next.minute(),
                                  next.millisecond());
    // The span is 24 hours less the 42 seconds dropped, 23:59:18, and no milliseconds are left
    // because both times carry 250.
    const TimeSpan remaining = due - given;
    // The total is a fraction just under 24, and the cast cuts it down to 23.
    EXPECT_EQ(static_cast<std::int64_t>(remaining.total_hours()), 23);
    EXPECT_EQ(remaining.minutes(), 59);
    EXPECT_EQ(remaining.seconds(), 18);
    EXPECT_EQ(remaining.milliseconds(), 0);
    // Once the due time has passed, the components are negative or zero.
    const TimeSpan late = due - due.add_seconds(59.5);
    // The span is -59'500 ms. It splits into -59 seconds and -500 ms, not into -1 minute and a
    // positive rest.
    EXPECT_EQ(late.minutes(), 0);
    EXPECT_EQ(late.seconds(), -59);
    EXPECT_EQ(late.milliseconds(), -500);
}

// Every component carries the sign of the span, so the components always add up to it again:
// -5'400'000 ms is -1 hour and -30 minutes. Rounding down would give -2 hours and +30 minutes.
TEST(TimeSpan, ComponentsTruncateTowardZero) {
    struct Case {
        std::int64_t ms;
        std::int64_t days;
        int hours, minutes, seconds, milliseconds;
    };

    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0, 0},
        {-59'500, 0, 0, 0, -59, -500},
        {-5'400'000, 0, -1, -30, 0, 0},
        {90'061'001, 1, 1, 1, 1, 1},
        {-90'061'001, -1, -1, -1, -1, -1},
        {-999, 0, 0, 0, 0, -999},
        {86'399'999, 0, 23, 59, 59, 999},
    };
    for (const Case& c : cases) {
        const TimeSpan s = TimeSpan::from_milliseconds(c.ms);
        EXPECT_EQ(s.days(), c.days) << c.ms;
        EXPECT_EQ(s.hours(), c.hours) << c.ms;
        EXPECT_EQ(s.minutes(), c.minutes) << c.ms;
        EXPECT_EQ(s.seconds(), c.seconds) << c.ms;
        EXPECT_EQ(s.milliseconds(), c.milliseconds) << c.ms;
    }
    const TimeSpan s = TimeSpan::from_milliseconds(-5'400'000);
    // The totals give the whole span in one unit and keep the fraction, where hours() gives only
    // -1.
    EXPECT_DOUBLE_EQ(s.total_hours(), -1.5);
    EXPECT_DOUBLE_EQ(s.total_minutes(), -90.0);
    EXPECT_DOUBLE_EQ(s.total_seconds(), -5400.0);
    EXPECT_DOUBLE_EQ(TimeSpan::from_days(3).total_days(), 3.0);
}

TEST(TimeSpan, FromSecondsRoundsAndSaturates) {
    // 0.29 has no exact binary form, so the product is rounded to the nearest millisecond.
    EXPECT_EQ(TimeSpan::from_seconds(0.29).total_milliseconds(), 290);
    // This is exactly -62.5 ms, and halves round away from zero.
    EXPECT_EQ(TimeSpan::from_seconds(-0.0625).total_milliseconds(), -63);
    EXPECT_EQ(TimeSpan::from_seconds(1e300).total_milliseconds(), max_ticks);
    EXPECT_EQ(TimeSpan::from_seconds(-1e300).total_milliseconds(), min_ticks);
    // A value that is not a number counts as no time at all, while infinite or huge ones stop at
    // an end.
    EXPECT_EQ(TimeSpan::from_seconds(std::nan("")).total_milliseconds(), 0);
    EXPECT_EQ(TimeSpan::from_days(max_ticks).total_milliseconds(), max_ticks);
    EXPECT_EQ(TimeSpan::from_days(min_ticks).total_milliseconds(), min_ticks);
    const TimeSpan top = TimeSpan::from_milliseconds(max_ticks);
    const TimeSpan bottom = TimeSpan::from_milliseconds(min_ticks);
    EXPECT_EQ((top + TimeSpan::from_milliseconds(1)).total_milliseconds(), max_ticks);
    EXPECT_EQ((bottom - TimeSpan::from_milliseconds(1)).total_milliseconds(), min_ticks);
    // The lowest 64-bit value has no positive counterpart, so negating it gives the highest value
    // instead of overflowing.
    EXPECT_EQ((-bottom).total_milliseconds(), max_ticks);
    EXPECT_EQ((top - bottom).total_milliseconds(), max_ticks);
}

TEST(DateTime, TextRoundTrips) {
    const std::vector<std::string> texts = {
        "2024-02-29T23:59:59.999",    "0001-01-01T00:00:00.000",    "9999-12-31T23:59:59.999",
        "1970-01-01T00:00:00.001",    "+010000-01-01T00:00:00.000", "+000000-02-29T12:00:00.500",
        "-000001-12-31T23:59:59.999", "-004713-11-24T12:00:00.000",
    };
    for (const std::string& text : texts) {
        // Years 1 to 9999 are written with four digits and no sign. Year 0, negative years and
        // those from 10000 on get a sign and six digits, and must come back in that same form.
        const auto t = DateTime::parse(text);
        ASSERT_TRUE(t.has_value()) << text;
        EXPECT_EQ(t->to_string(), text);
    }
    EXPECT_EQ(DateTime::parse("2024-03-05T10:15:42.250"),
              DateTime::from_parts(2024, 3, 5, 10, 15, 42, 250));
    // A sign with only four digits is read too, though never written that way, so this text cannot
    // stand in the round-trip table.
    EXPECT_EQ(DateTime::parse("-0001-12-31T00:00:00.000"), DateTime::from_parts(-1, 12, 31));
    // The ends of the range print and read back.
    for (const std::int64_t ticks : {max_ticks, min_ticks}) {
        const DateTime end = DateTime::from_ticks(ticks);
        EXPECT_EQ(DateTime::parse(end.to_string()), end) << end.to_string();
    }
}

TEST(DateTime, ParseRejectsMalformedText) {
    const std::vector<std::string> texts = {
        "",
        "2023-02-29T00:00:00.000", // not a leap year
        "2024-04-31T00:00:00.000",
        "2024-13-01T00:00:00.000",
        "2024-00-10T00:00:00.000",
        "2024-01-00T00:00:00.000",
        "2024-01-01T24:00:00.000",
        "2024-01-01T23:60:00.000",
        "2024-01-01T23:59:60.000",
        "2024-01-01T00:00:00",
        "2024-01-01T00:00:00.0000",
        "2024-01-01T00:00:00.00",
        "2024-1-01T00:00:00.000",
        "2024-01-01 00:00:00.000",
        " 2024-01-01T00:00:00.000",
        "2024-01-01T00:00:00.000Z",
        "20240-01-01T00:00:00.000",
        "+999999999999-01-01T00:00:00.000", // beyond the millisecond range
        "+0001234567890123-01-01T00:00:00.000",
        "-292278994-01-01T00:00:00.000",
        "2024-01-01T0a:00:00.000",
        "+-2024-01-01T00:00:00.000",
    };
    for (const std::string& text : texts) {
        // Text is refused where from_parts would roll over: 31 April must not be read as 1 May. A
        // year beyond the tick range gives no value either, rather than the nearest end.
        EXPECT_FALSE(DateTime::parse(text).has_value()) << text;
    }
}

TEST(DateTime, ExtremeInputsGiveDefinedResults) {
    const std::int64_t i32_min = INT32_MIN;
    const std::int64_t i32_max = INT32_MAX;
    const DateTime now = DateTime::from_parts(2024, 6, 1, 12);
    // Any stored 32-bit component gives a date; big ones lie far from now in their direction.
    for (const std::int64_t v : {i32_min, i32_max}) {
        // As a year, either value lies far outside the tick range, so the first addition already
        // stops at an end and the later ones must hold it there.
        const DateTime chained = due_time(v, v, v, v, v, v);
        EXPECT_EQ(chained > now, v > 0) << chained.to_string();
        EXPECT_EQ(DateTime::from_parts(v, v, v, v, v, v, v) > now, v > 0);
        // One extreme component by itself stays in range: this many hours is about 245'000 years,
        // and as months about 179 million years.
        EXPECT_EQ(due_time(2024, 6, 1, v, 0, 0) > now, v > 0);
        EXPECT_EQ(due_time(2024, v, 1, 0, 0, 0) > now, v > 0);
        EXPECT_FALSE(chained.to_string().empty());
    }
    // 2'147'483'646 months are 178'956'970 years and 6 months, which gives July of year
    // 178'958'994.
    expect_parts(
        due_time(2024, i32_max, 1, 0, 0, 0),
        {2024 + (i32_max - 1) / 12, static_cast<int>((i32_max - 1) % 12) + 1, 1, 0, 0, 0, 0});
    // 64-bit extremes saturate at the ends of the range.
    const std::int64_t i64_max = max_ticks;
    const std::int64_t i64_min = min_ticks;
    EXPECT_EQ(DateTime::from_parts(i64_max, 1, 1).ticks(), max_ticks);
    EXPECT_EQ(DateTime::from_parts(i64_min, 1, 1).ticks(), min_ticks);
    // Every component pushes the same way, so no partial sum may overflow and come back from the
    // other side.
    EXPECT_EQ(
        DateTime::from_parts(2024, i64_max, i64_max, i64_max, i64_max, i64_max, i64_max).ticks(),
        max_ticks);
    EXPECT_EQ(
        DateTime::from_parts(2024, i64_min, i64_min, i64_min, i64_min, i64_min, i64_min).ticks(),
        min_ticks);
    EXPECT_EQ(now.add_years(i64_max).ticks(), max_ticks);
    EXPECT_EQ(now.add_years(i64_min).ticks(), min_ticks);
    EXPECT_EQ(now.add_months(i64_max).ticks(), max_ticks);
    EXPECT_EQ(now.add_months(i64_min).ticks(), min_ticks);
    EXPECT_EQ(now.add_days(1e300).ticks(), max_ticks);
    EXPECT_EQ(now.add_hours(-1e300).ticks(), min_ticks);
    EXPECT_EQ(now.add_minutes(std::numeric_limits<double>::infinity()).ticks(), max_ticks);
    // Adding something that is not a number leaves the date as it was.
    EXPECT_EQ(now.add_seconds(std::nan("")), now);
    EXPECT_EQ(now.add_milliseconds(9.3e18).ticks(), max_ticks);
    // A step wider than half the range still lands exactly when the result fits.
    EXPECT_EQ(DateTime::from_ticks(min_ticks + 1000).add_milliseconds(1.5e19).ticks(),
              5'776'627'963'145'225'192);
    // The step does not fit in 64 bits although the sum does. Cutting the step to the integer
    // range before adding would land next to tick 0 instead.
    EXPECT_EQ(DateTime::from_ticks(max_ticks).add_milliseconds(-1.5e19).ticks(),
              -5'776'627'963'145'224'193);
    const DateTime top = DateTime::from_ticks(max_ticks);
    const DateTime bottom = DateTime::from_ticks(min_ticks);
    EXPECT_EQ(top + TimeSpan::from_days(1), top);
    EXPECT_EQ(bottom - TimeSpan::from_days(1), bottom);
    // The true difference is about twice what 64 bits can hold, so it stops at the lowest value.
    EXPECT_EQ((bottom - top).total_milliseconds(), min_ticks);
    EXPECT_EQ(top.add_months(1), top); // held, not wrapped
    EXPECT_EQ(bottom.add_days(-1), bottom);
    // A date held at an end is not stuck there: a step back inward moves it.
    EXPECT_LT(top.add_months(-1), top);
    EXPECT_GT(bottom.add_years(1), bottom);
}

TEST(DateTime, FractionalAmountsRoundToTheMillisecond) {
    const DateTime t = DateTime::from_parts(2024, 1, 1);
    EXPECT_EQ((t.add_days(0.5) - t).total_milliseconds(), 43'200'000);
    EXPECT_EQ((t.add_seconds(0.0004) - t).total_milliseconds(), 0);
    // Half a millisecond rounds away from zero in both directions, so steps forward and back have
    // the same size.
    EXPECT_EQ((t.add_milliseconds(0.5) - t).total_milliseconds(), 1);
    EXPECT_EQ((t.add_milliseconds(-0.5) - t).total_milliseconds(), -1);
    EXPECT_EQ((t.add_milliseconds(0.49) - t).total_milliseconds(), 0);
    EXPECT_EQ((t.add_hours(-1.5) - t).total_milliseconds(), -5'400'000);
}

} // namespace
} // namespace platform
