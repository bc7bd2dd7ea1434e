// The analytics service of tests, the headless driver and the simulator: keeps the newest events
// sent, in order (at most `kept`; older ones are dropped and counted, so that a long run nobody
// asks keeps a bounded amount). Owned by the backend for its whole life; take() hands the events
// over and forgets them. It sends nothing anywhere and never checks the events' contents.
#pragma once

#include "platform/services/analytics.h"
#include "platform/services/analytics_record.h"

#include <cstddef>
#include <vector>

namespace platform {

class RecordingAnalytics final : public AnalyticsService {
public:
    // Some 67 matches' events (61 a match on average): far more than a tool lets pass between
    // two asks, some 1.2 MB at most.
    static constexpr std::size_t kept = 4096;

    void initialize() override { ++initialize_calls_; }

    void send(const AnalyticsEvent& event) override { record_.add(event); }

    // The events kept since the last take(), oldest first; the record is then empty.
    std::vector<AnalyticsEvent> take() { return record_.take(); }

    // How many events sent since the last take() were dropped, the oldest first.
    std::size_t dropped() const { return record_.dropped(); }

    std::size_t size() const { return record_.size(); }

    int initialize_calls() const { return initialize_calls_; }

private:
    AnalyticsRecord record_{kept};
    int initialize_calls_ = 0;
};

} // namespace platform
