// The preference store's read-through cache and its pending batch, and the in-memory medium.
// Reads look at the pending batch first, then at the committed values; clear() empties the
// committed view at once and leaves the deletion to the next commit.
#include "platform/store/preference_store.h"

#include <cassert>
#include <utility>

namespace platform {

PreferenceStore::PreferenceStore(std::unique_ptr<StoreMedium> medium)
    : medium_(std::move(medium)) {
    assert(medium_ && "PreferenceStore needs a medium");
    committed_ = medium_->load_all();
}

std::int32_t PreferenceStore::get_int(std::string_view key, std::int32_t default_value) const {
    return find(key).value_or(default_value);
}

void PreferenceStore::set_int(std::string_view key, std::int32_t value) {
    const auto it = pending_.writes.find(key);
    if (it != pending_.writes.end()) {
        it->second = value;
    } else {
        pending_.writes.emplace(std::string(key), value);
    }
}

std::optional<std::int32_t> PreferenceStore::find(std::string_view key) const {
    if (const auto it = pending_.writes.find(key); it != pending_.writes.end()) {
        return it->second;
    }
    // After clear() committed_ is already empty, so nothing cleared can show through.
    if (const auto it = committed_.find(key); it != committed_.end()) {
        return it->second;
    }
    return std::nullopt;
}

std::map<std::string, std::int32_t, std::less<>> PreferenceStore::all() const {
    auto values = committed_;
    for (const auto& [key, value] : pending_.writes) {
        values.insert_or_assign(key, value);
    }
    return values;
}

void PreferenceStore::clear() {
    committed_.clear();
    pending_.writes.clear();
    pending_.clear_first = true;
}

bool PreferenceStore::has_pending() const {
    return pending_.clear_first || !pending_.writes.empty();
}

std::string PreferenceStore::commit() {
    if (!has_pending() && medium_->is_durable()) {
        return {};
    }
    std::string error = medium_->write(pending_);
    if (!error.empty()) {
        failing_ = error;
        ++failed_commits_;
        return error; // the batch stays pending as a whole; the next commit tries it again
    }
    failing_.clear();
    failed_commits_ = 0;
    if (pending_.clear_first) {
        committed_.clear();
    }
    for (auto& [key, value] : pending_.writes) {
        committed_.insert_or_assign(key, value);
    }
    pending_ = {};
    return {};
}

std::string MemoryMedium::write(const Batch& batch) {
    if (batch.clear_first) {
        values_.clear();
    }
    for (const auto& [key, value] : batch.writes) {
        values_.insert_or_assign(key, value);
    }
    return {};
}

} // namespace platform
