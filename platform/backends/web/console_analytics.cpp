// Analytics events as console lines.
#include "platform/backends/web/console_analytics.h"

#include "platform/backends/sandbox/file_analytics.h"

namespace platform {

void ConsoleAnalytics::send(const AnalyticsEvent& event) {
    if (sink_) {
        // Invalid UTF-8 in a name is replaced rather than thrown about.
        sink_("analytics: " +
              to_json(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
}

} // namespace platform
