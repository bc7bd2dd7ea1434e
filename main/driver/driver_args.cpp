// Strict parsing of the driver's command arguments.
#include "main/driver/driver.h"

#include <charconv>
#include <cmath>

namespace yatzy::args {

// Each helper either returns normally or throws CommandError, which Driver::handle turns into an
// error answer. A handler that calls expect_count first can then index the arguments below min
// without a further check. All bounds are inclusive.
void expect_count(const Driver::Args& a, std::size_t min, std::size_t max, std::string_view usage) {
    if (a.size() < min || a.size() > max) {
        throw CommandError{"usage: " + std::string(usage)};
    }
}

long long integer(const std::string& text, long long lo, long long hi, std::string_view what) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A tail stops from_chars early: "12x" leaves ptr at the x and fails. Overflow sets ec, so it
    // gets this message too.
    if (ec != std::errc() || ptr != end) {
        throw CommandError{std::string(what) + " must be a whole number, not \"" + text + "\""};
    }
    if (value < lo || value > hi) {
        throw CommandError{std::string(what) + " must be between " + std::to_string(lo) + " and " +
                           std::to_string(hi)};
    }
    return value;
}

double number(const std::string& text, double lo, double hi, std::string_view what) {
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (...) {
        used = 0;
    }
    // The isfinite test matters because stod accepts "nan", and NaN would pass both range
    // comparisons below.
    if (used == 0 || used != text.size() || !std::isfinite(value)) {
        throw CommandError{std::string(what) + " must be a number, not \"" + text + "\""};
    }
    if (value < lo || value > hi) {
        throw CommandError{std::string(what) + " must be between " + std::to_string(lo) + " and " +
                           std::to_string(hi)};
    }
    return value;
}

} // namespace yatzy::args
