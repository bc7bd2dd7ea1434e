// Turns across kills: the driver program plays a seeded match on a store file and is killed with
// SIGKILL at chosen moments of a turn, then started again (on another seed) and the match taken
// up from the menu's offer. The player's turn, killed while the dice tumble, after a hold, after a
// roll, with the extra roll offered and after it was bought, comes back with the same dice at
// rest, the same holds, rolls left, lights and offer. The opponent's turn, killed at a random
// moment, writes the same category and score as the same match played unkilled. The
// YATZY_TURN_KILL_ROUNDS sets the rounds (3 unless set; 2 in the sanitizer build),
// YATZY_KILL_SEED the seed of the moments.
#include "platform/sandbox_test_folder.h"

#include "reliability/driver_runs.h"
#include "reliability/driver_session.h"

#include <array>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <random>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

#if defined(__SANITIZE_ADDRESS__)
constexpr long long default_rounds = 2;
#else
constexpr long long default_rounds = 3;
#endif

// The opponent's turns played in each round: the kills fall in them at random.
constexpr int opponent_turns = 4;

// What the player's turn shows, as the driver reads it.
struct TurnView {
    int count = 0;
    std::array<int, 5> faces{};
    std::array<bool, 5> held{};
    std::array<bool, 5> on_table{}; // the die is up at full size
    std::array<bool, 3> lights{};
    bool offer = false;

    bool operator==(const TurnView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TurnView& v) {
    out << "count " << v.count << " faces";
    for (int i = 0; i < 5; ++i) {
        out << " " << v.faces[static_cast<std::size_t>(i)]
            << (v.held[static_cast<std::size_t>(i)] ? "*" : "")
            << (v.on_table[static_cast<std::size_t>(i)] ? "" : "_");
    }
    return out << " lights " << v.lights[0] << v.lights[1] << v.lights[2] << " offer " << v.offer;
}

class TurnKill : public ::testing::Test {
protected:
    void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }

    // A new run of the app on the store, its clock and network set, the menu up.
    std::unique_ptr<test::DriverSession> launch(std::uint64_t seed) {
        auto d = std::make_unique<test::DriverSession>(store_);
        for (const std::string& line :
             {std::string("clock set 2026-01-05T09:00:00.000"), std::string("net on"),
              std::string("ads earn"), "seed " + std::to_string(seed), std::string("start"),
              std::string("advance 0.5")}) {
            d->send(line);
        }
        return d;
    }

    // A fresh store with the coins for the stake and today's gift given.
    void fresh_store() {
        fs::remove(store_);
        test::DriverSession d(store_);
        for (const char* line :
             {"prefs set coins 10000", "prefs set bet 300", "prefs set gift 1",
              "prefs set year 2026", "prefs set month 1", "prefs set day 6", "prefs set hour 9",
              "prefs set minute 0", "prefs set millisecond 0", "quit"}) {
            d.send(line);
        }
    }

    // The match started from the menu, classic or rival.
    static void start_match(test::DriverSession& d, bool rival) {
        d.send(rival ? "click Menu.open_choosing_multi" : "click Menu.open_choosing");
        d.send("advance 0.6");
        d.send("click Menu.play");
        d.send("advance 10");
        ASSERT_EQ(d.send("scene").value("scene", ""), "game");
    }

    // The app after a kill: the match taken up from the menu's offer.
    std::unique_ptr<test::DriverSession> restart(std::uint64_t seed) {
        std::unique_ptr<test::DriverSession> d = launch(seed);
        EXPECT_TRUE(d->send("get Menu.resume_offer").value("active_in_hierarchy", false));
        d->send("click Menu.resume_match");
        d->send("frames 3");
        EXPECT_EQ(d->send("scene").value("scene", ""), "game");
        return d;
    }

    static TurnView view(test::DriverSession& d) {
        TurnView v;
        v.count = d.send("state GameManager")["fields"].value("count", -9);
        for (std::size_t i = 0; i < 5; ++i) {
            const json die = d.send("get GameManager.dice_list[" + std::to_string(i) + "]");
            v.faces[i] = die.value("value", -9);
            v.held[i] = die.value("isLocked", false);
            v.on_table[i] = die["scale"][0].get<double>() > 0.99;
        }
        for (std::size_t i = 0; i < 3; ++i) {
            v.lights[i] =
                d.send("get GameManager.lights[" + std::to_string(i) + "]").value("active", false);
        }
        v.offer = d.send("get GameManager.extra_roll_button").value("active", false);
        return v;
    }

    // The dice do not move from one frame to the next.
    static bool at_rest(test::DriverSession& d) {
        std::vector<json> before;
        for (int i = 0; i < 5; ++i) {
            before.push_back(
                d.send("get GameManager.dice_list[" + std::to_string(i) + "]")["rotation"]);
        }
        d.send("frames 2");
        for (int i = 0; i < 5; ++i) {
            const json now =
                d.send("get GameManager.dice_list[" + std::to_string(i) + "]")["rotation"];
            if (now != before[static_cast<std::size_t>(i)]) {
                return false;
            }
        }
        return true;
    }

    // The opponent's sheet and total as the table shows them.
    static std::vector<std::string> opponent(test::DriverSession& d) {
        std::vector<std::string> sheet;
        for (int c = 0; c < 13; ++c) {
            sheet.push_back(d.send("get GameManager.main_op_texts[" + std::to_string(c) + "]")
                                .value("text", "?"));
        }
        sheet.push_back(d.send("get GameManager.op_score_text").value("text", "?"));
        return sheet;
    }

    static bool players_turn(test::DriverSession& d) {
        return d.send("state GameManager")["fields"].value("turn", "") == "Player";
    }

    // Frames until the turn is the player's again; the virtual seconds it took.
    static double until_players_turn(test::DriverSession& d) {
        double waited = 0.0;
        while (!players_turn(d) && waited < 40.0) {
            d.send("advance 0.25");
            waited += 0.25;
        }
        EXPECT_TRUE(players_turn(d));
        return waited;
    }

    // The player's turn `turn` of the round's script: two rolls with a hold between, and the
    // category of that turn written; the opponent's turn is under way when it returns.
    static void play_players_turn(test::DriverSession& d, int turn, std::uint64_t seed) {
        d.send("click GameManager.roll_button");
        d.send("advance 1.8");
        d.send("click GameManager.dice_list[" + std::to_string((seed + turn) % 5) + "]");
        d.send("click GameManager.roll_button");
        d.send("advance 1.8");
        const int category =
            static_cast<int>((seed * 7 + static_cast<std::uint64_t>(turn) * 5) % 13);
        d.send("click GameManager.writers[" + std::to_string(category) + "]");
        d.send("click GameManager.play_button");
        d.send("advance 1.45"); // the flight lands: the opponent's turn has begun
        ASSERT_FALSE(players_turn(d));
    }

    test::TestFolder folder_;
    fs::path store_ = folder_.path() / "store.sqlite3";
};

TEST_F(TurnKill, APlayersTurnComesBackAsItStoodAtEachKill) {
    const long long rounds = test::setting("YATZY_TURN_KILL_ROUNDS", default_rounds);
    long long kills = 0;
    for (long long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        const auto seed = static_cast<std::uint64_t>(2000 + round);
        fresh_store();
        std::unique_ptr<test::DriverSession> d = launch(seed);
        start_match(*d, round % 2 == 1);
        if (round > 0) {
            play_players_turn(*d, 0, seed); // a turn of each side behind it
            until_players_turn(*d);
        }
        // Each step of the turn, then a kill and the match taken up on another seed.
        const std::vector<std::pair<std::string, std::vector<std::string>>> steps = {
            {"while the dice tumble", {"click GameManager.roll_button", "advance 0.4"}},
            {"after a hold", {"click GameManager.dice_list[" + std::to_string(seed % 5) + "]"}},
            {"after a release and a hold",
             {"click GameManager.dice_list[" + std::to_string(seed % 5) + "]",
              "click GameManager.dice_list[" + std::to_string((seed + 2) % 5) + "]"}},
            {"after a roll", {"click GameManager.roll_button", "advance 1.8"}},
            {"with the extra roll offered", {"click GameManager.roll_button", "advance 1.8"}},
            {"after the extra roll was bought",
             {"click GameManager.extra_roll_button", "frames 3", "advance 0.5"}},
            {"after the extra roll", {"click GameManager.roll_button", "advance 1.8"}},
        };
        std::uint64_t run = 0;
        for (const auto& [what, lines] : steps) {
            SCOPED_TRACE(what);
            for (const std::string& line : lines) {
                d->send(line);
            }
            const TurnView before = view(*d);
            d->kill();
            kills += 1;
            d = restart(seed * 100 + ++run);
            EXPECT_TRUE(at_rest(*d));
            EXPECT_EQ(view(*d), before);
        }
        const TurnView last = view(*d);
        EXPECT_EQ(last.count, -1);
        EXPECT_TRUE(last.offer);
        d->send("quit");
    }
    std::cout << "[ turn kills ] " << kills << " kills in the player's turns of " << rounds
              << " rounds\n";
}

TEST_F(TurnKill, AnOpponentsTurnKilledAnywhereWritesWhatTheUnkilledMatchWrote) {
    const long long rounds = test::setting("YATZY_TURN_KILL_ROUNDS", default_rounds);
    std::mt19937_64 rng(static_cast<std::uint64_t>(test::setting("YATZY_KILL_SEED", 7)));
    long long kills = 0;
    for (long long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        const auto seed = static_cast<std::uint64_t>(3000 + round);
        const bool rival = round % 2 == 1;

        // The match unkilled: the opponent's sheet after each of its turns, and how long each ran.
        fresh_store();
        std::vector<std::vector<std::string>> sheets;
        std::vector<double> lengths;
        {
            std::unique_ptr<test::DriverSession> d = launch(seed);
            start_match(*d, rival);
            for (int turn = 0; turn < opponent_turns; ++turn) {
                play_players_turn(*d, turn, seed);
                lengths.push_back(until_players_turn(*d));
                sheets.push_back(opponent(*d));
            }
            d->send("quit");
        }

        // The same match, killed at a random moment of a random opponent's turn.
        for (int kill = 0; kill < 2; ++kill) {
            const int turn = std::uniform_int_distribution<int>(0, opponent_turns - 1)(rng);
            const double at = std::uniform_real_distribution<double>(
                0.0, lengths[static_cast<std::size_t>(turn)])(rng);
            SCOPED_TRACE("the opponent's turn " + std::to_string(turn + 1) + " at " +
                         std::to_string(at) + " s");
            fresh_store();
            std::unique_ptr<test::DriverSession> d = launch(seed);
            start_match(*d, rival);
            for (int t = 0; t <= turn; ++t) {
                play_players_turn(*d, t, seed);
                if (t < turn) {
                    until_players_turn(*d);
                }
            }
            d->send("advance " + std::to_string(at));
            d->kill();
            kills += 1;
            d = restart(seed + 777 + static_cast<std::uint64_t>(kill));
            until_players_turn(*d);
            EXPECT_EQ(opponent(*d), sheets[static_cast<std::size_t>(turn)]);
            d->send("quit");
        }
    }
    std::cout << "[ turn kills ] " << kills << " kills in the opponent's turns of " << rounds
              << " rounds\n";
}

} // namespace
