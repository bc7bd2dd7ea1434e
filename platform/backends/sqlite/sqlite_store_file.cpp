// The run's store file: the SQLite medium, its identity checked at each batch, and the retries
// of a store that cannot be used.
#include "platform/backends/sqlite/sqlite_store_file.h"

#include "platform/backends/sqlite/sqlite_medium.h"

#include <utility>

namespace platform {

SqliteStoreFile::SqliteStoreFile(std::string path, Now now)
    : path_(std::move(path))
    , now_(std::move(now)) {
    opened_ = open_store_or_keep_aside(path_, now_());
    values_ = opened_.medium->load_all();
    if (opened_.persistent) {
        file_.reset(static_cast<SqliteMedium*>(opened_.medium.release()));
        may_save_ = true;
    } else {
        may_save_ = opened_.may_save_later;
    }
    opened_.medium.reset();
    waiting_ = path_ + ": progress cannot be saved yet; trying again every few seconds";
    if (!may_save_) {
        waiting_ = path_ + ": could not be read, so this run saves nothing over it";
    }
}

SqliteStoreFile::~SqliteStoreFile() = default;

std::string SqliteStoreFile::describe() const {
    return file_ != nullptr ? path_ : "memory";
}

std::vector<std::string> SqliteStoreFile::take_notes() {
    std::vector<std::string> out;
    out.swap(notes_);
    return out;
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
        if (std::string lost = file_->identity_problem(); !lost.empty()) {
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
    OpenedStore again = open_store_or_keep_aside(path_, now_());
    if (!again.persistent) {
        return waiting_;
    }
    for (std::string& line : again.log_lines) {
        notes_.push_back(std::move(line));
    }
    auto file = std::unique_ptr<SqliteMedium>(static_cast<SqliteMedium*>(again.medium.release()));
    // The run's values replace whatever the file holds now: they are what the player sees.
    Batch whole;
    whole.clear_first = true;
    whole.writes = state;
    if (std::string error = file->write(whole); !error.empty()) {
        return waiting_;
    }
    file_ = std::move(file);
    notes_.push_back("store: " + path_ + " can be written again; the run's values are saved");
    return {};
}

} // namespace platform
