// A store medium in an SQLite 3 file: one table of (key, value) rows, one transaction per batch.
// A file that cannot be opened or read is reported with a message that names the file and says
// what the caller may do with it (sqlite_store_opener.h decides); it is never overwritten or
// deleted here.
#pragma once

#include "platform/store/preference_store.h"

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;

namespace platform {

class SqliteMedium final : public StoreMedium {
public:
    // Why a file could not be opened as a writable store.
    enum class Failure {
        none,
        // Something is at the path but it is not a store that can be read: not a database, a
        // damaged or truncated one, another schema, a value that is not a 32-bit integer, a
        // folder, a file that may not be read. It can only be moved out of the way.
        unreadable,
        // The store cannot be used now, and whatever is at the path must stay as it is: nothing
        // there and no file can be made (missing or read-only folder, full disk), a valid store
        // that cannot be written (read-only file or folder, full disk), one that another program
        // holds, or an input/output error. `values` holds what could be read.
        unavailable,
    };

    struct OpenResult {
        std::unique_ptr<SqliteMedium> medium; // null on failure
        std::string error;                    // names the file
        Failure failure = Failure::none;
        // For `unavailable`: whether the file was read whole as a valid store (or nothing was at
        // the path), and its values.
        bool values_read = false;
        std::map<std::string, std::int32_t, std::less<>> values;
    };

    // Opens the file, creating it (and its table) when it does not exist. An existing store is
    // checked whole (schema, structure, every value) and proven writable before it is used.
    static OpenResult open(const std::string& path);

    struct ReadResult {
        bool values_read = false; // read whole as a valid store, or nothing was at the path
        std::map<std::string, std::int32_t, std::less<>> values;
        std::string error; // why not, naming the file
    };

    // Reads the store at `path` with the same checks, writing nothing at all: no journal is
    // replayed (a store with one beside it is not read), nothing is made, the file is not proven
    // writable. For a run that does not hold the data folder's lock.
    static ReadResult read_only(const std::string& path);

    ~SqliteMedium() override;
    std::map<std::string, std::int32_t, std::less<>> load_all() override;
    std::string write(const Batch& batch) override;

    std::string describe() const override { return path_; }

    // Empty while the path still names the file this medium opened (and nothing but regular
    // files sits beside it); otherwise what happened (deleted, moved, replaced), naming the path.
    // A backup or sync tool that replaces the file would otherwise take every later commit.
    std::string identity_problem() const;

private:
    SqliteMedium(sqlite3* db, std::string path, std::map<std::string, std::int32_t, std::less<>>);
    sqlite3* db_;
    std::string path_;
    std::map<std::string, std::int32_t, std::less<>> initial_;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

} // namespace platform
