// A store medium in an SQLite 3 file: one table of (key, value) rows, one transaction per batch.
// A file that cannot be opened or read is reported with a message that names the file; it is
// never overwritten or deleted.
#pragma once

#include "platform/preference_store.h"

#include <memory>
#include <string>

struct sqlite3;

namespace platform {

class SqliteMedium final : public StoreMedium {
public:
    struct OpenResult {
        std::unique_ptr<SqliteMedium> medium; // null on failure
        std::string error;                    // names the file
    };

    // Opens the file, creating it (and its table) when it does not exist.
    static OpenResult open(const std::string& path);

    ~SqliteMedium() override;
    std::map<std::string, std::int32_t, std::less<>> load_all() override;
    std::string write(const Batch& batch) override;

    std::string describe() const override { return path_; }

private:
    SqliteMedium(sqlite3* db, std::string path, std::map<std::string, std::int32_t, std::less<>>);
    sqlite3* db_;
    std::string path_;
    std::map<std::string, std::int32_t, std::less<>> initial_;
};

} // namespace platform
