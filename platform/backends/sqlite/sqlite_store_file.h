// The player's store file as a run keeps it, from start to exit: the SQLite medium while the file
// can be used, and the run's values in memory while it cannot, trying the path again every few
// seconds (of game time). Owned by the preference store for the run.
//
// - Nothing is ever written without the data folder's lock (data_folder_lock.h), checked before
//   each batch. A run that does not hold it (a lock file that cannot be made or locked, another
//   copy holding it) reads the store without writing anything, plays in memory and takes the lock
//   before its first write once it can.
// - At start, holding the lock, it opens the path through the store opener
//   (sqlite_store_opener.h).
// - While in memory, batches are refused (they stay pending, so nothing bought is confirmed)
//   until a store can be used at the path again; then the run's whole state is written in one
//   batch and the medium is durable from there on. A write that fails on the file is tried
//   again after the same few seconds.
// - Before each batch the file's identity is checked: a store deleted, moved or replaced under the
//   running game (a backup or sync tool) is reopened at the path, or made afresh there, and the
//   run's whole state is written to it.
// - When the lock was not held all along since the run last knew what the file holds (it started
//   without it, or the lock file was deleted or replaced, as with a folder deleted and made
//   again), another copy may have saved in between: the run's state is written only over a store
//   that holds nothing or exactly what the run last knew. Otherwise the run gives up (gave_up())
//   and saves nothing more, so that what the other copy saved (a paid pack) is never lost.
// A run that could not read the file it found never writes over it (OpenedStore::may_save_later).
#pragma once

#include "platform/backends/sqlite/sqlite_store_opener.h"
#include "platform/store/preference_store.h"
#include "platform/time/date_time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DataFolderLock;
class SqliteMedium;

class SqliteStoreFile final : public StoreMedium {
public:
    using Values = std::map<std::string, std::int32_t, std::less<>>;

    // Seconds of game time between two tries of a store that cannot be used.
    static constexpr double retry_seconds = 3.0;

    using Now = std::function<DateTime()>;

    // Opens the store at `path`; `now` names the files kept aside (then and at later reopenings).
    // `lock` is the data folder's lock as the entry point took it; null: taken here, for the
    // folder of `path`. What the opener found is in opened() (its medium taken).
    SqliteStoreFile(std::string path, Now now, std::shared_ptr<DataFolderLock> lock = nullptr);
    ~SqliteStoreFile() override;
    SqliteStoreFile(const SqliteStoreFile&) = delete;
    SqliteStoreFile& operator=(const SqliteStoreFile&) = delete;

    // The opener's report of the start (notice, log lines, files kept aside).
    const OpenedStore& opened() const { return opened_; }

    // Where the game's seconds come from, for the spacing of retries (none: every batch retries).
    void set_time_source(std::function<double()> seconds) { seconds_ = std::move(seconds); }

    Values load_all() override { return values_; }

    std::string write(const Batch& batch) override;
    std::string describe() const override;

    bool is_durable() const override { return file_ != nullptr; }

    bool gave_up() const override { return gave_up_; }

    std::vector<std::string> take_notes() override;

private:
    // Without the lock at start: the store read without writing anything, the run in memory.
    void start_without_lock();
    // Whether the lock is held now; notes each new reason why not once.
    bool lock_held();
    // Tries to open a store at the path and write `state` to it whole; an empty string when it
    // is now the medium.
    std::string reopen(const Values& state);

    std::string path_;
    Now now_;
    std::shared_ptr<DataFolderLock> lock_;
    std::function<double()> seconds_;
    OpenedStore opened_;
    std::unique_ptr<SqliteMedium> file_; // null while the run is in memory
    bool may_save_ = false;              // whether the run may write to the path when it can
    bool gave_up_ = false;               // another copy saved meanwhile: nothing more is written
    Values values_;                      // the values as last committed
    // The lock's generation under which values_ were last known to be the file's (0: never).
    std::uint64_t known_under_ = 0;
    double next_try_ = 0.0;
    std::string waiting_;     // the error answered while waiting for the next try
    std::string write_error_; // the latest write's error on the file, until one lands
    std::string lock_note_;   // the latest reason noted for not holding the lock
    std::vector<std::string> notes_;
};

} // namespace platform
