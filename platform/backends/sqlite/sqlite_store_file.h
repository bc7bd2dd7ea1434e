// The player's store file as a run keeps it, from start to exit: the SQLite medium while the file
// can be used, and the run's values in memory while it cannot, trying the path again every few
// seconds (of game time). Owned by the preference store for the run.
//
// - At start it opens the path through the store opener (sqlite_store_opener.h).
// - While in memory, batches are refused (they stay pending, so nothing bought is confirmed)
//   until a store can be used at the path again; then the run's whole state is written in one
//   batch and the medium is durable from there on. A write that fails on the file is tried
//   again after the same few seconds.
// - Before each batch the file's identity is checked: a store deleted, moved or replaced under the
//   running game (a backup or sync tool) is reopened at the path, or made afresh there, and the
//   run's whole state is written to it.
// A run that could not read the file it found never writes over it (OpenedStore::may_save_later).
#pragma once

#include "platform/backends/sqlite/sqlite_store_opener.h"
#include "platform/store/preference_store.h"
#include "platform/time/date_time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SqliteMedium;

class SqliteStoreFile final : public StoreMedium {
public:
    using Values = std::map<std::string, std::int32_t, std::less<>>;

    // Seconds of game time between two tries of a store that cannot be used.
    static constexpr double retry_seconds = 3.0;

    using Now = std::function<DateTime()>;

    // Opens the store at `path`; `now` names the files kept aside (then and at later reopenings).
    // What the opener found is in opened() (its medium taken).
    SqliteStoreFile(std::string path, Now now);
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

    std::vector<std::string> take_notes() override;

private:
    // Tries to open a store at the path and write `state` to it whole; an empty string when it
    // is now the medium.
    std::string reopen(const Values& state);

    std::string path_;
    Now now_;
    std::function<double()> seconds_;
    OpenedStore opened_;
    std::unique_ptr<SqliteMedium> file_; // null while the run is in memory
    bool may_save_ = false;              // whether the run may write to the path when it can
    Values values_;                      // the values as last committed
    double next_try_ = 0.0;
    std::string waiting_;     // the error answered while waiting for the next try
    std::string write_error_; // the latest write's error on the file, until one lands
    std::vector<std::string> notes_;
};

} // namespace platform
