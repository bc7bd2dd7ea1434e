// Reading one of the program's own files whole: its bytes as they are (a link to it followed),
// and a clear reason, never a hang, for what is not a regular file of a sensible size.
#include "platform/sandbox_test_folder.h"
#include "platform/store/regular_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

TEST(ReadAsset, AFileIsReadWholeAndALinkToItIsFollowed) {
    test::TestFolder folder;
    std::string bytes(70000, 'x'); // more than one read's worth
    bytes[0] = '\0';
    bytes.back() = '\n';
    const std::string file = folder.write("content.json", bytes).string();
    const std::string link = folder.str() + "/linked.json";
    std::filesystem::create_symlink(file, link);
    for (const std::string& path : {file, link}) {
        std::string text = "left over";
        EXPECT_EQ(platform::read_asset(path, text), "") << path;
        EXPECT_EQ(text, bytes) << path;
    }
    std::string empty = "left over";
    EXPECT_EQ(platform::read_asset(folder.write("empty.json", "").string(), empty), "");
    EXPECT_EQ(empty, "");
}

TEST(ReadAsset, WhatIsNotARegularFileOfASensibleSizeIsRefusedWithTheReason) {
    test::TestFolder folder;
    const std::string fifo = folder.str() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const struct {
        std::string path;
        std::size_t largest;
        const char* why;
    } cases[] = {
        {folder.str() + "/missing.json", 100, "missing"},
        {folder.str(), 100, "is a folder, not a regular file"},
        {fifo, 100, "is a FIFO, not a regular file"}, // refused without waiting for a writer
        {folder.write("big.json", std::string(101, 'x')).string(), 100,
         "holds more than 100 bytes"},
    };

    for (const auto& c : cases) {
        std::string text = "left over";
        EXPECT_EQ(platform::read_asset(c.path, text, c.largest), c.why) << c.path;
        EXPECT_EQ(text, "") << c.path;
    }
}

} // namespace
