// The preference store over a medium: defaults, reads of pending writes, a frame's writes landing
// in one batch or not at all, and clear() taking effect at once for reads and at commit on disk.
#include "platform/store/preference_store.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

using Values = std::map<std::string, std::int32_t, std::less<>>;

// A medium whose writes can be made to fail; it records every batch it was handed.
class ScriptedMedium final : public StoreMedium {
public:
    explicit ScriptedMedium(Values initial = {})
        : values(std::move(initial)) {}

    Values load_all() override { return values; }

    // Records the batch before looking at `fail`, so `batches` counts attempts, refused ones
    // included. A refusal returns before `values` is touched, which makes each write all or
    // nothing. An empty string means success.
    std::string write(const Batch& batch) override {
        batches.push_back(batch);
        if (fail) {
            return "disk full";
        }
        // The clear has to come before the writes. With coins and bet held and a batch that clears
        // and sets sound, only sound remains; the other order would wipe the batch's own values.
        if (batch.clear_first) {
            values.clear();
        }
        for (const auto& [key, value] : batch.writes) {
            values.insert_or_assign(key, value);
        }
        return {};
    }

    std::string describe() const override { return "scripted"; }

    Values values;
    std::vector<Batch> batches;
    // Stays in force until a test resets it, so every commit in between fails.
    bool fail = false;
};

// The store owns the medium; the fixture keeps a plain pointer to it, valid while the store lives,
// to see what landed and to switch failures on and off.
struct StoreFixture {
    explicit StoreFixture(Values initial = {}) {
        auto owned = std::make_unique<ScriptedMedium>(std::move(initial));
        // Taken before the move, because `owned` is null afterwards.
        medium = owned.get();
        store = std::make_unique<PreferenceStore>(std::move(owned));
    }

    ScriptedMedium* medium;
    std::unique_ptr<PreferenceStore> store;
};

// A default belongs to the call and is not remembered: asking for bet with 100 and then with 7
// gives each caller its own number, `find` still reports nothing, and reading leaves nothing to
// commit.
TEST(PreferenceStore, UnwrittenKeysReadAsEachCallersDefault) {
    StoreFixture f({{"coins", 1500}});
    EXPECT_EQ(f.store->get_int("bet", 100), 100);
    EXPECT_EQ(f.store->get_int("bet", 7), 7);
    EXPECT_FALSE(f.store->find("bet").has_value());
    EXPECT_EQ(f.store->get_int("coins", 1000), 1500);
    EXPECT_EQ(f.store->get_int("Coins", 1000), 1000); // keys are case-sensitive
    EXPECT_FALSE(f.store->has_pending());
}

TEST(PreferenceStore, PendingWritesAreReadBeforeCommitAndLandOnCommit) {
    StoreFixture f({{"coins", 1000}});
    f.store->set_int("coins", 900);
    f.store->set_int("bet", INT32_MIN);
    // The second write to a key replaces the first while both are still pending, here from one end
    // of the 32-bit range to the other.
    f.store->set_int("bet", INT32_MAX);
    EXPECT_EQ(f.store->get_int("coins", 0), 900);
    EXPECT_EQ(f.store->get_int("bet", 0), INT32_MAX);
    EXPECT_EQ(f.store->all(), (Values{{"bet", INT32_MAX}, {"coins", 900}}));
    // The medium still holds 1000 and no bet, so the values read above can only have come from the
    // pending writes.
    EXPECT_EQ(f.medium->values, (Values{{"coins", 1000}}));
    EXPECT_TRUE(f.store->has_pending());

    EXPECT_EQ(f.store->commit(), "");
    EXPECT_FALSE(f.store->has_pending());
    EXPECT_EQ(f.medium->values, (Values{{"bet", INT32_MAX}, {"coins", 900}}));
    // Three calls to `set_int` on two keys reach the medium as a single batch.
    ASSERT_EQ(f.medium->batches.size(), 1u);
    EXPECT_EQ(f.store->get_int("coins", 0), 900);

    // Nothing pending: nothing is written.
    EXPECT_EQ(f.store->commit(), "");
    EXPECT_EQ(f.medium->batches.size(), 1u);
}

TEST(PreferenceStore, FailedCommitLandsNothingAndKeepsTheWholeBatch) {
    const Values before = {{"coins", 1000}, {"day", 4}};
    StoreFixture f(before);
    // The day key is also in `before`, with 4, so a partly landed batch would show either as a
    // changed day or as an extra key.
    const Values date = {{"year", 2024}, {"month", 3},   {"day", 5},
                         {"hour", 10},   {"minute", 15}, {"millisecond", 250}};
    for (const auto& [key, value] : date) {
        f.store->set_int(key, value);
    }
    f.medium->fail = true;
    EXPECT_EQ(f.store->commit(), "disk full");
    EXPECT_EQ(f.medium->values, before);
    EXPECT_TRUE(f.store->has_pending());
    // After the failure the store answers 5 while the medium still holds 4: pending writes win
    // until they land.
    EXPECT_EQ(f.store->get_int("day", 0), 5);

    // A later frame's write joins the kept batch; the retry carries all of it at once.
    f.store->set_int("gift", 1);
    f.medium->fail = false;
    EXPECT_EQ(f.store->commit(), "");
    // One refused attempt and one that landed, both recorded. The second carries the six date keys
    // and gift, seven writes.
    ASSERT_EQ(f.medium->batches.size(), 2u);
    EXPECT_EQ(f.medium->batches.back().writes.size(), date.size() + 1);
    // The batch is merged into what was there: coins, which it does not mention, stays at 1000,
    // and day goes from 4 to 5.
    Values expected = date;
    expected["coins"] = 1000;
    expected["gift"] = 1;
    EXPECT_EQ(f.medium->values, expected);
    EXPECT_FALSE(f.store->has_pending());
}

TEST(PreferenceStore, ClearHidesValuesAtOnceAndForgetsThemOnCommit) {
    StoreFixture f({{"coins", 1000}, {"bet", 300}});
    // Still pending when the clear comes, while coins and bet are already on the medium; the clear
    // must hide both kinds.
    f.store->set_int("exp", 50);
    f.store->clear();
    EXPECT_EQ(f.store->get_int("coins", 7), 7);
    EXPECT_EQ(f.store->get_int("exp", 7), 7);
    EXPECT_TRUE(f.store->all().empty());
    // The clear alone counts as pending work, even with no write waiting.
    EXPECT_TRUE(f.store->has_pending());
    f.store->set_int("sound", 0);
    EXPECT_EQ(f.medium->values.size(), 2u); // the medium is untouched until commit

    f.medium->fail = true;
    EXPECT_NE(f.store->commit(), "");
    EXPECT_EQ(f.store->get_int("coins", 7), 7); // still hidden after a failed commit
    EXPECT_EQ(f.medium->values.size(), 2u);

    f.medium->fail = false;
    EXPECT_EQ(f.store->commit(), "");
    // The clear outlived the failed commit. The retry empties coins and bet and then writes sound;
    // exp, set before the clear, does not come back.
    EXPECT_TRUE(f.medium->batches.back().clear_first);
    EXPECT_EQ(f.medium->values, (Values{{"sound", 0}}));
    EXPECT_EQ(f.store->all(), (Values{{"sound", 0}}));

    // The next batch does not clear again.
    f.store->set_int("coins", 5);
    EXPECT_EQ(f.store->commit(), "");
    EXPECT_FALSE(f.medium->batches.back().clear_first);
    // Had the clear been sent a second time, sound would be gone here.
    EXPECT_EQ(f.medium->values, (Values{{"coins", 5}, {"sound", 0}}));
}

TEST(MemoryMedium, AppliesBatchesAndClears) {
    MemoryMedium medium;
    EXPECT_EQ(medium.describe(), "memory");
    EXPECT_EQ(medium.write({.clear_first = false, .writes = {{"a", 1}, {"b", 2}}}), "");
    // A batch without a clear overwrites only its own keys: b goes from 2 to 5 and a keeps 1.
    EXPECT_EQ(medium.write({.clear_first = false, .writes = {{"b", 5}}}), "");
    EXPECT_EQ(medium.load_all(), (Values{{"a", 1}, {"b", 5}}));
    EXPECT_EQ(medium.write({.clear_first = true, .writes = {{"c", 3}}}), "");
    EXPECT_EQ(medium.load_all(), (Values{{"c", 3}}));
}

} // namespace
} // namespace platform
