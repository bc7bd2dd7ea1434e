// The local clock: what the app reads as "now". The desktop and browser read the system's local
// time; the headless backend keeps a virtual clock that the frame loop and tests move.
#pragma once

#include "platform/time/date_time.h"

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

// The operating system's local date and time.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

// A clock that only moves when told: set to a moment, advanced by spans (virtual time).
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(DateTime start);

    DateTime now() const override { return now_; }

    void set(DateTime t) { now_ = t; }

    void advance(TimeSpan span) { now_ = now_ + span; }

private:
    DateTime now_;
};

} // namespace platform
