// Matches across kills: the driver program plays a seeded match from the menu on a store file and
// is killed with SIGKILL at a random moment (half of them just after a commit's line appears in
// the log, while that commit is being written), then started again: the menu offers the saved
// match, which is resumed and played to its end, itself killed now and then on the way. After
// each kill the store holds a match that a turn boundary of the run saved (its sheets those the
// uninterrupted run had at that point), and the stake is taken exactly when a match is saved;
// the resumed table shows exactly the saved sheets; after the last run the match is over, paid
// and counted once. YATZY_MATCH_KILL_ROUNDS sets the rounds (12 unless set; 4 in the sanitizer
// build), YATZY_KILL_SEED the seed of the moments.
#include "platform/backends/sqlite/sqlite_medium.h"
#include "platform/core/debug_log.h"
#include "platform/sandbox_test_folder.h"
#include "platform/store/preference_store.h"

#include "base/stored_keys.h"
#include "base/stored_math.h"
#include "match/match_save.h"
#include "reliability/driver_runs.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
namespace keys = yatzy::keys;
using Clock = std::chrono::steady_clock;
using Values = std::map<std::string, std::int32_t, std::less<>>;

#if defined(__SANITIZE_ADDRESS__)
constexpr long long default_rounds = 4;
#else
constexpr long long default_rounds = 12;
#endif

constexpr std::int32_t start_coins = 10000;
constexpr std::int32_t stake = 300;
constexpr std::int32_t payout = 750;

// The store before the match: the coins and stake, and today's daily gift given already, so
// that no run pays one and the coins move by the match alone.
const std::vector<std::string> setup_script = {"prefs set coins 10000",   "prefs set bet 300",
                                               "prefs set gift 1",        "prefs set year 2026",
                                               "prefs set month 1",       "prefs set day 6",
                                               "prefs set hour 9",        "prefs set minute 0",
                                               "prefs set millisecond 0", "quit"};

struct Script {
    std::vector<std::string> lines;
    std::size_t first_get = 0; // the answers of the 26 sheet labels, after a resume
};

// A match played through the table's controls, each free category of the player written in a
// seeded order; started from the menu, or resumed from its offer (`resume`, the saved match).
Script match_script(std::uint64_t seed, const std::optional<yatzy::MatchSave>& resume) {
    std::mt19937_64 rng(seed);
    Script s;
    auto& l = s.lines;
    l = {"clock set 2026-01-05T09:00:00.000", "net on", "seed " + std::to_string(seed), "start",
         "advance 0.5"};
    if (resume) {
        l.insert(l.end(), {"click Menu.resume_match", "frames 2"});
        s.first_get = l.size();
        for (const char* side : {"main_my_texts", "main_op_texts"}) {
            for (int c = 0; c < 13; ++c) {
                l.push_back("get GameManager." + std::string(side) + "[" + std::to_string(c) + "]");
            }
        }
        l.push_back("advance 20"); // an opponent's turn under way is played again
    } else {
        const bool rival = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
        l.push_back(rival ? "click Menu.open_choosing_multi" : "click Menu.open_choosing");
        l.insert(l.end(), {"advance 0.6", "click Menu.play", "advance 10"});
    }
    std::vector<int> order;
    for (int c = 0; c < 13; ++c) {
        if (!resume.has_value() || resume->my[static_cast<std::size_t>(c)] < 0) {
            order.push_back(c);
        }
    }
    std::shuffle(order.begin(), order.end(), rng);
    for (const int c : order) {
        l.push_back("click GameManager.roll_button");
        if (std::uniform_int_distribution<int>(0, 1)(rng) == 1) {
            l.push_back("advance 1.8");
            l.push_back("click GameManager.dice_list[" +
                        std::to_string(std::uniform_int_distribution<int>(0, 4)(rng)) + "]");
            l.push_back("click GameManager.roll_button");
        }
        l.insert(l.end(), {"advance 1.8", "click GameManager.writers[" + std::to_string(c) + "]",
                           "click GameManager.play_button", "advance 20"});
    }
    l.insert(l.end(), {"advance 1", "quit"});
    return s;
}

class MatchKill : public ::testing::Test {
protected:
    void write_script(const std::vector<std::string>& lines) {
        std::ofstream out(script_);
        for (const std::string& line : lines) {
            out << line << "\n";
        }
    }

    // Runs the script to its end; false when the driver did not exit cleanly.
    bool run(const std::vector<std::string>& lines) {
        write_script(lines);
        const pid_t pid = test::spawn_driver(script_, answers_, store_, log_);
        int status = 0;
        return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    // Runs the script and kills it at a moment: after `seconds`, or once the commit log holds
    // `line` lines (and a moment more, inside the commit). True when the kill came first.
    bool run_killed(const std::vector<std::string>& lines, double seconds, std::size_t line) {
        write_script(lines);
        fs::remove(log_);
        const pid_t pid = test::spawn_driver(script_, answers_, store_, log_);
        EXPECT_GT(pid, 0);
        if (line == 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        } else {
            test::wait_for_lines(log_, line,
                                 Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(seconds)));
            std::this_thread::sleep_for(std::chrono::microseconds(line % 1500));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        return WIFSIGNALED(status);
    }

    Values stored() {
        const auto opened = platform::SqliteMedium::open(store_.string());
        EXPECT_NE(opened.medium, nullptr) << opened.error;
        return opened.medium != nullptr ? opened.medium->load_all() : Values{};
    }

    std::vector<nlohmann::json> answers() {
        std::vector<nlohmann::json> out;
        std::ifstream in(answers_);
        for (std::string line; std::getline(in, line);) {
            out.push_back(nlohmann::json::parse(line, nullptr, false));
        }
        return out;
    }

    test::TestFolder folder_;
    fs::path script_ = folder_.path() / "script.txt";
    fs::path store_ = folder_.path() / "store.sqlite3";
    fs::path log_ = folder_.path() / "commits.log";
    fs::path answers_ = folder_.path() / "answers.jsonl";
};

std::int32_t get(const Values& v, std::string_view key, std::int32_t fallback = -99) {
    const auto it = v.find(key);
    return it != v.end() ? it->second : fallback;
}

// The saved match of a store, checked as the app checks it (nullopt when none is saved).
std::optional<yatzy::MatchSave> save_of(const Values& v) {
    platform::PreferenceStore prefs{std::make_unique<platform::MemoryMedium>(v)};
    platform::DebugLog log;
    std::optional<yatzy::MatchSave> s = yatzy::match_save::load(prefs, log);
    EXPECT_TRUE(log.take().empty()) << "a saved match the app refuses";
    return s;
}

// The coins, experience, level and match count of a player who started with start_coins and
// played exactly one match to its end with these totals.
void expect_paid_once(const Values& v, int my, int op) {
    EXPECT_EQ(get(v, keys::coins), start_coins - stake + (my >= op ? payout : 0));
    const yatzy::stored_math::LevelResult r = yatzy::stored_math::level_up(my, 1);
    EXPECT_EQ(get(v, keys::exp), r.exp);
    EXPECT_EQ(get(v, keys::user_level), r.level);
    EXPECT_EQ(get(v, keys::number_of_play), 1);
    EXPECT_EQ(get(v, keys::match_saved), 0);
}

TEST_F(MatchKill, AKilledMatchResumesFromItsLastTurnBoundaryAndIsPaidOnce) {
    const long long rounds = test::setting("YATZY_MATCH_KILL_ROUNDS", default_rounds);
    std::mt19937_64 rng(static_cast<std::uint64_t>(test::setting("YATZY_KILL_SEED", 7)));
    long long kills = 0;
    long long resumed = 0;
    for (long long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        const std::uint64_t seed = 1000 + static_cast<std::uint64_t>(round);
        const Script first = match_script(seed, std::nullopt);

        // The match uninterrupted: how long it runs, its commits, its sheets at the end.
        fs::remove(store_);
        ASSERT_TRUE(run(setup_script));
        fs::remove(log_);
        const auto begun = Clock::now();
        ASSERT_TRUE(run(first.lines));
        const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
        const std::size_t lines = test::logged_digests(log_).size();
        const Values reference = stored();
        ASSERT_EQ(get(reference, keys::match_saved), 0);

        fs::remove(store_);
        ASSERT_TRUE(run(setup_script));
        const bool at_commit = round % 2 == 1;
        const double moment = std::uniform_real_distribution<double>(0.0, seconds)(rng);
        const std::size_t line = std::uniform_int_distribution<std::size_t>(2, lines)(rng);
        kills += run_killed(first.lines, at_commit ? 2 * seconds : moment, at_commit ? line : 0);

        std::optional<yatzy::MatchSave> save;
        for (int restart = 0;; ++restart) {
            const Values v = stored();
            save = save_of(v);
            if (!save.has_value()) {
                break;
            }
            // The stake went with the save, in one commit; the sheets are a point of the run.
            EXPECT_EQ(get(v, keys::coins), start_coins - stake);
            for (int c = 0; c < 13; ++c) {
                for (const auto side : {&keys::match_my, &keys::match_op}) {
                    const std::int32_t cell = get(v, side(c));
                    if (restart == 0 && cell != yatzy::MatchSave::free_cell) {
                        EXPECT_EQ(cell, get(reference, side(c))) << side(c);
                    }
                }
            }
            // The app again: the saved match resumed and finished, killed once more now and then.
            const Script again =
                match_script(seed + 500 + static_cast<std::uint64_t>(restart), save);
            if (restart == 0 && std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
                // Within the turns left to play (a run is mostly its turns).
                const double left = seconds * (13 - save->step) / 13.0;
                kills += run_killed(again.lines,
                                    std::uniform_real_distribution<double>(0.0, left)(rng), 0);
                continue;
            }
            ASSERT_TRUE(run(again.lines));
            resumed += 1;
            const std::vector<nlohmann::json> a = answers();
            ASSERT_GT(a.size(), again.first_get + 26);
            for (int c = 0; c < 13; ++c) {
                const auto shown = [&](std::size_t i) {
                    return a[again.first_get + i].value("text", std::string("?"));
                };
                const auto text = [](int cell) {
                    return cell == yatzy::MatchSave::free_cell ? std::string()
                                                               : std::to_string(cell);
                };
                const auto i = static_cast<std::size_t>(c);
                EXPECT_EQ(shown(i), text(save->my[i])) << c;
                EXPECT_EQ(shown(13 + i), text(save->op[i])) << c;
            }
            break;
        }
        Values v = stored();
        if (v.find(keys::match_step) == v.end()) {
            // Killed before the match started: nothing was taken; the match is played afresh.
            EXPECT_EQ(get(v, keys::coins), start_coins);
            ASSERT_TRUE(run(first.lines));
            v = stored();
        }
        // Over, in the first run or a resumed one: both sheets full, paid once for its totals.
        EXPECT_EQ(get(v, keys::match_step), 13);
        expect_paid_once(v, get(v, keys::match_my_score), get(v, keys::match_op_score));
    }
    std::cout << "[ match kills ] " << kills << " kills in " << rounds << " rounds, " << resumed
              << " matches resumed and finished\n";
    RecordProperty("kills", kills);
    EXPECT_GT(resumed, 0);
}

} // namespace
