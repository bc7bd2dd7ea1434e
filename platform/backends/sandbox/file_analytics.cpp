// Analytics events as JSON lines, and their record for tools.
#include "platform/backends/sandbox/file_analytics.h"

#include "platform/backends/sandbox/analytics_json.h"
#include "platform/store/regular_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

// Writes analytics events as JSON lines to a size-limited file while keeping them in memory. send
// records the event first, then passes its line to append, which opens the file afresh for each
// line, has rotate move a full file aside, and writes. Failures never reach the caller: they end
// up in the log, with failing_ and rotate_refused_ holding back repeats.
nlohmann::json to_json(const AnalyticsEvent& e) {
    using Kind = AnalyticsEvent::Kind;
    nlohmann::json out;
    switch (e.kind) {
    case Kind::Design:
        out["kind"] = "design";
        out["name"] = e.name;
        if (e.value) {
            out["value"] = *e.value;
        }
        break;
    case Kind::Progression:
        out["kind"] = "progression";
        out["status"] = to_string(e.status);
        out["names"] = e.names;
        if (e.score) {
            out["score"] = *e.score;
        }
        break;
    case Kind::Resource:
        out["kind"] = "resource";
        out["flow"] = to_string(e.flow);
        out["currency"] = e.currency;
        out["amount"] = e.amount;
        out["item_type"] = e.item_type;
        out["item_id"] = e.item_id;
        break;
    case Kind::Ad:
        out["kind"] = "ad";
        out["action"] = to_string(e.action);
        out["ad_type"] = to_string(e.ad_type);
        out["network"] = e.network;
        out["placement"] = e.placement;
        break;
    }
    return out;
}

std::string to_json_line(const AnalyticsEvent& event) {
    // An indent of -1 selects the compact form, and JSON escapes line breaks inside strings, so
    // one event stays on one line.
    return to_json(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

FileAnalytics::FileAnalytics(const std::string& data_dir, std::uintmax_t max_file_bytes)
    : SandboxService("Sandbox analytics", nullptr)
    , max_file_bytes_(max_file_bytes) {
    if (!data_dir.empty()) {
        file_ = std::filesystem::path(data_dir) / "analytics.jsonl";
    }
}

std::filesystem::path FileAnalytics::older_file() const {
    // The suffix is added to the whole name, giving analytics.jsonl.1; an empty path stays empty
    // instead of becoming ".1".
    return file_.empty() ? file_ : std::filesystem::path(file_.string() + ".1");
}

void FileAnalytics::send(const AnalyticsEvent& event) {
    record_.add(event);
    if (!file_.empty()) {
        append(to_json_line(event) + "\n");
    }
}

std::string FileAnalytics::rotate() {
    // Only a regular file (or nothing) is replaced by the full one.
    std::string what;
    if (path_kind(older_file().string(), what) == PathKind::other) {
        return older_file().string() + " is " + what + ", not a regular file";
    }
    // rename replaces an existing older file in one step, so no separate delete is needed.
    if (std::rename(file_.c_str(), older_file().c_str()) != 0) {
        return std::strerror(errno);
    }
    return {};
}

void FileAnalytics::append(const std::string& line) {
    std::string failure;
    std::error_code error;
    // The error is not looked at here, because a folder that could not be made shows up as a
    // failure to open the file.
    std::filesystem::create_directories(file_.parent_path(), error);
    // One write call per line, so lines of this run never interleave in the file.
    // Only a regular file: a FIFO or a device in its place would block or take the events.
    int fd = open_regular(file_.string(), O_WRONLY | O_CREAT | O_APPEND, 0644, failure);

    struct stat st {};

    // With a cap of 1000 bytes and 950 in the file, a 50-byte line still fits and a 51-byte line
    // starts a new file. An empty file is not rotated, even for a line longer than the cap.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 &&
        static_cast<std::uintmax_t>(st.st_size) + line.size() > max_file_bytes_) {
        if (std::string refused = rotate(); !refused.empty()) {
            if (!rotate_refused_) {
                rotate_refused_ = true;
                log("cannot start a new " + file_.string() + " (" + refused + "); it grows on");
            }
        } else {
            ::close(fd);
            // The old descriptor still refers to the renamed file, so the path has to be opened
            // again for the line to land in the new one.
            fd = open_regular(file_.string(), O_WRONLY | O_CREAT | O_APPEND, 0644, failure);
        }
    }
    if (fd >= 0) {
        const ssize_t written = ::write(fd, line.data(), line.size());
        if (written < 0) {
            failure = std::strerror(errno);
        } else if (static_cast<std::size_t>(written) != line.size()) {
            failure = "short write";
        }
        // An error from close is kept only when the write succeeded, so the first cause is the one
        // reported.
        if (::close(fd) != 0 && failure.empty()) {
            failure = std::strerror(errno);
        }
    }
    if (failure.empty()) {
        // A successful write rearms the log message, so each stretch of failures is reported once.
        failing_ = false;
    } else if (!failing_) {
        failing_ = true;
        log("cannot append to " + file_.string() + " (" + failure +
            "); events are only kept in memory until writing works again");
    }
}

} // namespace platform
