// The analytics service of the desktop and browser builds: appends each event as one JSON object
// on its own line to <data folder>/analytics.jsonl, and keeps the events for take() so a tool can
// list them. Owned by the backend for the whole run. Sends nothing over the network; a file that
// cannot be written is reported once in the debug log and the game goes on.
#pragma once

#include "platform/backends/sandbox/sandbox_service.h"
#include "platform/services/analytics.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// One event as one line of JSON, without its line break (the object platform/services/
// analytics_json.h describes); invalid UTF-8 in a name is replaced rather than thrown about.
std::string to_json_line(const AnalyticsEvent& event);

class FileAnalytics final : public AnalyticsService, public SandboxService {
public:
    // Only the newest this many events are kept for take(); the file keeps them all.
    static constexpr std::size_t max_kept = 4096;

    // An empty `data_dir` writes no file.
    explicit FileAnalytics(const std::string& data_dir);

    void initialize() override { ++initialize_calls_; }

    void send(const AnalyticsEvent& event) override;

    // The events sent since the last take(), oldest first; the record is then empty.
    std::vector<AnalyticsEvent> take();

    const std::vector<AnalyticsEvent>& events() const { return events_; }

    int initialize_calls() const { return initialize_calls_; }

    // <data folder>/analytics.jsonl, or empty.
    const std::filesystem::path& file() const { return file_; }

private:
    void append(const std::string& line);

    std::filesystem::path file_;
    std::vector<AnalyticsEvent> events_;
    int initialize_calls_ = 0;
    bool failing_ = false; // the last write failed and was logged
};

} // namespace platform
