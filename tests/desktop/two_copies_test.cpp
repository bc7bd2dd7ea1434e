// Two copies of the desktop game on one data folder: the second says in one line that the game is
// already running with that folder, shows it in its window, exits with status 0 and changes
// nothing in the folder; once the first has gone, a copy starts as usual.
#include "platform/backends/gl/png_file.h"

#include "support/program_run.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            out[entry.path().string()] = read_text(entry.path());
        }
    }
    return out;
}

TEST(TwoCopies, TheSecondGameOnAFolderSaysSoAndChangesNothing) {
    const fs::path dir = fs::path(YATZY_BINARY_DIR) / "tests" / "desktop" / "two_copies";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "wait.txt") << "advance 60\n";
    const pid_t first = test::start_program({YATZY_GAME, "--data-dir", (dir / "data").string(),
                                             "--window", "405x720", "--scene", "game", "--script",
                                             (dir / "wait.txt").string()});
    ASSERT_GT(first, 0);
    // The first copy is up once its store is made and its first frames are committed (a wait on
    // another process: it runs in real time).
    for (int i = 0; i < 200 && !fs::exists(dir / "data" / "store.sqlite3"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const auto before = contents(dir / "data");
    ASSERT_FALSE(before.empty());

    const fs::path shot = dir / "second.png";
    const int status = test::wait_program(
        test::start_program({YATZY_GAME, "--data-dir", (dir / "data").string(), "--window",
                             "405x720", "--screenshot", shot.string(), "--after", "0.5"},
                            dir / "second.err"));
    EXPECT_EQ(status, 0);
    const std::string errors = read_text(dir / "second.err");
    EXPECT_NE(errors.find("already running with the data folder"), std::string::npos) << errors;
    EXPECT_EQ(contents(dir / "data"), before) << "nothing in the folder changed";
    std::string error;
    const platform::Bitmap frame = platform::gl::read_png(shot.string(), &error);
    ASSERT_EQ(error, "") << "the message is shown in a window";
    EXPECT_EQ(frame.width, 405);

    test::end_program(first);
    const int again = test::wait_program(test::start_program(
        {YATZY_GAME, "--data-dir", (dir / "data").string(), "--window", "405x720", "--frames", "3"},
        dir / "third.err"));
    EXPECT_EQ(again, 0);
    EXPECT_EQ(read_text(dir / "third.err").find("already running"), std::string::npos);
}

} // namespace
