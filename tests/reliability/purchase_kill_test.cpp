// Coin packs across kills: the driver program takes three purchases in the menu (one of them
// delivered twice in the run) and is killed with SIGKILL, one to three times a round, mostly just
// after a commit's line appears in the log, which is while a grant is being written and before the
// purchase service has been told it is done; then it runs once more to its end. Every run delivers
// all three transactions again, as a store does with purchases it was not told were finished (and,
// harder, with those it was). After every kill the stored coins must be exactly the first daily
// gift's balance plus the packs whose transaction the store records as granted, never a grant
// without its record or a record without its coins; after the last run each pack is granted exactly
// once. YATZY_PURCHASE_ROUNDS sets the number of rounds (30 unless set), YATZY_KILL_SEED the
// seed of the moments.
#include "platform/backends/sqlite/sqlite_medium.h"
#include "platform/sandbox_test_folder.h"

#include "reliability/driver_runs.h"
#include "shop/purchaser.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr long long default_rounds = 30;

struct Delivery {
    const char* product;
    const char* transaction;
    std::int64_t coins;
};

constexpr Delivery deliveries[] = {{"gems_1", "kill-txn-1", 5000},
                                   {"gems_2", "kill-txn-2", 10000},
                                   {"gems_3", "kill-txn-3", 50000}};

// What a fresh store holds once the first daily gift is paid: 1000 shown, plus the gift.
constexpr std::int64_t after_first_gift = 1100;

// The same every run: the menu, the first delivery waiting for the purchase service to start,
// the daily gift (paid on the first run), the other two, and the first once more.
const char* const script_lines[] = {"clock set 2026-01-05T09:00:00.000",
                                    "start",
                                    "iap deliver gems_1 kill-txn-1",
                                    "advance 0.5",
                                    "iap deliver gems_2 kill-txn-2",
                                    "frames 2",
                                    "iap deliver gems_3 kill-txn-3",
                                    "iap deliver gems_1 kill-txn-1",
                                    "frames 3",
                                    "quit"};

class PurchaseKill : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream out(script_);
        for (const char* line : script_lines) {
            out << line << "\n";
        }
    }

    // The store as the last run left it: every value, by key.
    using Values = std::map<std::string, std::int32_t, std::less<>>;

    Values stored() {
        const auto opened = platform::SqliteMedium::open(store_.string());
        EXPECT_NE(opened.medium, nullptr) << opened.error;
        return opened.medium ? opened.medium->load_all() : Values{};
    }

    // Coins and grants agree: the first gift's balance plus each pack recorded as granted, and
    // nothing before the gift. Returns how many packs are recorded.
    int expect_coins_match_grants() {
        const auto values = stored();
        std::int64_t expected = after_first_gift;
        int granted = 0;
        for (const Delivery& d : deliveries) {
            if (values.contains(yatzy::granted_transaction_key(d.transaction))) {
                expected += d.coins;
                ++granted;
            }
        }
        const auto coins = values.find("coins");
        if (!values.contains("gift")) {
            EXPECT_EQ(coins, values.end()) << "coins before the first gift";
            EXPECT_EQ(granted, 0) << "a grant before the first gift";
            return granted;
        }
        EXPECT_NE(coins, values.end());
        if (coins != values.end()) {
            EXPECT_EQ(coins->second, expected) << granted << " packs recorded as granted";
        }
        return granted;
    }

    pid_t spawn() { return test::spawn_driver(script_, answers_, store_, log_); }

    test::TestFolder folder_;
    fs::path script_ = folder_.path() / "purchases.txt";
    fs::path store_ = folder_.path() / "store.sqlite3";
    fs::path log_ = folder_.path() / "commits.log";
    fs::path answers_ = folder_.path() / "answers.jsonl";
};

TEST_F(PurchaseKill, EachPackIsGrantedExactlyOnceAndNoCoinIsLostWhateverTheMomentOfAKill) {
    // A whole run on a fresh store: how many commits it logs, and how long it lasts.
    int status = 0;
    const auto begun = Clock::now();
    const pid_t whole = spawn();
    ASSERT_GT(whole, 0);
    ASSERT_EQ(::waitpid(whole, &status, 0), whole);
    const double run_seconds = std::chrono::duration<double>(Clock::now() - begun).count();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_EQ(expect_coins_match_grants(), 3);
    const std::size_t lines = test::logged_digests(log_).size();
    ASSERT_GE(lines, 5u) << "opened, the gift and three grants";

    const long long rounds = test::setting("YATZY_PURCHASE_ROUNDS", default_rounds);
    std::mt19937_64 rng(static_cast<std::uint64_t>(test::setting("YATZY_KILL_SEED", 7)));
    long long kills = 0;
    long long in_commit = 0;
    long long partly_granted = 0;
    for (long long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        fs::remove(store_);
        const int round_kills = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int k = 0; k < round_kills; ++k) {
            fs::remove(log_);
            const pid_t pid = spawn();
            ASSERT_GT(pid, 0);
            if (std::uniform_int_distribution<int>(0, 3)(rng) != 0) {
                // Just after a commit's line: its grant being written, not yet confirmed.
                const std::size_t line = std::uniform_int_distribution<std::size_t>(2, lines)(rng);
                test::wait_for_lines(log_, line,
                                     Clock::now() +
                                         std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(2 * run_seconds + 1.0)));
                std::this_thread::sleep_for(std::chrono::duration<double>(
                    std::uniform_real_distribution<double>(0.0, 0.002)(rng)));
                ++in_commit;
            } else {
                std::this_thread::sleep_for(std::chrono::duration<double>(
                    std::uniform_real_distribution<double>(0.0, run_seconds)(rng)));
            }
            ::kill(pid, SIGKILL);
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            kills += WIFSIGNALED(status) ? 1 : 0;
            const int granted = expect_coins_match_grants();
            partly_granted += granted > 0 && granted < 3 ? 1 : 0;
        }
        // The run after the kills delivers all three again: what was granted stays granted once.
        fs::remove(log_);
        const pid_t last = spawn();
        ASSERT_GT(last, 0);
        ASSERT_EQ(::waitpid(last, &status, 0), last);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(expect_coins_match_grants(), 3);
        EXPECT_EQ(stored().at("coins"), after_first_gift + 5000 + 10000 + 50000);
        if (HasFailure()) {
            break;
        }
    }
    std::cout << "[ kills ] " << kills << " kills in " << rounds << " rounds of purchases ("
              << in_commit << " just after a commit's line, " << partly_granted
              << " left some packs granted and some not); every pack granted exactly once\n";
    RecordProperty("kills", static_cast<int>(kills));
}

} // namespace
