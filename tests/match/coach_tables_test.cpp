// The coach's table as the desktop game and the driver load it: only the build's own file, whole
// and unchanged, is read; anything else at its path (other contents, another kind of file,
// another size) is answered by working the table out, with one log line that says why, and never
// blocks, throws or reads without limit. The working out is a quick stand-in here (the real one
// takes seconds), told apart by its address.
#include "platform/core/debug_log.h"
#include "platform/sandbox_test_folder.h"

#include "match/coach_tables.h"
#include "match/game_fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using yatzy::CoachTables;
using yatzy::solver::Rules;
using yatzy::solver::ValueTable;

const fs::path build_table_file = YATZY_BINARY_DIR "/main/assets/coach_table.bin";

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The build's table with `change` made to its bytes.
auto changed(std::function<void(std::vector<std::uint8_t>&)> change) {
    return [change](const fs::path& at) {
        std::vector<std::uint8_t> bytes = read_bytes(build_table_file);
        change(bytes);
        write_bytes(at, bytes);
    };
}

struct FileCase {
    const char* name;
    std::function<void(const fs::path& at)> make; // puts the case at the table's path
    const char* reason;                           // in the log line; null: the file is read
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

const FileCase file_cases[] = {
    {"the build's table", [](const fs::path& at) { fs::copy_file(build_table_file, at); }, nullptr},
    {"a link to the build's table",
     [](const fs::path& at) { fs::create_symlink(build_table_file, at); }, nullptr},
    // Contents
    {"zeros after the header",
     changed([](auto& b) { std::fill(b.begin() + 19, b.end(), std::uint8_t{0}); }), "damaged"},
    {"one bit flipped", changed([](auto& b) { b[b.size() / 3] ^= 0x04; }), "damaged"},
    {"the classic rules' table",
     [](const fs::path& at) {
         write_bytes(at, ValueTable::build(Rules::official, 12).serialize());
     },
     "made for the classic rules"},
    // Kinds of file
    {"nothing", [](const fs::path&) {}, "No such file"},
    {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "is a folder"},
    {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "is a FIFO"},
    {"a link to an endless device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
     "is a device"},
    {"a link to nothing", [](const fs::path& at) { fs::create_symlink(at.string() + ".gone", at); },
     "No such file"},
    // Sizes
    {"empty", [](const fs::path& at) { write_bytes(at, {}); }, "holds 0 bytes"},
    {"cut by one byte", changed([](auto& b) { b.pop_back(); }), "bytes, not"},
    {"one byte more", changed([](auto& b) { b.push_back(0); }), "bytes, not"},
    {"the old format's size (32-bit floats)",
     [](const fs::path& at) { write_bytes(at, std::vector<std::uint8_t>(13 + 4 * 359616, 0)); },
     "holds 1438477 bytes"},
    {"a gigabyte (sparse)",
     [](const fs::path& at) {
         write_bytes(at, {});
         fs::resize_file(at, std::uintmax_t{1} << 30);
     },
     "holds 1073741824 bytes"},
};

class CoachTableFile : public testing::TestWithParam<FileCase> {
protected:
    void SetUp() override {
        CoachTables::reset();
        CoachTables::set_builder([this] {
            ++worked_out_;
            return stand_in_;
        });
    }

    void TearDown() override { CoachTables::reset(); }

    test::TestFolder folder_;
    std::shared_ptr<const ValueTable> stand_in_ =
        std::make_shared<const ValueTable>(ValueTable::build(Rules::match, 13));
    int worked_out_ = 0;
};

TEST_P(CoachTableFile, IsReadOnlyWhenWholeAndOursElseWorkedOut) {
    const FileCase& c = GetParam();
    const fs::path path = folder_.path() / "coach_table.bin";
    c.make(path);
    CoachTables::set_file(path.string());
    // On the worker thread, as the desktop game loads it.
    CoachTables::request();
    const ValueTable* table = CoachTables::wait();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CoachTables::status(), CoachTables::Status::ready);
    const std::string message = CoachTables::take_message();
    if (c.reason == nullptr) {
        EXPECT_EQ(worked_out_, 0);
        EXPECT_NE(table, stand_in_.get());
        EXPECT_NEAR(table->new_game_value(), 268.63, 0.005);
        EXPECT_EQ(message, "CoachTables: read " + path.string());
    } else {
        EXPECT_EQ(worked_out_, 1);
        EXPECT_EQ(table, stand_in_.get());
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_NE(message.find("worked the table out instead"), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoachTableFile, testing::ValuesIn(file_cases),
                         [](const testing::TestParamInfo<FileCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(CoachTableLoad, AFailedWorkingOutIsToldAndTriedAgainAtTheNextRequest) {
    CoachTables::reset();
    test::TestFolder folder;
    CoachTables::set_file((folder.path() / "missing.bin").string());
    CoachTables::set_builder([]() -> std::shared_ptr<const ValueTable> { throw std::bad_alloc(); });
    CoachTables::request();
    EXPECT_EQ(CoachTables::wait(), nullptr);
    EXPECT_EQ(CoachTables::status(), CoachTables::Status::failed);
    EXPECT_NE(CoachTables::take_message().find("working it out failed"), std::string::npos);

    CoachTables::set_file(build_table_file.string());
    CoachTables::request();
    ASSERT_NE(CoachTables::wait(), nullptr);
    EXPECT_EQ(CoachTables::take_message(), "CoachTables: read " + build_table_file.string());
    CoachTables::reset();
}

// What the player sees with a folder at the table's path: the match starts and the coach marks
// the roll from the worked-out table (before, every match start with the coach on aborted).
class CoachTableScene : public test::GameSceneTest {
protected:
    void TearDown() override { CoachTables::reset(); }
};

TEST_F(CoachTableScene, AFolderAtThePathStillGivesTheCoachItsTable) {
    test::TestFolder folder;
    const fs::path path = folder.path() / "coach_table.bin";
    fs::create_directory(path);
    CoachTables::reset();
    CoachTables::set_file(path.string());
    CoachTables::set_synchronous(true);
    std::string error;
    const auto table = ValueTable::deserialize(read_bytes(build_table_file), Rules::match, error);
    ASSERT_TRUE(table) << error;
    const auto worked_out = std::make_shared<const ValueTable>(*table);
    CoachTables::set_builder([&] { return worked_out; });

    engine().prefs().set_int("coach", 1);
    start_game();
    frames(2);
    EXPECT_NE(text("Coach.expected_text").find("expected final"), std::string::npos);
    roll_and_settle();
    frames(1);
    int best = 0;
    for (int c = 0; c < 13; ++c) {
        best += text("Coach.worth_texts[" + std::to_string(c) + "]") == "\u2605 BEST" ? 1 : 0;
    }
    // Its one verdict on the roll: write the category marked best, or roll again, none marked.
    const std::string verdict = text("Coach.win_text");
    const bool write = verdict.rfind("Write ", 0) == 0;
    EXPECT_TRUE(write || verdict.rfind("Roll again", 0) == 0) << verdict;
    EXPECT_EQ(best, write ? 1 : 0) << verdict;
    bool told = false;
    for (const std::string& line : engine().log().lines()) {
        told = told || line.find("is a folder, not a regular file); worked the table out "
                                 "instead") != std::string::npos;
    }
    EXPECT_TRUE(told);
}

} // namespace
