// make_coach_table: works out the coach's table of expected points for every turn-start state and
// writes it to a file, which the browser game fetches when the coach is first turned on. The build
// runs it; `--rules official` makes the classic rules' table instead (for comparison only).
#include "solver/value_table.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

int main(int argc, char** argv) {
    const char* out = nullptr;
    auto rules = yatzy::solver::Rules::match;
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
        } else if (out == nullptr && argv[i][0] != '-') {
            out = argv[i];
        } else {
            std::fprintf(stderr, "usage: make_coach_table [--rules match|official] [FILE]\n");
            return 2;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const auto table = yatzy::solver::ValueTable::build(rules);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("expected final total of a new game: %.4f (worked out in %.2f s)\n",
                table.new_game_value(), seconds);
    if (out != nullptr) {
        const auto bytes = table.serialize();
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::fprintf(stderr, "make_coach_table: cannot write %s\n", out);
            return 1;
        }
        std::printf("%s: %zu bytes\n", out, bytes.size());
    }
    return 0;
}
