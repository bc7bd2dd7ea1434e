// yatzy-driver: the app on the headless backend, driven over standard input and output, one
// command per line and one JSON answer per line (see docs/driver.md). `--store FILE` keeps the
// player's data in an SQLite file; without it the store lives in memory. `--commit-log LOG`
// appends a digest of the store to LOG for each commit.
#include "platform/core/debug_log.h"
#include "platform/store/data_folder_lock.h"

#include "main/driver/driver.h"

#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv) try {
    yatzy::DriverOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--store" && i + 1 < argc) {
            options.store_path = argv[++i];
        } else if (arg == "--commit-log" && i + 1 < argc) {
            options.commit_log_path = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: yatzy-driver [--store FILE] [--commit-log LOG]\n"
                         "Reads one command per line on standard input and answers each with one\n"
                         "line of JSON on standard output. --commit-log appends a digest of the\n"
                         "whole store to LOG for each commit.\n";
            return 0;
        } else {
            std::cerr << "yatzy-driver: unknown argument \"" << arg << "\" (try --help)\n";
            return 2;
        }
    }
    // One copy per data folder: a second driver on the same store's folder changes nothing. A
    // lock that cannot be taken for another reason leaves the store unwritten until it can.
    if (!options.store_path.empty()) {
        const std::string folder = platform::DataFolderLock::folder_of(options.store_path);
        options.folder_lock = std::make_shared<platform::DataFolderLock>(folder);
        if (options.folder_lock->state() == platform::DataFolderLock::State::taken) {
            std::cerr << "yatzy-driver: " << platform::DataFolderLock::already_running(folder)
                      << "\n";
            return 0;
        }
    }
    yatzy::Driver driver(options);
    if (!driver.startup_error().empty()) {
        std::cerr << "yatzy-driver: " << driver.startup_error() << "\n";
    }
    std::string line;
    while (!driver.finished() && std::getline(std::cin, line)) {
        std::cout << driver.handle(line) << "\n" << std::flush;
    }
    // End of input without `quit`: what was written is still committed.
    if (const std::string error = driver.engine().prefs().commit(); !error.empty()) {
        std::cerr << "yatzy-driver: not saved: " << error << "\n";
        return 1;
    }
    return 0;

} catch (const std::exception& e) {

    // A data file that cannot be used (its message names the file and the field).
    std::cerr << "yatzy-driver: " << e.what() << "\n";
    return 1;
}
