// A key-value storage of texts as the browser keeps one per site (localStorage), seen through the
// two operations the store's medium needs. The browser's own is BrowserStorage; tests use one in
// memory.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

class KeyValueStorage {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    struct Listing {
        bool available = true; // false: the storage cannot be used at all
        std::string error;     // why, when it is not available
        Entries entries;       // names with the prefix taken off
        // Names (prefix taken off) of entries that could not be read (a lone UTF-16 surrogate in
        // the name or value); each is passed over on its own.
        std::vector<std::string> unreadable;
    };

    virtual ~KeyValueStorage() = default;

    // Every entry whose name begins with `prefix`.
    virtual Listing list(const std::string& prefix) = 0;

    // Removes every entry whose name begins with `prefix` when `clear` is set, then sets
    // prefix + name to each value. All or nothing: on failure the storage is left as it was and
    // the error is returned; an empty text means done.
    virtual std::string apply(const std::string& prefix, bool clear, const Entries& sets) = 0;
};

} // namespace platform
