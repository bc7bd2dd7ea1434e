// Reading, moving aside and atomically writing a sandbox service's JSON file.
#include "platform/backends/sandbox/sandbox_json_file.h"

#include "platform/store/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Moves a bad file out of the way under a name that is not taken yet; returns the new path, or
// an empty one when the rename failed (`error` then says why).
fs::path move_to_free_name(const fs::path& path, std::error_code& error) {
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = path;
        aside += n == 1 ? ".unreadable" : ".unreadable-" + std::to_string(n);
        std::error_code exists_error;
        if (fs::exists(fs::symlink_status(aside, exists_error))) {
            continue;
        }
        fs::rename(path, aside, error);
        return error ? fs::path{} : aside;
    }
    error = std::make_error_code(std::errc::file_exists);
    return {};
}

// Writes all of `text` to a new file and flushes it to the disk; returns an error text or "".
std::string write_whole_file(const fs::path& path, const std::string& text) {
    std::string refused;
    const int fd = open_regular(path.string(), O_WRONLY | O_CREAT | O_TRUNC, 0644, refused);
    if (fd < 0) {
        return refused;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const std::string error = std::strerror(errno);
            ::close(fd);
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOSYS) {
        const std::string error = std::strerror(errno);
        ::close(fd);
        return error;
    }
    if (::close(fd) != 0) {
        return std::strerror(errno);
    }
    return {};
}

} // namespace

SandboxJsonFile::ReadResult SandboxJsonFile::read() {
    ReadResult result;
    if (path_.empty()) {
        return result;
    }
    std::string what;
    const PathKind kind = path_kind(path_.string(), what);
    if (kind == PathKind::missing) {
        return result; // nothing kept yet
    }
    if (kind == PathKind::other) {
        // Only regular files are read or renamed: a FIFO would block, a device is not ours.
        write_refused_ = true;
        result.problem = path_.string() + " is " + what +
                         ", not a regular file; it is left as it is and not written";
        return result;
    }
    std::string why;
    {
        std::string text;
        if (!read_regular(path_.string(), text).empty()) {
            why = "cannot be read";
        } else {
            nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
            if (data.is_discarded()) {
                why = "is not valid JSON";
            } else if (!data.is_object()) {
                why = "does not hold a JSON object";
            } else {
                result.data = std::move(data);
                return result;
            }
        }
    }
    result.problem = move_aside(why);
    return result;
}

std::string SandboxJsonFile::move_aside(const std::string& why) {
    std::error_code rename_error;
    const fs::path aside = move_to_free_name(path_, rename_error);
    if (aside.empty()) {
        write_refused_ = true;
        return path_.string() + " " + why + " and could not be moved aside (" +
               rename_error.message() + "); it is left as it is and not written";
    }
    return path_.string() + " " + why + "; moved to " + aside.string();
}

std::string SandboxJsonFile::write(const nlohmann::json& data) {
    if (path_.empty()) {
        return {};
    }
    if (write_refused_) {
        return path_.string() + " is kept as found (it could not be read or moved aside)";
    }
    std::error_code error;
    if (path_.has_parent_path()) {
        fs::create_directories(path_.parent_path(), error);
        if (error) {
            return "cannot create the folder of " + path_.string() + " (" + error.message() + ")";
        }
    }
    fs::path temporary = path_;
    temporary += ".tmp";
    if (std::string failure = write_whole_file(temporary, data.dump(2) + "\n"); !failure.empty()) {
        std::string what;
        if (path_kind(temporary.string(), what) == PathKind::regular) {
            fs::remove(temporary, error); // ours, half written; anything else is left alone
        }
        return "cannot write " + temporary.string() + " (" + failure + ")";
    }
    fs::rename(temporary, path_, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return "cannot replace " + path_.string() + " (" + error.message() + ")";
    }
    return {};
}

} // namespace platform
