// The data folder's lock: flock(LOCK_EX | LOCK_NB) on a regular lock file, checked against the
// file at the path whenever it is relied on.
#include "platform/store/data_folder_lock.h"

#include "platform/store/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

DataFolderLock::DataFolderLock(std::string folder)
    : folder_(std::move(folder))
    , path_(folder_ + "/" + file_name) {
    take();
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_); // releases the lock
    }
}

std::string DataFolderLock::folder_of(const std::string& store_path) {
    const std::string folder = std::filesystem::path(store_path).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool DataFolderLock::still_on_the_path() const {
    struct stat held {};

    struct stat now {};

    return ::fstat(fd_, &held) == 0 && ::lstat(path_.c_str(), &now) == 0 && S_ISREG(now.st_mode) &&
           held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

DataFolderLock::State DataFolderLock::hold() {
    if (fd_ >= 0) {
        if (still_on_the_path()) {
            return state_;
        }
        // The file it is held on was deleted or replaced (the folder too, perhaps): another copy
        // can lock the one at the path now, so this lock no longer keeps anyone out.
        ::close(fd_);
        fd_ = -1;
        state_ = State::unknown;
    }
    take();
    return state_;
}

void DataFolderLock::take() {
    std::string what;
    if (path_kind(path_, what) == PathKind::other) {
        state_ = State::unknown;
        error_ = path_ + ": is " + what + ", not a regular file; it cannot be locked";
        return;
    }
    std::string error;
    int fd = open_regular(path_, O_RDWR | O_CREAT, 0644, error);
    if (fd < 0 && path_kind(path_, what) == PathKind::regular) {
        // A lock file this user may read but not write: flock works on a read-only descriptor.
        fd = open_regular(path_, O_RDONLY, 0, error);
    }
    if (fd < 0) {
        state_ = State::unknown;
        error_ = path_ + ": cannot be made or opened: " + error;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        state_ = State::held;
        ++generation_;
        error_.clear();
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::taken;
        error_ = path_ + ": another copy of the game holds it";
    } else {
        state_ = State::unknown;
        error_ = path_ + ": cannot be locked: " + std::strerror(errno);
    }
    ::close(fd);
}

std::string DataFolderLock::already_running(const std::string& folder) {
    return "the game is already running with the data folder " + folder +
           "; close it first (nothing was changed)";
}

} // namespace platform
