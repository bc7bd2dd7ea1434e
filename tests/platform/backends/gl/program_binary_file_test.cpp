// The files linked programs are kept in between runs: read back only for the very text they were
// made from, and never from a file cut short or of another kind.
#include "platform/backends/gl/program_binary_file.h"
#include "platform/sandbox_test_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace platform::gl;

TEST(ProgramBinaryFile, ReadBackForTheTextItWasMadeFromOnly) {
    test::TestFolder folder;
    const std::string dir = folder.str() + "/cache/programs"; // made when first written
    ProgramBinary binary;
    binary.format = 0x8741;
    binary.bytes = {1, 2, 3, 0, 255, 7};
    const std::string made_from = "llvmpipe\nOpenGL ES 3.2 Mesa\nvoid main() {}\nvoid main() {}";
    EXPECT_FALSE(read_program_binary(dir, made_from));
    ASSERT_EQ(write_program_binary(dir, made_from, binary), "");
    const auto back = read_program_binary(dir, made_from);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format, binary.format);
    EXPECT_EQ(back->bytes, binary.bytes);
    EXPECT_TRUE(std::filesystem::is_regular_file(program_binary_path(dir, made_from)));
    int files = 0; // no part left behind
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++files;
    }
    EXPECT_EQ(files, 1);

    // Another program's text, even in a file of the same name (as two texts sharing one would).
    const std::string other = made_from + " ";
    EXPECT_NE(program_binary_path(dir, other), program_binary_path(dir, made_from));
    std::filesystem::copy_file(program_binary_path(dir, made_from),
                               program_binary_path(dir, other));
    EXPECT_FALSE(read_program_binary(dir, other));

    // Cut short anywhere, or grown, or another kind of file: nothing.
    const std::string path = program_binary_path(dir, made_from);
    std::string whole;
    {
        std::ifstream in(path, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const std::string& changed :
         {whole.substr(0, whole.size() - 1), whole.substr(0, 10), whole + "x", std::string(),
          "yatzy-program-binary 2\n" + whole.substr(23)}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << changed;
        EXPECT_FALSE(read_program_binary(dir, made_from)) << changed.size() << " bytes";
    }
    // Written again over a bad file, it reads back.
    ASSERT_EQ(write_program_binary(dir, made_from, binary), "");
    EXPECT_TRUE(read_program_binary(dir, made_from));

    // A folder that cannot be made is said.
    std::ofstream(folder.str() + "/a_file") << "x";
    EXPECT_NE(write_program_binary(folder.str() + "/a_file/programs", made_from, binary), "");
}

} // namespace
