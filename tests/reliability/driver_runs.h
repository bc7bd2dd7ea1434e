// Runs of the driver program for the kill tests: spawned reading a script file, with a store and
// a commit log, its answers to a file; the digests its commit log holds; a wait for the log to
// reach a number of lines. The tests kill the runs themselves.
#pragma once

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test {

inline long long setting(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoll(text) : fallback;
}

// The driver program reading the script file, its answers going to `answers`.
inline pid_t spawn_driver(const std::filesystem::path& script, const std::filesystem::path& answers,
                          const std::filesystem::path& store, const std::filesystem::path& log) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, script.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, answers.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const std::string program = std::string(YATZY_BINARY_DIR) + "/main/yatzy-driver";
    std::vector<std::string> words = {program, "--store", store.string(), "--commit-log",
                                      log.string()};
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(rc, 0) << program;
    return rc == 0 ? pid : -1;
}

// The digests of the log's whole lines, in order (a line cut short by the kill is not one).
inline std::vector<std::string> logged_digests(const std::filesystem::path& log) {
    std::ifstream in(log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> digests;
    std::string all = text.str();
    std::size_t start = 0;
    for (std::size_t end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
        std::istringstream line(all.substr(start, end - start));
        std::string frame;
        std::string digest;
        line >> frame >> digest;
        digests.push_back(digest);
    }
    return digests;
}

// Waits (polling) until the log holds `lines` whole lines or the deadline passes.
inline void wait_for_lines(const std::filesystem::path& log, std::size_t lines,
                           std::chrono::steady_clock::time_point deadline) {
    std::uintmax_t seen_size = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(log, ec);
        if (!ec && size != seen_size) {
            seen_size = size;
            if (logged_digests(log).size() >= lines) {
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

} // namespace test
