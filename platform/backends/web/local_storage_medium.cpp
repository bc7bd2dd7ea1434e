// Preference values in localStorage entries.
#include "platform/backends/web/local_storage_medium.h"

#include <charconv>
#include <limits>

namespace platform {

std::optional<std::int32_t> parse_stored_int(const std::string& text) {
    // The longest 32-bit value, "-2147483648", has 11 characters, so 12 leaves room for a leading
    // zero.
    if (text.empty() || text.size() > 12 || text[0] == '+') {
        return std::nullopt;
    }
    // Twelve characters cannot overflow a long long, so "2147483648" parses here and is refused by
    // the range check below; "12a" is refused because parsing stops before the end.
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

LocalStorageMedium::LocalStorageMedium(std::unique_ptr<KeyValueStorage> storage, Log log)
    : storage_(std::move(storage))
    , log_(std::move(log)) {}

std::map<std::string, std::int32_t, std::less<>> LocalStorageMedium::load_all() {
    std::map<std::string, std::int32_t, std::less<>> values;
    // After a failure the storage is not asked again, so the caller gets an empty map.
    if (lost_) {
        return values;
    }
    KeyValueStorage::Listing listing = storage_->list(prefix);
    if (!listing.available) {
        lose("the browser's storage cannot be used (" + listing.error + ")");
        return values;
    }
    for (const std::string& name : listing.unreadable) {
        if (log_) {
            log_("store: the browser's entry \"" + std::string(prefix) + name +
                 "\" cannot be read; it is ignored");
        }
    }
    for (const auto& [name, text] : listing.entries) {
        if (std::optional<std::int32_t> v = parse_stored_int(text)) {
            values[name] = *v;
        } else if (log_) {
            log_("store: the browser's entry \"" + std::string(prefix) + name +
                 "\" does not hold a number; it is ignored");
        }
    }
    return values;
}

std::string LocalStorageMedium::write(const Batch& batch) {
    // Skipping later batches matters: one that landed after a refused one would leave the storage
    // with a mix of old and new values.
    if (lost_) {
        return {};
    }
    KeyValueStorage::Entries sets;
    sets.reserve(batch.writes.size());
    for (const auto& [key, value] : batch.writes) {
        // Plain decimal, the form parse_stored_int reads back in load_all.
        sets.emplace_back(key, std::to_string(value));
    }
    // The clear and the writes go in one call, so a refused batch does not leave the old entries
    // removed without their replacements.
    if (std::string error = storage_->apply(prefix, batch.clear_first, sets); !error.empty()) {
        lose("could not save to the browser's storage (" + error + ")");
    }
    return {};
}

std::string LocalStorageMedium::describe() const {
    return lost_ ? "memory (the browser's storage cannot be used)" : "the browser's localStorage";
}

// Both callers return early once lost_ is set and nothing resets it, so this runs, and logs, at
// most once per medium.
void LocalStorageMedium::lose(const std::string& why) {
    lost_ = true;
    if (log_) {
        log_("store: " + why + "; this session's progress is kept in memory only");
    }
}

} // namespace platform
