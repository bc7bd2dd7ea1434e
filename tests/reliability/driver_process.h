// A second copy of the game as its own process: the driver program on a store, asked one command
// at a time over pipes (one line in, one JSON line out), so that it holds the data folder's lock
// for as long as the test keeps it running. Closing its input ends it (the driver commits and
// exits).
#pragma once

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test {

class DriverProcess {
public:
    explicit DriverProcess(const std::filesystem::path& store) {
        ::signal(SIGPIPE, SIG_IGN); // a copy that has gone is an answer, not the test's end
        int in[2];
        int out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, in[0], 0);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        std::string program = std::string(YATZY_BINARY_DIR) + "/main/yatzy-driver";
        std::string flag = "--store";
        std::string path = store.string();
        std::vector<char*> argv = {program.data(), flag.data(), path.data(), nullptr};
        const int rc = posix_spawn(&pid_, program.c_str(), &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        ::close(in[0]);
        ::close(out[1]);
        EXPECT_EQ(rc, 0) << program;
        input_ = ::fdopen(in[1], "w");
        output_ = ::fdopen(out[0], "r");
    }

    ~DriverProcess() { end(); }

    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // The answer to one command; it must be ok.
    nlohmann::json ask(const std::string& line) {
        std::fprintf(input_, "%s\n", line.c_str());
        std::fflush(input_);
        std::string answer;
        for (int c; (c = std::fgetc(output_)) != EOF && c != '\n';) {
            answer.push_back(static_cast<char>(c));
        }
        nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
        EXPECT_TRUE(parsed.is_object() && parsed.value("ok", false)) << line << ": " << answer;
        return parsed;
    }

    // Ends the run as a player closing the game does; returns its exit status.
    int end() {
        if (input_ != nullptr) {
            std::fclose(input_);
            input_ = nullptr;
        }
        if (output_ != nullptr) {
            std::fclose(output_);
            output_ = nullptr;
        }
        int status = -1;
        if (pid_ > 0) {
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* input_ = nullptr;
    FILE* output_ = nullptr;
};

} // namespace test
