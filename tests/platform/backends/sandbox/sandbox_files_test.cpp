// The sandboxes' files: safe removal inside the data folder (links are never followed) and the
// JSON files that are written atomically and set aside when unreadable.
#include "platform/backends/sandbox/sandbox_data_folder.h"
#include "platform/backends/sandbox/sandbox_json_file.h"
#include "platform/sandbox_test_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Fixture with a data folder and, beside it, a folder that no removal may touch. `precious.txt` is
// the witness: if a link were followed, it would be gone.
class SandboxDataFolder : public ::testing::Test {
protected:
    test::TestFolder tmp_;
    // Both paths are built from `tmp_`, so `tmp_` must stay declared before them: members are
    // initialised in the order of their declaration.
    fs::path data_ = tmp_.path() / "data";
    fs::path outside_ = tmp_.path() / "outside";

    SandboxDataFolder() {
        tmp_.write("outside/precious.txt", "keep me");
        tmp_.write("data/purchasing/log.json", "{}");
        tmp_.write("data/purchasing/nested/deeper/file", "x");
        tmp_.write("data/other.json", "{}");
    }

    bool outside_intact() const { return fs::exists(outside_ / "precious.txt"); }
};

TEST_F(SandboxDataFolder, RemovesTheFolderWithItsContentsButNotWhatLinksInsideItPointTo) {
    // One link lies directly in the folder and points to a directory, the other lies one level
    // down and points to a file, so both kinds are met while the removal works its way through.
    fs::create_directory_symlink(outside_, data_ / "purchasing" / "link_to_dir");
    fs::create_symlink(outside_ / "precious.txt", data_ / "purchasing" / "nested" / "link_to_file");
    // An empty string means success. The target is given with the data folder in front here and
    // relative to it further down; both forms must work.
    EXPECT_EQ(remove_inside_data_folder(data_, data_ / "purchasing"), "");
    // symlink_status looks at the entry itself. Following it instead would report a link with a
    // missing target as not there, though the link remained.
    EXPECT_FALSE(fs::exists(fs::symlink_status(data_ / "purchasing")));
    EXPECT_TRUE(fs::exists(data_ / "other.json"));
    EXPECT_TRUE(outside_intact());
    // Gone already: nothing to do, and no failure.
    EXPECT_EQ(remove_inside_data_folder(data_, "purchasing"), "");
}

TEST_F(SandboxDataFolder, FolderThatIsALinkIsRemovedAsALink) {
    fs::remove_all(data_ / "purchasing");
    fs::create_directory_symlink(outside_, data_ / "purchasing");
    // The slash at the end matters: on POSIX systems such a path names the folder the link leads
    // to and not the link. The link must still be what is removed.
    EXPECT_EQ(remove_inside_data_folder(data_, "purchasing/"), "");
    EXPECT_FALSE(fs::exists(fs::symlink_status(data_ / "purchasing")));
    EXPECT_TRUE(outside_intact());
}

TEST_F(SandboxDataFolder, RefusesEverythingThatIsNotStrictlyInside) {
    fs::create_directory_symlink(outside_, data_ / "escape");
    // Each target leaves the data folder or is the folder itself. `escape/sub` does not exist, but
    // it must be refused all the same and not pass as already gone.
    for (const fs::path& target : {
             outside_,                 // elsewhere
             data_ / ".." / "outside", // climbing out
             fs::path("../outside"),   // relative, climbing out
             data_ / "escape" / "sub", // through a link that leads out
             data_,                    // the data folder itself
             data_ / ".",              // the same, spelled otherwise
         }) {
        const std::string result = remove_inside_data_folder(data_, target);
        EXPECT_NE(result.find("refused"), std::string::npos) << target << ": " << result;
    }
    EXPECT_TRUE(outside_intact());
    EXPECT_TRUE(fs::exists(data_ / "purchasing" / "log.json"));
    // A data folder that does not exist is refused, whereas a missing target inside an existing
    // one counts as done.
    EXPECT_NE(remove_inside_data_folder(tmp_.path() / "missing", "purchasing").find("refused"),
              std::string::npos);
    EXPECT_NE(remove_inside_data_folder("", outside_).find("refused"), std::string::npos);
}

TEST_F(SandboxDataFolder, ReportsWhatCouldNotBeRemoved) {
    // A file where a folder on the way should be: the removal cannot even start.
    const std::string result = remove_inside_data_folder(data_, "other.json/purchasing");
    // The message must name the file that is in the way, and that file must stay.
    EXPECT_NE(result.find("other.json"), std::string::npos) << result;
    EXPECT_TRUE(fs::exists(data_ / "other.json"));
}

TEST(SandboxJsonFile, WritesAtomicallyAndSetsUnreadableFilesAside) {
    test::TestFolder tmp;
    // The folder "sub" does not exist yet; the first write has to create it.
    SandboxJsonFile file(tmp.path() / "sub" / "scores.json");
    EXPECT_FALSE(file.read().data.has_value()); // missing: no data, no problem
    EXPECT_EQ(file.write({{"scores", {{"a", 1}}}}), "");
    // No temporary file may be left beside the real one after a successful write.
    EXPECT_FALSE(fs::exists(tmp.path() / "sub" / "scores.json.tmp"));
    EXPECT_EQ(file.read().data->at("scores").at("a"), 1);

    // Two ways to be unreadable: text that breaks off and does not parse, and valid JSON with an
    // array at the top where an object is needed.
    for (const char* bad : {"{\"scores\": ", "[1, 2]"}) {
        tmp.write("sub/scores.json", bad);
        const SandboxJsonFile::ReadResult result = file.read();
        EXPECT_FALSE(result.data.has_value());
        EXPECT_NE(result.problem.find("scores.json"), std::string::npos) << result.problem;
        EXPECT_FALSE(fs::exists(tmp.path() / "sub" / "scores.json"));
    }
    EXPECT_EQ(tmp.read("sub/scores.json.unreadable"), "{\"scores\": ");
    // The second bad file gets a numbered name, so the one set aside first is not overwritten.
    EXPECT_EQ(tmp.read("sub/scores.json.unreadable-2"), "[1, 2]");
    // Setting the file aside leaves its name free, so the store can be written again.
    EXPECT_EQ(file.write({{"scores", nlohmann::json::object()}}), "");
}

} // namespace
