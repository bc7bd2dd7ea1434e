// Analytics events as console lines.
#include "platform/backends/web/console_analytics.h"

#include "platform/backends/sandbox/file_analytics.h"

namespace platform {

void ConsoleAnalytics::send(const AnalyticsEvent& event) {
    if (sink_) {
        sink_("analytics: " + to_json_line(event));
    }
}

} // namespace platform
