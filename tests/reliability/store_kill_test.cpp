// Crash safety of the store: the driver program plays a seeded scripted session on a store file
// with a commit log, and is killed with SIGKILL at random moments, again and again on the same
// file: every other kill at a moment anywhere in the session, the others just after a commit's
// line appears in the log, while SQLite is writing that commit. After every kill the file must open
// cleanly as a store and hold exactly the state of its last commit or the one before (the log is
// written before each commit): never a half-written frame, never a lost commit. The kill moments
// are chosen on the real clock, which is the point here; the game itself runs in virtual time.
// YATZY_KILLS sets the number of kills (100 unless set; 25 in the sanitizer build, whose driver
// runs some four times slower), YATZY_KILL_SEED the seed of the moments.
#include "platform/sandbox_test_folder.h"
#include "platform/store_test_files.h"

#include "reliability/driver_runs.h"
#include "reliability/session_script.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test::logged_digests;
using test::setting;
using test::spawn_driver;
using test::wait_for_lines;

#if defined(__SANITIZE_ADDRESS__)
constexpr long long default_kills = 25;
#else
constexpr long long default_kills = 100;
#endif

class StoreKill : public ::testing::Test {
protected:
    void SetUp() override {
        script_ = folder_.path() / "session.txt";
        std::ofstream out(script_);
        for (const std::string& line : test::scripted_session(20260105, 3)) {
            out << line << "\n";
        }
    }

    test::TestFolder folder_;
    fs::path script_;
    fs::path store_ = folder_.path() / "store.sqlite3";
    fs::path log_ = folder_.path() / "commits.log";
    fs::path answers_ = folder_.path() / "answers.jsonl";
};

TEST_F(StoreKill, EveryKillLeavesTheStoreAsItWasAtTheEndOfSomeCommit) {
    // Runs to the end: that the session plays through, and how long it lasts (the fastest of
    // three, so that the moments below fall within a run).
    double session_seconds = 1e9;
    int status = 0;
    for (int run = 0; run < 3; ++run) {
        fs::remove(store_);
        fs::remove(log_);
        const auto begun = Clock::now();
        const pid_t whole = spawn_driver(script_, answers_, store_, log_);
        ASSERT_GT(whole, 0);
        ASSERT_EQ(::waitpid(whole, &status, 0), whole);
        session_seconds =
            std::min(session_seconds, std::chrono::duration<double>(Clock::now() - begun).count());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const auto session = test::scripted_session(20260105, 3);
    std::ifstream answers(answers_);
    std::size_t answered = 0;
    for (std::string line; std::getline(answers, line); ++answered) {
        ASSERT_NE(line.find("\"ok\":"), std::string::npos) << line;
    }
    EXPECT_EQ(answered, session.size());
    std::vector<std::string> digests = logged_digests(log_);
    ASSERT_GT(digests.size(), 30u) << "the session commits often";
    EXPECT_EQ(test::digest_of_file(store_), digests.back());
    fs::remove(store_);
    fs::remove(log_);

    const long long kills = setting("YATZY_KILLS", default_kills);
    std::mt19937_64 rng(static_cast<std::uint64_t>(setting("YATZY_KILL_SEED", 7)));
    std::uniform_real_distribution<double> moment(0.0, session_seconds);
    std::uniform_real_distribution<double> in_commit(0.0, 0.002);
    const std::size_t session_lines = digests.size();
    std::string expected = platform::digest_text(platform::store_digest({}));
    long long killed = 0;
    long long finished = 0;
    std::size_t commits_seen = 0;
    // A run that ends before its moment is checked all the same, and does not count as a kill.
    for (long long attempt = 0; killed < kills && attempt < 3 * kills; ++attempt) {
        SCOPED_TRACE("run " + std::to_string(attempt + 1));
        fs::remove(log_);
        const pid_t pid = spawn_driver(script_, answers_, store_, log_);
        ASSERT_GT(pid, 0);
        if (attempt % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(moment(rng)));
        } else {
            // In the middle of a commit: its line is logged just before SQLite writes it.
            const std::size_t line =
                std::uniform_int_distribution<std::size_t>(2, session_lines)(rng);
            wait_for_lines(log_, line,
                           Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(2 * session_seconds)));
            std::this_thread::sleep_for(std::chrono::duration<double>(in_commit(rng)));
        }
        ::kill(pid, SIGKILL);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        (WIFSIGNALED(status) ? killed : finished) += 1;

        // The store opens cleanly, and it is the last logged state or the one before it.
        const auto opened = platform::SqliteMedium::open(store_.string());
        ASSERT_NE(opened.medium, nullptr) << opened.error;
        const std::string digest =
            platform::digest_text(platform::store_digest(opened.medium->load_all()));
        digests = logged_digests(log_);
        commits_seen += digests.empty() ? 0 : digests.size() - 1;
        if (digests.empty()) {
            EXPECT_EQ(digest, expected) << "killed before the store was opened";
        } else {
            EXPECT_EQ(digests.front(), expected) << "opened as the last kill left it";
            const bool last = digest == digests.back();
            const bool before = digests.size() >= 2 && digest == digests[digests.size() - 2];
            EXPECT_TRUE(last || before)
                << digest << " is not among the last logged: " << digests.back();
        }
        expected = digest;
    }
    std::cout << "[ kills ] " << killed << " kills during play, " << finished
              << " runs ended first, " << commits_seen << " commits logged, the store intact "
              << "after each (a session lasts " << session_seconds << " s)\n";
    RecordProperty("kills", killed);
    EXPECT_EQ(killed, kills);
}

} // namespace
