// The preference store: named 32-bit signed integers that persist between runs.
// Reads see every value written so far; writes are buffered and committed together at the end of
// the frame (the engine calls commit), in one transaction of the medium, so a crash never leaves
// half of a frame's writes on disk. The medium (memory, SQLite file, browser storage) is a
// StoreMedium behind it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Where committed values live. load_all runs once when the store opens; write applies one batch
// atomically: either every change of the batch lands or none does.
class StoreMedium {
public:
    struct Batch {
        bool clear_first = false; // forget every stored value before the writes
        std::map<std::string, std::int32_t, std::less<>> writes;
    };

    virtual ~StoreMedium() = default;
    virtual std::map<std::string, std::int32_t, std::less<>> load_all() = 0;
    // Returns an empty string on success, else what went wrong (naming the file where there is
    // one).
    virtual std::string write(const Batch& batch) = 0;
    virtual std::string describe() const = 0; // "memory", or the file's path

    // Whether a batch that write() accepts is kept beyond this run. False for a run that keeps
    // its values in memory because the store could not be used; such a medium refuses batches
    // (they stay pending) until it can save them, and may be asked with an empty batch.
    virtual bool is_durable() const { return true; }

    // Whether the medium has stopped trying to save for good: nothing more of this run will be
    // kept (another copy of the game saved to the store meanwhile, and its saves win).
    virtual bool gave_up() const { return false; }

    // What happened to the medium since the last ask (reopened, saved again), for the log.
    virtual std::vector<std::string> take_notes() { return {}; }
};

class PreferenceStore {
public:
    explicit PreferenceStore(std::unique_ptr<StoreMedium> medium);

    std::int32_t get_int(std::string_view key, std::int32_t default_value) const;
    void set_int(std::string_view key, std::int32_t value);
    // The value, or nullopt when the key was never written.
    std::optional<std::int32_t> find(std::string_view key) const;
    // Every value as it reads now (committed and pending).
    std::map<std::string, std::int32_t, std::less<>> all() const;
    // Forgets every value; takes effect for reads at once and on the medium at the next commit.
    void clear();

    bool has_pending() const;
    // Writes the pending changes in one batch. On failure they stay pending (the next commit
    // tries again) and the error is returned; an empty string means committed. A medium that is
    // not durable is asked even with nothing pending, so that it can try to save again.
    std::string commit();

    // The error of the latest commit that wrote something, or empty when it succeeded (or none
    // has failed yet): while it is set, values read back may not be on the medium.
    const std::string& failing() const { return failing_; }

    // Commits that failed since the latest one that succeeded.
    int failed_commits() const { return failed_commits_; }

    // Whether what is committed now is kept beyond the run: the medium is durable and the
    // latest commit did not fail. Purchases wait for it before they are confirmed.
    bool is_saving() const { return medium_->is_durable() && failing_.empty(); }

    const StoreMedium& medium() const { return *medium_; }

    StoreMedium& medium() { return *medium_; }

private:
    std::unique_ptr<StoreMedium> medium_;
    std::map<std::string, std::int32_t, std::less<>> committed_;
    StoreMedium::Batch pending_;
    std::string failing_;
    int failed_commits_ = 0;
};

// Values kept in memory only: the store of tests and of a run without a file (starting from the
// values of a store that could be read but not written, when there is one).
class MemoryMedium final : public StoreMedium {
public:
    explicit MemoryMedium(std::map<std::string, std::int32_t, std::less<>> initial = {})
        : values_(std::move(initial)) {}

    std::map<std::string, std::int32_t, std::less<>> load_all() override { return values_; }

    std::string write(const Batch& batch) override;

    std::string describe() const override { return "memory"; }

private:
    std::map<std::string, std::int32_t, std::less<>> values_;
};

} // namespace platform
