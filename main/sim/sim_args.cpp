// Parsing of yatzy-sim's options: each takes one whole number within its range.
#include "main/sim/sim_args.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <thread>

namespace yatzy::sim {

namespace {

// Accepts digits only: from_chars skips no spaces, and a leading sign is refused up front.
// Overflow past 64 bits comes back in ec, so it fails here instead of wrapping. On false, out may
// still hold the parsed number (when only the range test failed), so callers must not use it then.
bool whole(const std::string& text, std::uint64_t lo, std::uint64_t hi, std::uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // p == end refuses trailing characters: "100x" parses as 100 but stops at the x. The range is
    // tested last, once the number is known to be complete.
    return ec == std::errc() && p == end && out >= lo && out <= hi;
}

} // namespace

// The ranges and defaults written here are repeated by hand from the numeric table in
// parse_sim_args and from the defaults of SimArgs; change them together.
std::string sim_usage() {
    return "usage: yatzy-sim [--matches N] [--jobs J] [--seed S] [--stake X] [--per-player M]\n"
           "                 [--multi] [--player careful|optimal|win] [--dice-assist on|off]\n"
           "                 [--chances]\n"
           "Plays whole matches of the real game headless, in virtual time, from the menu's\n"
           "stake to the end panel and back, with an automatic player that holds dice and\n"
           "writes categories by their expected value. Prints one JSON object.\n"
           "  --matches N     matches in all (1 to 10000000; default 100)\n"
           "  --jobs J        processes that share them (1 to 64; default: one per processor)\n"
           "  --seed S        the run's seed; each match's own seed comes from S and its\n"
           "                  index, so the figures do not depend on J (default 1)\n"
           "  --stake X       the stake of every match, 100 to 1000 in steps of 100 (default 100)\n"
           "  --per-player M  matches each simulated player plays in a row from a fresh install\n"
           "                  (1 to 1000000; default 10)\n"
           "  --multi         the multiplayer game type (its loading wait first)\n"
           "  --player P      careful (default): the automatic player above; optimal: the\n"
           "                  coach's choices for the most points, optimal play for these\n"
           "                  rules with fair dice; win: the coach's choices for the best\n"
           "                  chance to win (exact over the last four turns)\n"
           "  --dice-assist A on (default): the game helps new and losing players' rolls as\n"
           "                  it does; off: every roll of the player is fair\n"
           "  --chances       with the coach's players: its chance to win at the start of each\n"
           "                  turn beside the outcome (chance_by_turn), estimated before the\n"
           "                  last turns\n"
           "  --help          this text\n";
}

// Walks the arguments once, left to right, and stops at the first mistake with error set and args
// left empty. Options may come in any order, and a repeated one takes its last value. Rules that
// join two options wait until the loop is done.
ParsedSimArgs parse_sim_args(const std::vector<std::string>& argv) {
    SimArgs a;
    ParsedSimArgs out;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Help does not end the parsing, so a mistake elsewhere on the line is still reported
            // as an error.
            a.help = true;
            continue;
        }
        if (arg == "--multi") {
            a.multi = true;
            continue;
        }
        if (arg == "--chances") {
            a.chances = true;
            continue;
        }
        if (arg == "--player") {
            // A missing value becomes an empty string, which fails the test below with the same
            // message as a wrong word.
            const std::string who = i + 1 < argv.size() ? argv[i + 1] : std::string();
            if (who != "careful" && who != "optimal" && who != "win") {
                out.error = "--player takes careful, optimal or win";
                return out;
            }
            // Steps over the value so that the loop does not read it as an option of its own.
            ++i;
            a.player = who == "optimal" ? SimPlayer::optimal
                       : who == "win"   ? SimPlayer::win
                                        : SimPlayer::careful;
            continue;
        }
        if (arg == "--dice-assist") {
            const std::string on = i + 1 < argv.size() ? argv[i + 1] : std::string();
            if (on != "on" && on != "off") {
                out.error = "--dice-assist takes on or off";
                return out;
            }
            ++i;
            a.dice_assist = on == "on";
            continue;
        }

        struct Numeric {
            const char* name;
            std::uint64_t lo;
            std::uint64_t hi;
            const char* range;
        };

        // Both bounds are inclusive, and range is the wording shown in the messages. Apart from
        // the seed, each upper bound fits an int, which the casts below rely on. The lower bound
        // of 1 for --jobs keeps 0 free to mean "not given".
        static const Numeric numeric[] = {
            {"--matches", 1, 10'000'000, "1 to 10000000"},
            {"--jobs", 1, 64, "1 to 64"},
            {"--seed", 0, std::numeric_limits<std::uint64_t>::max(), "0 to 18446744073709551615"},
            {"--stake", 100, 1000, "100 to 1000 in steps of 100"},
            {"--per-player", 1, 1'000'000, "1 to 1000000"},
        };
        const Numeric* option = nullptr;
        for (const Numeric& n : numeric) {
            if (arg == n.name) {
                option = &n;
            }
        }
        if (option == nullptr) {
            out.error = "unknown argument \"" + arg + "\"";
            return out;
        }
        if (i + 1 >= argv.size()) {
            out.error = arg + " needs a value (" + option->range + ")";
            return out;
        }
        // The check above guarantees that this element exists; the increment also consumes the
        // value.
        const std::string& text = argv[++i];
        std::uint64_t v = 0;
        const bool stake = arg == "--stake";
        // The step of 100 is tested apart from the range: 250 lies within 100 to 1000 but is
        // refused because 250 % 100 is 50.
        if (!whole(text, option->lo, option->hi, v) || (stake && v % 100 != 0)) {
            out.error =
                arg + " takes a whole number from " + option->range + ", not \"" + text + "\"";
            return out;
        }
        if (arg == "--matches") {
            a.matches = static_cast<int>(v);
        } else if (arg == "--jobs") {
            a.jobs = static_cast<int>(v);
        } else if (arg == "--seed") {
            a.seed = v;
        } else if (stake) {
            // The last branch takes whatever name is left, now only --per-player. A new row in the
            // table needs its own branch before it, or its value would land in per_player.
            a.stake = static_cast<int>(v);
        } else {
            a.per_player = static_cast<int>(v);
        }
    }
    // Tested after the loop so that --chances may come before or after --player. As careful is the
    // default, --chances alone is refused too.
    if (a.chances && a.player == SimPlayer::careful) {
        out.error = "--chances needs --player optimal or win (the coach's chances)";
        return out;
    }
    if (a.jobs == 0) {
        // hardware_concurrency may return 0 when the count is not known; the clamp turns that into
        // one job. It also holds a large machine to the limit for a typed value: 96 processors
        // give 64 jobs.
        a.jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
    }
    out.args = a;
    return out;
}

} // namespace yatzy::sim
