// The layer check on a scratch copy of the checkout's sources and its layer table
// (docs/architecture.md): the copy as it stands passes, and each include added against the table
// fails it, naming the file, the line and the rule broken.
#include "scripts/run_check.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Outcome = test::CheckOutcome;

// Runs the layer check on a copy of the sources, so a test can add forbidden includes without
// touching the checkout. SetUp() builds the copy with the layer table and the script beside the
// sources, append() adds a line and tells its number, and check() runs the copied script. The
// tests compare the exit status and look for the expected message in the output. The unchanged
// copy must pass, which ties the later failures to the added line.
class CheckLayers : public ::testing::Test {
protected:
    fs::path copy_;

    // The process id in the folder's name keeps test processes that run at the same time apart,
    // and the first removal clears what an interrupted run with the same id may have left.
    void SetUp() override {
        copy_ = fs::temp_directory_path() / ("yatzy-layers-" + std::to_string(::getpid()));
        fs::remove_all(copy_);
        const fs::path source = YATZY_SOURCE_DIR;
        // Every C++ source of the checkout, outside the build folders and the browser tests'
        // packages.
        auto it = fs::recursive_directory_iterator(source);
        // A default-made iterator marks the end of the walk.
        for (; it != fs::recursive_directory_iterator(); ++it) {
            const std::string name = it->path().filename().string();
            if (it->is_directory() &&
                (name.starts_with(".") || name == "build" || name == "node_modules")) {
                // Keeps the walk from entering this folder at the next step; skipping the entry
                // alone would still visit its contents.
                it.disable_recursion_pending();
            } else if (it->is_regular_file() && (name.ends_with(".h") || name.ends_with(".cpp"))) {
                // The path relative to the checkout is kept, since the table judges a source by
                // its folder. copy_file makes no folders, so the parent comes first.
                const fs::path to = copy_ / fs::relative(it->path(), source);
                fs::create_directories(to.parent_path());
                fs::copy_file(it->path(), to);
            }
        }
        fs::create_directories(copy_ / "scripts");
        fs::create_directories(copy_ / "docs");
        fs::copy_file(source / "docs" / "architecture.md", copy_ / "docs" / "architecture.md");
        fs::copy_file(source / "scripts" / "check-layers.sh",
                      copy_ / "scripts" / "check-layers.sh");
    }

    void TearDown() override { fs::remove_all(copy_); }

    // Appends one line to a file of the copy (made if missing); returns the line's number.
    int append(const std::string& file, const std::string& line) {
        fs::create_directories((copy_ / file).parent_path());
        int lines = 0;
        {
            // The block closes the reader before the file is opened for writing. A missing file
            // gives no lines, so the new line is number 1. The count holds for files that end with
            // a newline; otherwise the added text would join the last line.
            std::ifstream in(copy_ / file);
            for (std::string l; std::getline(in, l);) {
                ++lines;
            }
        }
        // The unnamed stream closes at the end of the statement, so the line is on disk before the
        // check runs.
        std::ofstream(copy_ / file, std::ios::app) << line << "\n";
        return lines + 1;
    }

    Outcome check() { return test::run_check(copy_ / "scripts" / "check-layers.sh", copy_); }
};

TEST_F(CheckLayers, TheSourcesAsTheyStandPass) {
    const Outcome o = check();
    EXPECT_EQ(o.status, 0) << o.output;
}

TEST_F(CheckLayers, AnIncludeUpOrAcrossTheTableFailsNamingFileLineAndRule) {
    struct Case {
        std::string file;
        std::string include;
        std::string rule;
    };

    // The rules are the beginnings of the expected messages, some cut inside the bracket, and
    // cover includes that point up, across, to a backend and to the tests.
    const Case cases[] = {
        {"base/stored_math.h", "match/dice.h", "base/ may not include match/ (it points up"},
        {"presentation/sounds.cpp", "progress/menu.h",
         "presentation/ may not include progress/ (it points up"},
        {"shop/store.cpp", "services/notifications.h",
         "shop/ may not include services/ (it points across"},
        {"platform/core/engine.cpp", "scenes/scenes.h", "platform/core/ may not include scenes/"},
        {"platform/anim/easing.cpp", "platform/core/engine.h",
         "platform/anim/ may not include platform/core/ (it points up"},
        {"scenes/ui_kit.cpp", "platform/backends/headless/headless_backend.h",
         "scenes/ may not include platform/backends/"},
        {"match/dice.cpp", "tests/support/headless_fixture.h", "match/ may not include tests/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " -> " + c.include);
        const fs::path file = copy_ / c.file;
        const fs::path kept = copy_ / (c.file + ".kept");
        fs::copy_file(file, kept);
        const int line = append(c.file, "#include \"" + c.include + "\"");
        const Outcome o = check();
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.output.find(c.file + ":" + std::to_string(line) + ": includes \"" + c.include +
                                "\": " + c.rule),
                  std::string::npos)
            << o.output;
        // Puts the kept file back over the changed one, so the next case starts from clean sources
        // and has a single forbidden include.
        fs::rename(kept, file);
    }
}

TEST_F(CheckLayers, ASourceInAFolderWithoutARowFails) {
    // The copy needs no such folder beforehand, as append() makes it.
    append("extras/helper.cpp", "int helper() { return 1; }");
    const Outcome o = check();
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.output.find("extras/helper.cpp: in no row of the layer table"), std::string::npos)
        << o.output;
}

} // namespace
