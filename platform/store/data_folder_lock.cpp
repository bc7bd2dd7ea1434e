// The data folder's lock: flock(LOCK_EX | LOCK_NB) on a regular lock file.
#include "platform/store/data_folder_lock.h"

#include "platform/store/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

// The constructor takes the lock and the destructor gives it up; fd_ stays open in between, since
// closing the descriptor ends the flock. Only the held state leaves fd_ non-negative: a failed
// open or flock ends with -1, so the destructor then has nothing to close.
DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = folder + "/" + file_name;
    fd_ = open_regular(path, O_RDWR | O_CREAT, 0644, error_);
    if (fd_ < 0) {
        error_ = path + ": " + error_;
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::held;
        return;
    }
    // EWOULDBLOCK means another open descriptor has the lock, so error_ stays empty.
    if (errno == EWOULDBLOCK) {
        state_ = State::taken;
    } else {
        error_ = path + ": cannot be locked: " + std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_); // releases the lock
    }
}

std::string DataFolderLock::already_running(const std::string& folder) {
    return "the game is already running with the data folder " + folder +
           "; close it first (nothing was changed)";
}

} // namespace platform
