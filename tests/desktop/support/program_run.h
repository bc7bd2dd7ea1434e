// Starting the yatzy program from a desktop test: spawned with its arguments, standard error to a
// file, and waited for (or left running, to be ended with end()).
#pragma once

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace test {

// Starts the program; its process id, or -1. Standard error (or the stream `fd`) goes to `file`
// when given.
inline pid_t start_program(std::vector<std::string> args, const std::filesystem::path& file = {},
                           int fd = 2) {
    std::vector<char*> argv;
    for (auto& s : args) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!file.empty()) {
        posix_spawn_file_actions_addopen(&actions, fd, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// Waits for the process; its exit status, or -1 when it did not exit normally.
inline int wait_program(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Ends a program left running (SIGTERM) and waits for it.
inline void end_program(pid_t pid) {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        wait_program(pid);
    }
}

} // namespace test
