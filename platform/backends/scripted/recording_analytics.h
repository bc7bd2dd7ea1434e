// The analytics service of tests and the headless driver: keeps every event sent, in order.
// Owned by the backend for its whole life; take() hands the events over and forgets them.
// It sends nothing anywhere and never checks the events' contents.
#pragma once

#include "platform/services/analytics.h"

#include <vector>

namespace platform {

class RecordingAnalytics final : public AnalyticsService {
public:
    void initialize() override { ++initialize_calls_; }

    void send(const AnalyticsEvent& event) override { events_.push_back(event); }

    // The events sent since the last take(), oldest first; the record is then empty.
    std::vector<AnalyticsEvent> take();

    const std::vector<AnalyticsEvent>& events() const { return events_; }

    int initialize_calls() const { return initialize_calls_; }

private:
    std::vector<AnalyticsEvent> events_;
    int initialize_calls_ = 0;
};

} // namespace platform
