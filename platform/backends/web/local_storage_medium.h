// The preference store's medium in the browser: one localStorage entry per key, named with a
// fixed prefix ("yatzy:coins") and holding the value in decimal, so the player's data survives a
// reload and can be read in the browser's tools. Owned by the preference store for the run.
//
// A storage that cannot be used (turned off, private browsing, full) is reported once in the log
// and the session goes on in memory: from the first failure on nothing more is written, so the
// storage keeps the last batch that landed whole. It never deletes entries of other prefixes.
#pragma once

#include "platform/backends/web/key_value_storage.h"
#include "platform/store/preference_store.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class LocalStorageMedium final : public StoreMedium {
public:
    static constexpr const char* prefix = "yatzy:";

    using Log = std::function<void(const std::string& line)>;

    LocalStorageMedium(std::unique_ptr<KeyValueStorage> storage, Log log);

    // The stored values; an entry whose text is not a 32-bit integer is left alone, skipped and
    // named in the log.
    std::map<std::string, std::int32_t, std::less<>> load_all() override;
    // Always succeeds: a batch the storage refuses is kept in memory only (see above).
    std::string write(const Batch& batch) override;
    std::string describe() const override;

    // Not once the storage failed: purchases then wait, and the coin store does not sell.
    bool is_durable() const override { return !lost_; }

    // Whether the storage failed and the session's values live in memory only.
    bool lost() const { return lost_; }

private:
    void lose(const std::string& why);

    std::unique_ptr<KeyValueStorage> storage_;
    Log log_;
    bool lost_ = false;
};

// The value of a stored text: an optional minus sign and decimal digits within the 32-bit range,
// nothing else.
std::optional<std::int32_t> parse_stored_int(const std::string& text);

} // namespace platform
