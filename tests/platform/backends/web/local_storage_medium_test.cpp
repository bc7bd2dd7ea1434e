// The store's medium in the browser: one entry per key under the "yatzy:" prefix, other entries
// left alone, unreadable entries skipped and named, and a storage that is unavailable or refuses
// a batch reported once, after which the session goes on in memory and the storage keeps the
// last batch that landed whole.
#include "platform/backends/web/local_storage_medium.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using platform::KeyValueStorage;
using platform::LocalStorageMedium;
using platform::PreferenceStore;

// A storage in memory that applies a batch all or nothing, and can be made to refuse.
class FakeStorage final : public KeyValueStorage {
public:
    explicit FakeStorage(std::map<std::string, std::string>& entries)
        : entries_(entries) {}

    bool available = true;
    int refuse_after = -1; // refuse every apply after this many (-1: never)
    int applies = 0;

    Listing list(const std::string& prefix) override {
        Listing out;
        if (!available) {
            out.available = false;
            out.error = "turned off";
            return out;
        }
        for (const auto& [name, value] : entries_) {
            if (name.rfind(prefix, 0) == 0) {
                out.entries.emplace_back(name.substr(prefix.size()), value);
            }
        }
        return out;
    }

    std::string apply(const std::string& prefix, bool clear, const Entries& sets) override {
        ++applies;
        if (!available || (refuse_after >= 0 && applies > refuse_after)) {
            return "the storage is full";
        }
        if (clear) {
            std::erase_if(entries_, [&](const auto& e) { return e.first.rfind(prefix, 0) == 0; });
        }
        for (const auto& [name, value] : sets) {
            entries_[prefix + name] = value;
        }
        return {};
    }

private:
    std::map<std::string, std::string>& entries_;
};

struct Opened {
    std::unique_ptr<PreferenceStore> store;
    FakeStorage* storage = nullptr;
    LocalStorageMedium* medium = nullptr;
};

class LocalStorageMediumTest : public ::testing::Test {
protected:
    Opened open(bool available = true, int refuse_after = -1) {
        auto storage = std::make_unique<FakeStorage>(entries_);
        storage->available = available;
        storage->refuse_after = refuse_after;
        Opened o;
        o.storage = storage.get();
        auto medium = std::make_unique<LocalStorageMedium>(
            std::move(storage), [this](const std::string& line) { log_.push_back(line); });
        o.medium = medium.get();
        o.store = std::make_unique<PreferenceStore>(std::move(medium));
        return o;
    }

    std::map<std::string, std::string> entries_;
    std::vector<std::string> log_;
};

TEST_F(LocalStorageMediumTest, ValuesLiveInOneEntryPerKeyAndComeBackNextTime) {
    entries_["other-site-thing"] = "keep me";
    {
        Opened o = open();
        o.store->set_int("coins", 1500);
        o.store->set_int("user_level", -3);
        ASSERT_EQ(o.store->commit(), "");
        EXPECT_EQ(o.medium->describe(), "the browser's localStorage");
    }
    EXPECT_EQ(entries_["yatzy:coins"], "1500");
    EXPECT_EQ(entries_["yatzy:user_level"], "-3");
    Opened again = open();
    EXPECT_EQ(again.store->get_int("coins", 0), 1500);
    EXPECT_EQ(again.store->get_int("user_level", 0), -3);

    again.store->clear();
    again.store->set_int("exp", 7);
    ASSERT_EQ(again.store->commit(), "");
    EXPECT_EQ(entries_, (std::map<std::string, std::string>{{"other-site-thing", "keep me"},
                                                            {"yatzy:exp", "7"}}));
    EXPECT_TRUE(log_.empty());
}

TEST_F(LocalStorageMediumTest, AnEntryThatIsNotANumberIsSkippedAndNamed) {
    entries_["yatzy:coins"] = "lots";
    entries_["yatzy:exp"] = "2147483648"; // beyond 32 bits
    entries_["yatzy:user_level"] = "4";
    Opened o = open();
    EXPECT_EQ(o.store->get_int("coins", 1000), 1000);
    EXPECT_EQ(o.store->get_int("exp", 0), 0);
    EXPECT_EQ(o.store->get_int("user_level", 1), 4);
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_NE(log_[0].find("\"yatzy:coins\""), std::string::npos);
    EXPECT_EQ(entries_["yatzy:coins"], "lots"); // left for a person to look at
    EXPECT_FALSE(o.medium->lost());
}

TEST_F(LocalStorageMediumTest, AnUnavailableStorageIsReportedOnceAndPlayGoesOnInMemory) {
    Opened o = open(/*available=*/false);
    EXPECT_TRUE(o.medium->lost());
    for (int i = 0; i < 3; ++i) {
        o.store->set_int("coins", 100 * i);
        EXPECT_EQ(o.store->commit(), "");
        EXPECT_FALSE(o.store->has_pending());
    }
    EXPECT_EQ(o.store->get_int("coins", 0), 200);
    EXPECT_EQ(o.storage->applies, 0);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0], "store: the browser's storage cannot be used (turned off); this "
                       "session's progress is kept in memory only");
    EXPECT_EQ(o.medium->describe(), "memory (the browser's storage cannot be used)");
}

TEST_F(LocalStorageMediumTest, AfterARefusedBatchTheStorageKeepsTheLastWholeOne) {
    Opened o = open(true, /*refuse_after=*/1);
    o.store->set_int("coins", 900);
    o.store->set_int("exp", 10);
    ASSERT_EQ(o.store->commit(), "");
    // The payout and its tally go together, or not at all.
    o.store->set_int("coins", 1150);
    o.store->set_int("total_win", 1);
    EXPECT_EQ(o.store->commit(), "");
    EXPECT_TRUE(o.medium->lost());
    // Later batches are not tried: one that fit could leave the storage half of two groups.
    o.store->set_int("exp", 20);
    EXPECT_EQ(o.store->commit(), "");
    EXPECT_EQ(o.storage->applies, 2);
    EXPECT_EQ(entries_,
              (std::map<std::string, std::string>{{"yatzy:coins", "900"}, {"yatzy:exp", "10"}}));
    // This session reads what it wrote.
    EXPECT_EQ(o.store->get_int("coins", 0), 1150);
    EXPECT_EQ(o.store->get_int("exp", 0), 20);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0], "store: could not save to the browser's storage (the storage is full); "
                       "this session's progress is kept in memory only");
}

TEST(StoredInt, OnlyPlainDecimal32BitIntegersRead) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };

    for (const Case& c :
         {Case{"0", 0}, Case{"-7", -7}, Case{"2147483647", 2147483647},
          Case{"-2147483648", -2147483647 - 1}, Case{"2147483648", std::nullopt},
          Case{"", std::nullopt}, Case{"+5", std::nullopt}, Case{" 5", std::nullopt},
          Case{"5 ", std::nullopt}, Case{"1e3", std::nullopt}, Case{"0x10", std::nullopt},
          Case{"99999999999999999999", std::nullopt}}) {
        EXPECT_EQ(platform::parse_stored_int(c.text), c.value) << '"' << c.text << '"';
    }
}

} // namespace
