// Runs one of the checkout's check scripts on a tree, as make test does, and keeps what it said.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace test {

struct CheckOutcome {
    int status = -1;    // the script's exit status; -1 when it did not exit
    std::string output; // standard output and error together
};

inline CheckOutcome run_check(const std::filesystem::path& script,
                              const std::filesystem::path& root) {
    CheckOutcome o;
    const std::string command = "bash '" + script.string() + "' '" + root.string() + "' 2>&1";
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, p) != nullptr) {
            o.output += buffer;
        }
        const int raw = pclose(p);
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    return o;
}

} // namespace test
