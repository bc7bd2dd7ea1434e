// Local date and time with calendar arithmetic, and signed time spans, to the millisecond.
// A DateTime is a count of milliseconds from 1 January of year 1, 00:00:00.000, in the proleptic
// Gregorian calendar; any 64-bit count is valid (years before 1 and after 9999 included), so no
// arithmetic on stored values can fail. Plain values: no time zone, no clock.
// Arithmetic saturates at the ends of the 64-bit millisecond range instead of overflowing.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

namespace detail {

inline constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();

constexpr std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > int64_max - b) {
        return int64_max;
    }
    if (b < 0 && a < int64_min - b) {
        return int64_min;
    }
    return a + b;
}

constexpr std::int64_t saturating_sub(std::int64_t a, std::int64_t b) {
    if (b < 0 && a > int64_max + b) {
        return int64_max;
    }
    if (b > 0 && a < int64_min + b) {
        return int64_min;
    }
    return a - b;
}

// a * factor for a positive factor, held at the ends of the range.
constexpr std::int64_t saturating_mul(std::int64_t a, std::int64_t factor) {
    if (a > int64_max / factor) {
        return int64_max;
    }
    if (a < int64_min / factor) {
        return int64_min;
    }
    return a * factor;
}

// The nearest whole number (halves away from zero), held at the ends of the range; NaN gives 0.
constexpr std::int64_t round_to_int64(double x) {
    if (x != x) {
        return 0;
    }
    if (x >= 9223372036854775808.0) {
        return int64_max;
    }
    if (x <= -9223372036854775808.0) {
        return int64_min;
    }
    std::int64_t whole = static_cast<std::int64_t>(x); // toward zero; in range here
    const double fraction = x - static_cast<double>(whole);
    if (fraction >= 0.5) {
        ++whole;
    } else if (fraction <= -0.5) {
        --whole;
    }
    return whole;
}

} // namespace detail

class TimeSpan {
public:
    constexpr TimeSpan() = default;

    static constexpr TimeSpan from_milliseconds(std::int64_t ms) { return TimeSpan(ms); }

    // Rounded to the nearest millisecond.
    static constexpr TimeSpan from_seconds(double s) {
        return TimeSpan(detail::round_to_int64(s * 1000.0));
    }

    static constexpr TimeSpan from_days(std::int64_t d) {
        return TimeSpan(detail::saturating_mul(d, 86'400'000));
    }

    constexpr std::int64_t total_milliseconds() const { return ms_; }

    double total_seconds() const;
    double total_minutes() const;
    double total_hours() const;
    double total_days() const;

    // Components as truncated toward zero: hours() of -1 h 30 min is -1, minutes() is -30.
    std::int64_t days() const;
    int hours() const;        // -23..23
    int minutes() const;      // -59..59
    int seconds() const;      // -59..59
    int milliseconds() const; // -999..999

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
        return TimeSpan(detail::saturating_add(a.ms_, b.ms_));
    }

    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) {
        return TimeSpan(detail::saturating_sub(a.ms_, b.ms_));
    }

    friend constexpr TimeSpan operator-(TimeSpan a) {
        return TimeSpan(detail::saturating_sub(0, a.ms_));
    }

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    constexpr explicit TimeSpan(std::int64_t ms)
        : ms_(ms) {}

    std::int64_t ms_ = 0;
};

class DateTime {
public:
    constexpr DateTime() = default; // 0001-01-01 00:00:00.000
    // Out-of-range components roll over (month 13 is January of the next year, day 0 is the last
    // day of the month before), so any seven integers give a date. A result beyond the 64-bit
    // millisecond range is held at its end.
    static DateTime from_parts(std::int64_t year, std::int64_t month, std::int64_t day,
                               std::int64_t hour = 0, std::int64_t minute = 0,
                               std::int64_t second = 0, std::int64_t millisecond = 0);

    static constexpr DateTime from_ticks(std::int64_t ms) { return DateTime(ms); }

    // "YYYY-MM-DDTHH:MM:SS.mmm"; nullopt when malformed or a component is out of its range.
    static std::optional<DateTime> parse(std::string_view text);

    constexpr std::int64_t ticks() const { return ms_; }

    std::int64_t year() const;
    int month() const;       // 1..12
    int day() const;         // 1..31
    int hour() const;        // 0..23
    int minute() const;      // 0..59
    int second() const;      // 0..59
    int millisecond() const; // 0..999
    int day_of_week() const; // 0 = Sunday

    // Calendar arithmetic. Adding months or years keeps the day of the month, clamped to the
    // length of the resulting month (31 January + 1 month = 28 or 29 February). Fractional
    // amounts are rounded to the nearest millisecond; NaN adds nothing; every result is held
    // within the 64-bit millisecond range.
    DateTime add_years(std::int64_t years) const;
    DateTime add_months(std::int64_t months) const;
    DateTime add_days(double days) const;
    DateTime add_hours(double hours) const;
    DateTime add_minutes(double minutes) const;
    DateTime add_seconds(double seconds) const;
    DateTime add_milliseconds(double milliseconds) const;

    // "YYYY-MM-DDTHH:MM:SS.mmm"; a year outside 1..9999 is written with a sign and at least six
    // digits ("+010000", "+000000", "-000001"), a form that parse also reads.
    std::string to_string() const;

    friend DateTime operator+(DateTime t, TimeSpan s);
    friend DateTime operator-(DateTime t, TimeSpan s);
    friend TimeSpan operator-(DateTime a, DateTime b);
    friend constexpr auto operator<=>(DateTime, DateTime) = default;

    static bool is_leap_year(std::int64_t year);            // year 0 (1 BC) is a leap year
    static int days_in_month(std::int64_t year, int month); // 0 when month is outside 1..12

private:
    constexpr explicit DateTime(std::int64_t ms)
        : ms_(ms) {}

    std::int64_t ms_ = 0;
};

} // namespace platform
