// The recording analytics service: hands over what was sent.
#include "platform/backends/scripted/recording_analytics.h"

#include <utility>

namespace platform {

std::vector<AnalyticsEvent> RecordingAnalytics::take() {
    std::vector<AnalyticsEvent> taken;
    taken.swap(events_);
    return taken;
}

} // namespace platform
