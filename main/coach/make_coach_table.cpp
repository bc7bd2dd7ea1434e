// make_coach_table: works out the coach's table of expected points for every turn-start state and
// writes it to a file, which the desktop game and the driver read and the browser game fetches
// when the coach is first turned on. The build runs it; `--rules official` makes the classic
// rules' table instead (for comparison only); `--compare GAMES` plays that many games of fair
// dice and counts the decisions that rounding the values to the file's grid changes.
#include "main/coach/grid_cost.h"
#include "solver/value_table.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using yatzy::solver::ValueTable;

int usage() {
    std::fprintf(stderr, "usage: make_coach_table [--rules match|official] [--compare GAMES "
                         "[--seed N]] [FILE]\n");
    return 2;
}

// Whole or not at all: a build stopped while writing leaves no cut table under the real name.
bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string part = path + ".part";
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            return false;
        }
    }
    return std::rename(part.c_str(), path.c_str()) == 0;
}

void compare(const ValueTable& exact, const ValueTable& rounded, long games, std::uint64_t seed) {
    const auto start = std::chrono::steady_clock::now();
    const yatzy::coach::GridCost c = yatzy::coach::measure_grid_cost(exact, rounded, games, seed);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("the grid of 1/%d point against unrounded values, %ld games (seed %llu, %.1f s):\n",
                ValueTable::value_scale, c.games, static_cast<unsigned long long>(seed), seconds);
    std::printf("  holds changed: %ld of %ld (%.4f%%)\n", c.holds_changed, c.holds,
                c.holds > 0 ? 100.0 * static_cast<double>(c.holds_changed) / c.holds : 0.0);
    std::printf("  categories changed: %ld of %ld (%.4f%%)\n", c.categories_changed, c.categories,
                c.categories > 0 ? 100.0 * static_cast<double>(c.categories_changed) / c.categories
                                 : 0.0);
    std::printf("  points given away: %.6f in all, %.8f a game\n", c.points_lost,
                c.games > 0 ? c.points_lost / static_cast<double>(c.games) : 0.0);
    std::printf("  mean final total of the games: %.3f\n", c.mean_total);
    std::printf("  value of a new game: %.6f unrounded, %.6f on the grid\n", exact.new_game_value(),
                rounded.new_game_value());
}

} // namespace

int main(int argc, char** argv) {
    const char* out = nullptr;
    auto rules = yatzy::solver::Rules::match;
    long games = 0;
    std::uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rules") == 0 && i + 1 < argc) {
            const char* name = argv[++i];
            if (std::strcmp(name, "official") == 0) {
                rules = yatzy::solver::Rules::official;
            } else if (std::strcmp(name, "match") != 0) {
                std::fprintf(stderr, "make_coach_table: unknown rules %s (match, official)\n",
                             name);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--compare") == 0 && i + 1 < argc) {
            games = std::strtol(argv[++i], nullptr, 10);
            if (games <= 0) {
                return usage();
            }
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (out == nullptr && argv[i][0] != '-') {
            out = argv[i];
        } else {
            return usage();
        }
    }
    if (games > 0 && rules != yatzy::solver::Rules::match) {
        std::fprintf(stderr, "make_coach_table: --compare plays this game's rules only\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const ValueTable exact = ValueTable::build_exact(rules);
    const ValueTable table = exact.rounded();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "expected final total of a new game: %.4f (%.4f on the grid; worked out in %.2f s)\n",
        exact.new_game_value(), table.new_game_value(), seconds);
    if (games > 0) {
        compare(exact, table, games, seed);
    }
    if (out != nullptr) {
        const auto bytes = table.serialize();
        if (!write_file(out, bytes)) {
            std::fprintf(stderr, "make_coach_table: cannot write %s\n", out);
            return 1;
        }
        std::printf("%s: %zu bytes\n", out, bytes.size());
    }
    return 0;
}
