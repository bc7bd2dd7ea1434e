// The commit log: a mirror of the store's values, the digest of each batch's outcome, and lines
// appended with one write each (O_APPEND) and synced before the batch goes to the real medium.
#include "main/driver/commit_log.h"

#include "platform/store/store_digest.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace yatzy {

CommitLogMedium::CommitLogMedium(std::unique_ptr<platform::StoreMedium> inner,
                                 const std::string& path)
    : inner_(std::move(inner))
    , path_(path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        throw std::runtime_error(path +
                                 ": the commit log cannot be opened: " + std::strerror(errno));
    }
    values_ = inner_->load_all();
    if (std::string error = append(platform::store_digest(values_), "opened"); !error.empty()) {
        throw std::runtime_error(error);
    }
}

CommitLogMedium::~CommitLogMedium() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::map<std::string, std::int32_t, std::less<>> CommitLogMedium::load_all() {
    return values_;
}

std::string CommitLogMedium::append(std::uint64_t digest, const char* note) {
    const std::uint64_t frame = frame_ ? frame_() : 0;
    std::string line = std::to_string(frame) + " " + platform::digest_text(digest);
    if (note != nullptr) {
        line += std::string(" ") + note;
    }
    line += "\n";
    // One write per line: a line is in the file whole or not at all, whenever the process dies.
    ssize_t written = 0;
    do {
        written = ::write(fd_, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(line.size())) {
        return path_ + ": the commit log cannot be written: " +
               (written < 0 ? std::strerror(errno) : "short write");
    }
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        return path_ + ": the commit log cannot be synced: " + std::strerror(errno);
    }
    return {};
}

std::string CommitLogMedium::write(const Batch& batch) {
    auto next = batch.clear_first ? decltype(values_){} : values_;
    for (const auto& [key, value] : batch.writes) {
        next.insert_or_assign(key, value);
    }
    const std::uint64_t digest = platform::store_digest(next);
    if (!inner_->is_durable()) {
        // A run in memory tries its store again at each commit: only the one that lands (and
        // makes the store durable) is logged, after the fact.
        std::string error = inner_->write(batch);
        if (error.empty()) {
            values_ = std::move(next);
            error = append(digest, "reopened");
        }
        return error;
    }
    if (std::string error = append(digest, nullptr); !error.empty()) {
        return error;
    }
    std::string error = inner_->write(batch);
    if (!error.empty()) {
        append(digest, "failed");
        return error;
    }
    values_ = std::move(next);
    return {};
}

} // namespace yatzy
