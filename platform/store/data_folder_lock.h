// One copy of the game per data folder: an exclusive advisory lock (flock) on the folder's lock
// file "yatzy.lock", held by the desktop game and the driver while they write the store. The
// kernel releases it when the process ends however it ends, so a crash never leaves a stale lock.
// The lock file holds nothing; it is never removed.
//
// The store never writes without it (sqlite_store_file.h): a lock file that cannot be made or
// locked (a folder, a link or a FIFO at its path, a folder that is missing or read-only) leaves
// the run in memory until hold() can take it. A lock file that may be read but not written is
// locked through a read-only descriptor, which flock allows. A folder deleted and made again
// under the running game has a new lock file, which hold() takes afresh (or finds taken).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class DataFolderLock {
public:
    enum class State {
        held,    // this process holds the folder
        taken,   // another running copy holds it: touch nothing
        unknown, // the lock file cannot be made or locked (a read-only folder, a FIFO, ...)
    };

    static constexpr const char* file_name = "yatzy.lock";

    // Tries to take the lock of `folder` at once, without waiting (the folder may be missing).
    explicit DataFolderLock(std::string folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Makes sure the lock is held on the lock file that is at the folder's path now: kept while
    // the file it is held on is still there, otherwise (never taken, or that file deleted or
    // replaced) taken afresh without waiting. Returns the state now.
    State hold();

    State state() const { return state_; }

    // How many times the lock was taken afresh: a change means it was not held all along since,
    // so another copy may have written in between.
    std::uint64_t generation() const { return generation_; }

    // For `taken` and `unknown`: why the lock is not held, naming the lock file.
    const std::string& error() const { return error_; }

    const std::string& folder() const { return folder_; }

    // The folder of a store file at `store_path` ("." for a bare file name).
    static std::string folder_of(const std::string& store_path);

    // The line a second copy says before it exits.
    static std::string already_running(const std::string& folder);

private:
    void take();
    bool still_on_the_path() const;

    std::string folder_;
    std::string path_;
    int fd_ = -1;
    State state_ = State::unknown;
    std::uint64_t generation_ = 0;
    std::string error_;
};

} // namespace platform
