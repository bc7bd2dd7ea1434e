// Calendar arithmetic of DateTime and the components of TimeSpan. Days and civil dates convert
// with the era-based days-from-civil / civil-from-days method (400-year eras, floor division),
// which is exact for every year the millisecond range can hold, negative years included.
// Every step saturates at the ends of the 64-bit range; nothing here can overflow.
#include "platform/time/date_time.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using detail::int64_max;
using detail::int64_min;
using detail::saturating_add;
using detail::saturating_mul;

constexpr std::int64_t ms_per_second = 1'000;
constexpr std::int64_t ms_per_minute = 60'000;
constexpr std::int64_t ms_per_hour = 3'600'000;
constexpr std::int64_t ms_per_day = 86'400'000;

// Days from 1970-01-01 (the reference day of the conversion formulas) to 0001-01-01.
constexpr std::int64_t days_0001_to_1970 = 719'162;

// Years are held to this bound before any day count is formed. It is far beyond what the
// millisecond range can hold (about 292 million years), so only results that saturate anyway
// are affected, and era arithmetic on it stays well inside 64 bits.
constexpr std::int64_t year_limit = 1'000'000'000'000'000;

// Floor division and its remainder for a positive divisor (never overflows).
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b < 0) {
        --q;
    }
    return q;
}

constexpr std::int64_t floor_mod(std::int64_t a, std::int64_t b) {
    std::int64_t r = a % b;
    if (r < 0) {
        r += b;
    }
    return r;
}

struct Civil {
    std::int64_t year;
    int month; // 1..12
    int day;   // 1..31
};

// Days from 0001-01-01 to the first day of month (1..12) of year (|year| <= year_limit).
std::int64_t days_to_month_start(std::int64_t year, int month) {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = floor_div(y, 400);
    const std::int64_t yoe = y - era * 400;                                       // 0..399
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5; // 0..365
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;               // 0..146096
    return era * 146'097 + doe - 719'468 + days_0001_to_1970;
}

// The civil date of a day counted from 0001-01-01 (any day the millisecond range can hold).
Civil civil_from_days(std::int64_t days) {
    const std::int64_t z = days - days_0001_to_1970 + 719'468;
    const std::int64_t era = floor_div(z, 146'097);
    const std::int64_t doe = z - era * 146'097;                                       // 0..146096
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365; // 0..399
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                 // 0..365
    const std::int64_t mp = (5 * doy + 2) / 153;                                      // 0..11
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::int64_t clamp_year(std::int64_t year) {
    return std::clamp(year, -year_limit, year_limit);
}

// Milliseconds of a day count plus a time of day (0..ms_per_day - 1). The earliest day the
// range holds starts before its lower end, so negative days are formed from the next day back.
std::int64_t to_ticks(std::int64_t days, std::int64_t time_of_day) {
    if (days >= 0) {
        return saturating_add(saturating_mul(days, ms_per_day), time_of_day);
    }
    return saturating_add(saturating_mul(days + 1, ms_per_day), time_of_day - ms_per_day);
}

// Milliseconds of a valid civil date (day within its month) plus a time of day.
std::int64_t compose(std::int64_t year, int month, int day, std::int64_t time_of_day) {
    return to_ticks(days_to_month_start(clamp_year(year), month) + (day - 1), time_of_day);
}

// The date moved by `months` whole months, the day held to the new month's length.
std::int64_t shift_months(std::int64_t ms, std::int64_t years, std::int64_t months) {
    const Civil c = civil_from_days(floor_div(ms, ms_per_day));
    const std::int64_t time_of_day = floor_mod(ms, ms_per_day);
    std::int64_t month_index = c.month - 1 + floor_mod(months, 12);
    std::int64_t carry = floor_div(months, 12);
    if (month_index >= 12) {
        month_index -= 12;
        ++carry; // floor_div(months, 12) is at most int64_max / 12, so this cannot overflow
    }
    const std::int64_t year = clamp_year(saturating_add(saturating_add(c.year, years), carry));
    const int month = static_cast<int>(month_index) + 1;
    const int day = std::min(c.day, DateTime::days_in_month(year, month));
    return compose(year, month, day, time_of_day);
}

// ms moved by `delta` milliseconds rounded to whole ones, held within the range. A delta as
// large as the range itself is added in two exact halves, so it still lands where it should.
std::int64_t add_rounded(std::int64_t ms, double delta) {
    if (std::isnan(delta)) {
        return ms;
    }
    constexpr double two_pow_63 = 9223372036854775808.0;
    const double whole = std::round(delta);
    if (whole >= 2 * two_pow_63) {
        return int64_max;
    }
    if (whole <= -2 * two_pow_63) {
        return int64_min;
    }
    if (whole >= two_pow_63 || whole <= -two_pow_63) {
        // |whole| >= 2^63 is a multiple of 2048, so each half is exact and fits.
        const auto half = static_cast<std::int64_t>(whole / 2);
        return saturating_add(saturating_add(ms, half), half);
    }
    return saturating_add(ms, static_cast<std::int64_t>(whole));
}

// Reads exactly `count` decimal digits at `pos`; advances pos.
std::optional<std::int64_t> read_digits(std::string_view text, std::size_t& pos,
                                        std::size_t count) {
    if (text.size() - pos < count) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char ch = text[pos + i];
        if (ch < '0' || ch > '9') {
            return std::nullopt;
        }
        value = value * 10 + (ch - '0');
    }
    pos += count;
    return value;
}

bool read_char(std::string_view text, std::size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected) {
        return false;
    }
    ++pos;
    return true;
}

// The year field: four digits, or a sign followed by 4 to 12 digits.
std::optional<std::int64_t> read_year(std::string_view text, std::size_t& pos) {
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const bool negative = text[pos] == '-';
        ++pos;
        std::size_t digits = 0;
        while (pos + digits < text.size() && text[pos + digits] >= '0' &&
               text[pos + digits] <= '9') {
            ++digits;
        }
        if (digits < 4 || digits > 12) {
            return std::nullopt;
        }
        const auto value = read_digits(text, pos, digits);
        if (!value) {
            return std::nullopt;
        }
        return negative ? -*value : *value;
    }
    return read_digits(text, pos, 4);
}

void append_padded(std::string& out, std::int64_t value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) {
        out.append(width - digits.size(), '0');
    }
    out += digits;
}

} // namespace

// ---- TimeSpan ----

double TimeSpan::total_seconds() const {
    return static_cast<double>(ms_) / 1'000.0;
}

double TimeSpan::total_minutes() const {
    return static_cast<double>(ms_) / 60'000.0;
}

double TimeSpan::total_hours() const {
    return static_cast<double>(ms_) / 3'600'000.0;
}

double TimeSpan::total_days() const {
    return static_cast<double>(ms_) / 86'400'000.0;
}

std::int64_t TimeSpan::days() const {
    return ms_ / ms_per_day;
}

int TimeSpan::hours() const {
    return static_cast<int>(ms_ / ms_per_hour % 24);
}

int TimeSpan::minutes() const {
    return static_cast<int>(ms_ / ms_per_minute % 60);
}

int TimeSpan::seconds() const {
    return static_cast<int>(ms_ / ms_per_second % 60);
}

int TimeSpan::milliseconds() const {
    return static_cast<int>(ms_ % ms_per_second);
}

// ---- DateTime: construction and parsing ----

DateTime DateTime::from_parts(std::int64_t year, std::int64_t month, std::int64_t day,
                              std::int64_t hour, std::int64_t minute, std::int64_t second,
                              std::int64_t millisecond) {
    // Month 1..12 of year + carry; computed without forming month - 1.
    std::int64_t carry = floor_div(month, 12);
    std::int64_t month_index = floor_mod(month, 12) - 1; // -1..10
    if (month_index < 0) {
        month_index = 11;
        --carry; // carry >= int64_min / 12, so this cannot overflow
    }
    const std::int64_t y = clamp_year(saturating_add(year, carry));
    std::int64_t time = saturating_mul(hour, ms_per_hour);
    time = saturating_add(time, saturating_mul(minute, ms_per_minute));
    time = saturating_add(time, saturating_mul(second, ms_per_second));
    time = saturating_add(time, millisecond);
    std::int64_t days = days_to_month_start(y, static_cast<int>(month_index) + 1);
    days = saturating_add(saturating_add(days, day), -1);
    days = saturating_add(days, floor_div(time, ms_per_day));
    return DateTime(to_ticks(days, floor_mod(time, ms_per_day)));
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    std::size_t pos = 0;
    const auto year = read_year(text, pos);
    if (!year || !read_char(text, pos, '-')) {
        return std::nullopt;
    }
    const auto month = read_digits(text, pos, 2);
    if (!month || !read_char(text, pos, '-')) {
        return std::nullopt;
    }
    const auto day = read_digits(text, pos, 2);
    if (!day || !read_char(text, pos, 'T')) {
        return std::nullopt;
    }
    const auto hour = read_digits(text, pos, 2);
    if (!hour || !read_char(text, pos, ':')) {
        return std::nullopt;
    }
    const auto minute = read_digits(text, pos, 2);
    if (!minute || !read_char(text, pos, ':')) {
        return std::nullopt;
    }
    const auto second = read_digits(text, pos, 2);
    if (!second || !read_char(text, pos, '.')) {
        return std::nullopt;
    }
    const auto millisecond = read_digits(text, pos, 3);
    if (!millisecond || pos != text.size()) {
        return std::nullopt;
    }
    if (*month < 1 || *month > 12 || *day < 1 ||
        *day > days_in_month(*year, static_cast<int>(*month)) || *hour > 23 || *minute > 59 ||
        *second > 59) {
        return std::nullopt;
    }
    const DateTime t = from_parts(*year, *month, *day, *hour, *minute, *second, *millisecond);
    // A moment outside the millisecond range saturates; it then reads back differently.
    if (t.year() != *year || t.month() != *month || t.day() != *day || t.hour() != *hour ||
        t.minute() != *minute || t.second() != *second || t.millisecond() != *millisecond) {
        return std::nullopt;
    }
    return t;
}

// ---- DateTime: components ----

std::int64_t DateTime::year() const {
    return civil_from_days(floor_div(ms_, ms_per_day)).year;
}

int DateTime::month() const {
    return civil_from_days(floor_div(ms_, ms_per_day)).month;
}

int DateTime::day() const {
    return civil_from_days(floor_div(ms_, ms_per_day)).day;
}

int DateTime::hour() const {
    return static_cast<int>(floor_mod(ms_, ms_per_day) / ms_per_hour);
}

int DateTime::minute() const {
    return static_cast<int>(floor_mod(ms_, ms_per_hour) / ms_per_minute);
}

int DateTime::second() const {
    return static_cast<int>(floor_mod(ms_, ms_per_minute) / ms_per_second);
}

int DateTime::millisecond() const {
    return static_cast<int>(floor_mod(ms_, ms_per_second));
}

int DateTime::day_of_week() const {
    // 0001-01-01 was a Monday (1).
    return static_cast<int>(floor_mod(floor_div(ms_, ms_per_day) + 1, 7));
}

bool DateTime::is_leap_year(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::days_in_month(std::int64_t year, int month) {
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    if (month == 2 && is_leap_year(year)) {
        return 29;
    }
    return lengths[month - 1];
}

// ---- DateTime: arithmetic ----

DateTime DateTime::add_years(std::int64_t years) const {
    return DateTime(shift_months(ms_, years, 0));
}

DateTime DateTime::add_months(std::int64_t months) const {
    return DateTime(shift_months(ms_, 0, months));
}

DateTime DateTime::add_days(double days) const {
    return DateTime(add_rounded(ms_, days * static_cast<double>(ms_per_day)));
}

DateTime DateTime::add_hours(double hours) const {
    return DateTime(add_rounded(ms_, hours * static_cast<double>(ms_per_hour)));
}

DateTime DateTime::add_minutes(double minutes) const {
    return DateTime(add_rounded(ms_, minutes * static_cast<double>(ms_per_minute)));
}

DateTime DateTime::add_seconds(double seconds) const {
    return DateTime(add_rounded(ms_, seconds * static_cast<double>(ms_per_second)));
}

DateTime DateTime::add_milliseconds(double milliseconds) const {
    return DateTime(add_rounded(ms_, milliseconds));
}

DateTime operator+(DateTime t, TimeSpan s) {
    return DateTime(saturating_add(t.ms_, s.total_milliseconds()));
}

DateTime operator-(DateTime t, TimeSpan s) {
    return DateTime(detail::saturating_sub(t.ms_, s.total_milliseconds()));
}

TimeSpan operator-(DateTime a, DateTime b) {
    return TimeSpan::from_milliseconds(detail::saturating_sub(a.ms_, b.ms_));
}

// ---- DateTime: text ----

std::string DateTime::to_string() const {
    const Civil c = civil_from_days(floor_div(ms_, ms_per_day));
    std::string out;
    out.reserve(32);
    if (c.year >= 1 && c.year <= 9999) {
        append_padded(out, c.year, 4);
    } else {
        // |year| is at most about 292 million here, so negating it is safe.
        out += c.year < 0 ? '-' : '+';
        append_padded(out, c.year < 0 ? -c.year : c.year, 6);
    }
    out += '-';
    append_padded(out, c.month, 2);
    out += '-';
    append_padded(out, c.day, 2);
    out += 'T';
    append_padded(out, hour(), 2);
    out += ':';
    append_padded(out, minute(), 2);
    out += ':';
    append_padded(out, second(), 2);
    out += '.';
    append_padded(out, millisecond(), 3);
    return out;
}

} // namespace platform
