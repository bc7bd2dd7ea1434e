// The driver's commit log (`--commit-log FILE`): a store medium around the real one that appends
// one line per commit to FILE, "<frame> <digest>", the digest (platform/store/store_digest.h) being
// that of the whole store once the commit has landed. Each line is written and synced before the
// commit itself, so whatever moment the driver dies at, the store on disk is one the log names:
// the last line's (the commit landed) or the one before (it did not). A commit that then fails
// adds "<frame> <digest> failed"; the log opens with "<frame> <digest> opened" for the store as
// it was found. Owned by the store for the driver's whole run.
#pragma once

#include "platform/store/preference_store.h"

#include <functional>
#include <memory>
#include <string>

namespace yatzy {

class CommitLogMedium final : public platform::StoreMedium {
public:
    // Appends to the file at `path` (creating it); throws std::runtime_error naming the file when
    // it cannot be opened.
    CommitLogMedium(std::unique_ptr<platform::StoreMedium> inner, const std::string& path);
    ~CommitLogMedium() override;
    CommitLogMedium(const CommitLogMedium&) = delete;
    CommitLogMedium& operator=(const CommitLogMedium&) = delete;

    // Where the frame numbers of the lines come from (0 until set).
    void set_frame_source(std::function<std::uint64_t()> frame) { frame_ = std::move(frame); }

    std::map<std::string, std::int32_t, std::less<>> load_all() override;
    // Refuses the batch (it stays pending) when its line cannot be written first.
    std::string write(const Batch& batch) override;

    std::string describe() const override { return inner_->describe(); }

    bool is_durable() const override { return inner_->is_durable(); }

    bool gave_up() const override { return inner_->gave_up(); }

    std::vector<std::string> take_notes() override { return inner_->take_notes(); }

private:
    std::string append(std::uint64_t digest, const char* note);

    std::unique_ptr<platform::StoreMedium> inner_;
    std::string path_;
    int fd_ = -1;
    std::function<std::uint64_t()> frame_;
    std::map<std::string, std::int32_t, std::less<>> values_; // as the store holds them now
};

} // namespace yatzy
