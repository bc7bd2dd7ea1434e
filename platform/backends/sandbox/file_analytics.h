// The analytics service of the desktop and browser builds: appends each event as one JSON object
// on its own line to <data folder>/analytics.jsonl, and keeps the newest events for take() so a
// tool can list them. The file is kept to about max_file_bytes: when a line would take it past
// that, it becomes analytics.jsonl.1 (replacing the older one) and a new file is started, so the
// two hold the newest events and never more than twice the cap. Owned by the backend for the
// whole run. Sends nothing over the network; a file that cannot be written is reported once in
// the debug log and the game goes on.
#pragma once

#include "platform/backends/sandbox/sandbox_service.h"
#include "platform/services/analytics.h"
#include "platform/services/analytics_record.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// One event as one line of JSON, without its line break (the object platform/services/
// analytics_json.h describes); invalid UTF-8 in a name is replaced rather than thrown about.
std::string to_json_line(const AnalyticsEvent& event);

class FileAnalytics final : public AnalyticsService, public SandboxService {
public:
    // Only the newest this many events are kept for take().
    static constexpr std::size_t max_kept = 4096;
    // Some 280 matches' events (about 3.7 KB a match).
    static constexpr std::uintmax_t default_file_bytes = 1024 * 1024;

    // An empty `data_dir` writes no file.
    explicit FileAnalytics(const std::string& data_dir,
                           std::uintmax_t max_file_bytes = default_file_bytes);

    void initialize() override { ++initialize_calls_; }

    void send(const AnalyticsEvent& event) override;

    // The events kept since the last take(), oldest first; the record is then empty.
    std::vector<AnalyticsEvent> take() { return record_.take(); }

    int initialize_calls() const { return initialize_calls_; }

    // <data folder>/analytics.jsonl, or empty.
    const std::filesystem::path& file() const { return file_; }

    // Where the file goes when it is full: analytics.jsonl.1, or empty.
    std::filesystem::path older_file() const;

private:
    void append(const std::string& line);
    // Moves a full file aside; returns an empty text or why not (then the file grows on).
    std::string rotate();

    std::filesystem::path file_;
    std::uintmax_t max_file_bytes_;
    AnalyticsRecord record_{max_kept};
    int initialize_calls_ = 0;
    bool failing_ = false;        // the last write failed and was logged
    bool rotate_refused_ = false; // a rotation was refused and logged
};

} // namespace platform
