// One copy of the game per data folder: an exclusive advisory lock (flock) on the folder's lock
// file "yatzy.lock", held for the whole run by the desktop game and the driver. The kernel
// releases it when the process ends however it ends, so a crash never leaves a stale lock. The
// lock file holds nothing; it is never removed.
#pragma once

#include <string>

namespace platform {

class DataFolderLock {
public:
    enum class State {
        held,    // this process holds the folder
        taken,   // another running copy holds it: touch nothing
        unknown, // the lock file cannot be made or locked (a read-only folder, ...): go on
    };

    static constexpr const char* file_name = "yatzy.lock";

    // Takes the lock of `folder` (which must exist), without waiting.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }

    // For `unknown`: why the lock could not be taken.
    const std::string& error() const { return error_; }

    // The line a second copy says before it exits.
    static std::string already_running(const std::string& folder);

private:
    int fd_ = -1;
    State state_ = State::unknown;
    std::string error_;
};

} // namespace platform
