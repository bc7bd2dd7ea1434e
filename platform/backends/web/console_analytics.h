// The analytics service of the browser game: each event goes to the browser's console as one
// line, "analytics: " and the event as a JSON object (the same objects as the desktop's
// analytics.jsonl). Sends nothing over the network. Owned by the web backend for the run.
#pragma once

#include "platform/services/analytics.h"

#include <functional>
#include <string>

namespace platform {

class ConsoleAnalytics final : public AnalyticsService {
public:
    using Sink = std::function<void(const std::string& line)>;

    explicit ConsoleAnalytics(Sink sink)
        : sink_(std::move(sink)) {}

    void initialize() override { ++initialize_calls_; }

    void send(const AnalyticsEvent& event) override;

    int initialize_calls() const { return initialize_calls_; }

private:
    Sink sink_;
    int initialize_calls_ = 0;
};

} // namespace platform
