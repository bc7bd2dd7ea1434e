// The system clock reads the operating system's local time (POSIX localtime_r, which the
// browser build also provides); the virtual clock only moves when told. Neither caches anything.
#include "platform/time/clock.h"

#include <chrono>
#include <ctime>

namespace platform {

DateTime SystemClock::now() const {
    using namespace std::chrono;
    const system_clock::time_point moment = system_clock::now();
    const auto whole_seconds = floor<seconds>(moment);
    const auto ms = duration_cast<milliseconds>(moment - whole_seconds).count(); // 0..999
    const std::time_t t = system_clock::to_time_t(whole_seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        // No local time zone to be had: fall back to UTC, counted from the Unix epoch.
        const auto since_epoch = duration_cast<milliseconds>(moment.time_since_epoch()).count();
        return DateTime::from_parts(1970, 1, 1) + TimeSpan::from_milliseconds(since_epoch);
    }
    // A leap second (tm_sec 60) reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return DateTime::from_parts(static_cast<std::int64_t>(local.tm_year) + 1900,
                                static_cast<std::int64_t>(local.tm_mon) + 1, local.tm_mday,
                                local.tm_hour, local.tm_min, second, ms);
}

VirtualClock::VirtualClock(DateTime start)
    : now_(start) {}

} // namespace platform
