// The browser's localStorage as a KeyValueStorage. Every call reaches the page's storage at once
// (there is nothing to own); a storage that the browser withholds (turned off, a sandboxed frame)
// lists as unavailable, and a write the browser refuses (the storage is full) is undone entry by
// entry before the error is returned. Browser build only.
#pragma once

#include "platform/backends/web/key_value_storage.h"

namespace platform {

class BrowserStorage final : public KeyValueStorage {
public:
    Listing list(const std::string& prefix) override;
    std::string apply(const std::string& prefix, bool clear, const Entries& sets) override;
};

} // namespace platform
