// The engine's end-of-frame commit over a medium that fails: the batch is retried at each next
// frame until it lands, each distinct failure is logged once, the first commit that lands after
// failures is logged too, and while it fails the store says so.
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/debug_log.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform {
namespace {

using Values = std::map<std::string, std::int32_t, std::less<>>;

// Fails with each of the given errors in turn, then writes.
class FailingMedium final : public StoreMedium {
public:
    FailingMedium(std::deque<std::string> errors, Values* landed)
        : errors_(std::move(errors))
        , landed_(landed) {}

    Values load_all() override { return *landed_; }

    // Each call uses up one error from the front of the queue and lands nothing. With three
    // errors, attempts one to three fail and the fourth writes.
    std::string write(const Batch& batch) override {
        ++attempts;
        if (!errors_.empty()) {
            // Copied out first, since `pop_front` destroys the element.
            std::string error = errors_.front();
            errors_.pop_front();
            return error;
        }
        for (const auto& [key, value] : batch.writes) {
            (*landed_)[key] = value;
        }
        return {};
    }

    std::string describe() const override { return "failing"; }

    int attempts = 0;

private:
    std::deque<std::string> errors_;
    // Not owned; the map must outlive the medium.
    Values* landed_;
};

// Runs a headless engine whose store sits on a `FailingMedium`. The medium is moved into the
// options and from there to the backend, so `medium` is only a view of it, taken before the move.
struct FailingRun {
    explicit FailingRun(std::deque<std::string> errors) {
        HeadlessOptions options;
        auto owned = std::make_unique<FailingMedium>(std::move(errors), &landed);
        medium = owned.get();
        options.medium = std::move(owned);
        backend = std::make_unique<HeadlessBackend>(std::move(options));
    }

    Engine& engine() { return backend->engine(); }

    // Taking the log also empties it, so each call returns only the store lines added since the
    // last one. The check that a repeated failure stays silent depends on this.
    std::vector<std::string> store_lines() {
        std::vector<std::string> lines;
        for (const std::string& line : engine().log().take()) {
            // `rfind` with position 0 can match only at the start, so this is a prefix test.
            if (line.rfind("store: ", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Declared before `backend` because members are destroyed in reverse order: the map is still
    // there while the backend goes down.
    Values landed;
    FailingMedium* medium = nullptr;
    std::unique_ptr<HeadlessBackend> backend;
};

TEST(StoreCommit, AFailedWriteIsRetriedEachFrameAndReportedOnceAndSoIsItsRecovery) {
    FailingRun run({"disk full", "disk full", "disk full"});
    PreferenceStore& prefs = run.engine().prefs();
    prefs.set_int("coins", 750);
    prefs.set_int("bet", 300);
    run.backend->frame();
    EXPECT_EQ(run.store_lines(),
              std::vector<std::string>{"store: could not save (disk full); will retry"});
    EXPECT_EQ(prefs.failing(), "disk full");
    EXPECT_TRUE(run.landed.empty());

    prefs.set_int("exp", 40); // a later frame's write joins the batch that waits
    // Attempts two and three, which use up the last two errors. Both give the reason already
    // logged, so no line is added.
    run.backend->frames(2);
    EXPECT_EQ(run.medium->attempts, 3);
    EXPECT_TRUE(run.store_lines().empty()) << "the same failure is reported once";
    EXPECT_TRUE(prefs.has_pending());

    run.backend->frame();
    EXPECT_EQ(run.medium->attempts, 4);
    // Values set before the first failure and during the wait land together, in one attempt.
    EXPECT_EQ(run.landed, (Values{{"bet", 300}, {"coins", 750}, {"exp", 40}}));
    EXPECT_EQ(run.store_lines(),
              std::vector<std::string>{"store: saved again after 3 failed attempts"});
    EXPECT_EQ(prefs.failing(), "");
    EXPECT_FALSE(prefs.has_pending());

    run.backend->frames(3);
    // Three more frames leave the count at 4, so a frame with nothing pending does not call the
    // medium at all.
    EXPECT_EQ(run.medium->attempts, 4) << "nothing pending, nothing written";
}

// Frame one logs the full disk, frame two the locked database, frame three repeats that reason and
// stays silent, and frame four lands. The recovery line counts all three failed attempts, whatever
// their reasons.
TEST(StoreCommit, EachDistinctFailureIsReported) {
    FailingRun run({"disk full", "database is locked", "database is locked"});
    run.engine().prefs().set_int("coins", 5);
    run.backend->frames(4);
    EXPECT_EQ(run.store_lines(),
              (std::vector<std::string>{"store: could not save (disk full); will retry",
                                        "store: could not save (database is locked); will retry",
                                        "store: saved again after 3 failed attempts"}));
    EXPECT_EQ(run.landed, (Values{{"coins", 5}}));
}

} // namespace
} // namespace platform
