// One run of the driver program spoken to line by line over pipes, on a store file: each command
// is answered before the next is sent, so a test knows exactly what the run has done (and
// committed: every frame commits before its command is answered) when it kills it.
#pragma once

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test {

class DriverSession {
public:
    explicit DriverSession(const std::filesystem::path& store) {
        int to_driver[2] = {-1, -1};
        int from_driver[2] = {-1, -1};
        if (::pipe(to_driver) != 0 || ::pipe(from_driver) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, to_driver[0], 0);
        posix_spawn_file_actions_adddup2(&files, from_driver[1], 1);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        for (const int fd : {to_driver[0], to_driver[1], from_driver[0], from_driver[1]}) {
            posix_spawn_file_actions_addclose(&files, fd);
        }
        const std::string program = std::string(YATZY_BINARY_DIR) + "/main/yatzy-driver";
        std::vector<std::string> words = {program, "--store", store.string()};
        std::vector<char*> argv;
        for (std::string& w : words) {
            argv.push_back(w.data());
        }
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, program.c_str(), &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        ::close(to_driver[0]);
        ::close(from_driver[1]);
        EXPECT_EQ(rc, 0) << program;
        if (rc != 0) {
            pid_ = -1;
            ::close(to_driver[1]);
            ::close(from_driver[0]);
            return;
        }
        in_ = ::fdopen(to_driver[1], "w");
        out_ = ::fdopen(from_driver[0], "r");
    }

    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    ~DriverSession() { kill(); }

    // The command's answer; an answer that is not `ok` fails the test with the command.
    nlohmann::json send(const std::string& line) {
        if (in_ == nullptr || out_ == nullptr) {
            ADD_FAILURE() << "no driver for: " << line;
            return {};
        }
        std::fputs((line + "\n").c_str(), in_);
        std::fflush(in_);
        std::string answer;
        for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) {
            answer.push_back(static_cast<char>(c));
        }
        nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
        EXPECT_TRUE(j.is_object() && j.value("ok", false)) << line << " -> " << answer;
        return j;
    }

    // SIGKILL: nothing after the last answer runs, no quit hook, no last commit.
    void kill() {
        if (pid_ <= 0) {
            return;
        }
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (in_ != nullptr) {
            std::fclose(in_);
            in_ = nullptr;
        }
        if (out_ != nullptr) {
            std::fclose(out_);
            out_ = nullptr;
        }
    }

private:
    pid_t pid_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
};

} // namespace test
