// One small JSON file of a sandbox service's data in the app's data folder (scores, scheduled
// notifications, unfinished purchases). Owned by its service. Writes are atomic: a temporary file
// beside it is written in full and then renamed over it, so a crash leaves the old or the new file.
// A file that cannot be read is moved aside, never deleted, and reported to the caller.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

class SandboxJsonFile {
public:
    // An empty path keeps nothing: reads find nothing, writes succeed and store nothing.
    explicit SandboxJsonFile(std::filesystem::path path = {})
        : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }

    bool is_persistent() const { return !path_.empty(); }

    struct ReadResult {
        std::optional<nlohmann::json> data; // nullopt: no usable data (missing or unreadable)
        std::string problem; // set when the file existed but could not be used; names the file
    };

    // Reads the file. A missing file is no problem. A file that cannot be read or parsed, or whose
    // top level is not an object, is renamed to "<name>.unreadable" (or ".unreadable-2", ...) and
    // the problem says so; if even the rename fails, later writes are refused so the file stays.
    ReadResult read();

    // Moves the file aside as unusable (its content was readable JSON but not what the service
    // keeps) and returns the problem text, as read() does.
    std::string move_aside(const std::string& why);

    // Replaces the file's content atomically, creating its folder if needed. Returns an empty text
    // on success, otherwise what failed (naming the file).
    std::string write(const nlohmann::json& data);

private:
    std::filesystem::path path_;
    bool write_refused_ = false;
};

} // namespace platform
