// The run's store file: the SQLite medium, the data folder's lock and the file's identity checked
// at each batch, and the retries of a store that cannot be used.
#include "platform/backends/sqlite/sqlite_store_file.h"

#include "platform/backends/sqlite/sqlite_medium.h"
#include "platform/store/data_folder_lock.h"

#include <utility>

namespace platform {

SqliteStoreFile::SqliteStoreFile(std::string path, Now now, std::shared_ptr<DataFolderLock> lock)
    : path_(std::move(path))
    , now_(std::move(now))
    , lock_(lock != nullptr ? std::move(lock)
                            : std::make_shared<DataFolderLock>(DataFolderLock::folder_of(path_))) {
    waiting_ = path_ + ": progress cannot be saved yet; trying again every few seconds";
    if (lock_->hold() != DataFolderLock::State::held) {
        start_without_lock();
        return;
    }
    opened_ = open_store_or_keep_aside(path_, now_());
    values_ = opened_.medium->load_all();
    if (opened_.persistent) {
        file_.reset(static_cast<SqliteMedium*>(opened_.medium.release()));
        may_save_ = true;
    } else {
        may_save_ = opened_.may_save_later;
    }
    opened_.medium.reset();
    known_under_ = lock_->generation();
    if (!may_save_) {
        waiting_ = path_ + ": could not be read, so this run saves nothing over it";
    }
}

SqliteStoreFile::~SqliteStoreFile() = default;

void SqliteStoreFile::start_without_lock() {
    // Reading writes nothing (no journal replayed, nothing made or moved aside), so another copy
    // that may hold the store loses nothing by it. The values are saved later only over a store
    // that still holds them, or nothing (known_under_ stays 0 until then).
    SqliteMedium::ReadResult read = SqliteMedium::read_only(path_);
    values_ = std::move(read.values);
    may_save_ = true;
    lock_note_ = lock_->error();
    opened_.trouble = StoreTrouble::not_saved;
    opened_.may_save_later = true;
    opened_.log_lines.push_back(
        "store: " + lock_note_ + "; this run writes nothing to " + path_ +
        " until it holds the data folder's lock, and keeps its values in memory meanwhile" +
        (read.values_read ? std::string() : " (starting from nothing: " + read.error + ")"));
}

std::string SqliteStoreFile::describe() const {
    return file_ != nullptr ? path_ : "memory";
}

std::vector<std::string> SqliteStoreFile::take_notes() {
    std::vector<std::string> out;
    out.swap(notes_);
    return out;
}

bool SqliteStoreFile::lock_held() {
    if (lock_->hold() == DataFolderLock::State::held) {
        if (!lock_note_.empty()) {
            notes_.push_back("store: " + path_ + ": this run holds the data folder's lock now");
            lock_note_.clear();
        }
        return true;
    }
    if (lock_->error() != lock_note_) {
        lock_note_ = lock_->error();
        notes_.push_back("store: " + lock_note_ + "; nothing is written to " + path_ +
                         " until this run holds the data folder's lock");
    }
    return false;
}

std::string SqliteStoreFile::write(const Batch& batch) {
    // What the store holds once this batch has landed (built only when something is written).
    const auto merged = [&] {
        auto state = batch.clear_first ? Values{} : values_;
        for (const auto& [key, value] : batch.writes) {
            state.insert_or_assign(key, value);
        }
        return state;
    };
    const double now = seconds_ ? seconds_() : 0.0;
    if (file_ != nullptr) {
        if (!lock_held() || lock_->generation() != known_under_) {
            // The lock was lost, or taken afresh on a new lock file: another copy may have
            // written meanwhile, so the file is opened again, and looked at, once it is held.
            file_.reset();
            write_error_.clear();
            next_try_ = 0.0; // at once
        } else if (std::string lost = file_->identity_problem(); !lost.empty()) {
            notes_.push_back("store: " + lost +
                             "; it is opened again and the run's values are written to it whole");
            file_.reset();
            write_error_.clear();
            next_try_ = 0.0; // at once
        } else {
            // After a failure the file is tried again every few seconds, not at every frame:
            // a busy file would otherwise hold up each frame for the busy timeout.
            if (!write_error_.empty() && seconds_ && now < next_try_) {
                return write_error_;
            }
            write_error_ = file_->write(batch);
            if (write_error_.empty()) {
                values_ = merged();
            } else {
                next_try_ = now + retry_seconds;
            }
            return write_error_;
        }
    }
    if (!may_save_ || (seconds_ && now < next_try_)) {
        return waiting_;
    }
    next_try_ = now + retry_seconds;
    Values state = merged();
    if (std::string error = reopen(state); !error.empty()) {
        return error;
    }
    values_ = std::move(state);
    return {};
}

std::string SqliteStoreFile::reopen(const Values& state) {
    if (!lock_held()) {
        return waiting_;
    }
    OpenedStore again = open_store_or_keep_aside(path_, now_());
    if (!again.persistent) {
        return waiting_;
    }
    for (std::string& line : again.log_lines) {
        notes_.push_back(std::move(line));
    }
    auto file = std::unique_ptr<SqliteMedium>(static_cast<SqliteMedium*>(again.medium.release()));
    if (lock_->generation() != known_under_) {
        // Without the lock all along, what the file holds now may be another copy's saves.
        const Values found = file->load_all();
        if (!found.empty() && found != values_) {
            gave_up_ = true;
            may_save_ = false;
            waiting_ = path_ +
                       ": another copy of the game saved to it while this run did not hold the "
                       "data folder's lock; this run saves nothing over it";
            notes_.push_back("store: " + waiting_);
            return waiting_;
        }
    }
    // The run's values replace whatever the file holds now: they are what the player sees.
    Batch whole;
    whole.clear_first = true;
    whole.writes = state;
    if (std::string error = file->write(whole); !error.empty()) {
        return waiting_;
    }
    file_ = std::move(file);
    known_under_ = lock_->generation();
    notes_.push_back("store: " + path_ + " can be written again; the run's values are saved");
    return {};
}

} // namespace platform
