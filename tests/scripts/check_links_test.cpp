// The link check: the checkout's README and docs pass; on a small scratch tree, each broken link
// fails it, naming the file and the line, and what is no link to check (another site, code, a
// good anchor) passes.
#include "scripts/run_check.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Outcome = test::CheckOutcome;

// Runs the checkout's link script on a chosen root: the checkout itself or a small tree made for
// the test. SetUp() writes a README, a guide and a picture, and the tests then rewrite the README
// with links that must fail or pass. A failure is judged by the exit status and by a message with
// the file, the line and the target.
Outcome check(const fs::path& root) {
    return test::run_check(fs::path(YATZY_SOURCE_DIR) / "scripts" / "check-links.sh", root);
}

class CheckLinks : public ::testing::Test {
protected:
    fs::path tree_;

    // A README linking into docs/, a doc with repeated and punctuated headings, and a picture.
    void SetUp() override {
        // Named by process id, so test processes running at once do not share a tree.
        tree_ = fs::temp_directory_path() / ("yatzy-links-" + std::to_string(::getpid()));
        fs::remove_all(tree_);
        fs::create_directories(tree_ / "docs" / "shots");
        std::ofstream(tree_ / "docs" / "shots" / "a.png") << "png";
        // The headings are picked for their anchors: the punctuated one becomes
        // on-a-phone-installed-offline, and the second Keys becomes keys-1.
        write("docs/guide.md", "# The guide\n\n## On a phone: installed, offline\n\n## Keys\n\n"
                               "## Keys\n\nBack to the [top](#the-guide).\n");
        write("README.md", "# Title\n\nSee [the guide](docs/guide.md).\n");
    }

    void TearDown() override { fs::remove_all(tree_); }

    void write(const std::string& file, const std::string& text) {
        // Opening the stream empties an existing file, so a write replaces the old text. The
        // folder must already exist.
        std::ofstream(tree_ / file) << text;
    }
};

TEST_F(CheckLinks, TheCheckoutAsItStandsPasses) {
    const Outcome o = check(YATZY_SOURCE_DIR);
    EXPECT_EQ(o.status, 0) << o.output;
}

TEST_F(CheckLinks, ABrokenLinkFailsNamingFileLineAndTarget) {
    struct Case {
        std::string link;
        std::string problem;
    };

    const Case cases[] = {
        {"[a](docs/gone.md)", "'docs/gone.md' names no file"},
        {"<img src=\"docs/shots/b.png\" width=\"10\">", "'docs/shots/b.png' names no file"},
        {"![a](docs/shots/b.png)", "'docs/shots/b.png' names no file"},
        {"[a](docs/guide.md#no-such-heading)",
         "'docs/guide.md#no-such-heading' names no heading of docs/guide.md"},
        {"[a](#nothing-here)", "'#nothing-here' names no heading of README.md"},
        {"[a](../outside.md)", "'../outside.md' points outside the checkout"},
        {"[a](docs/shots/a.png#x)",
         "'docs/shots/a.png#x' has an anchor into a file that is not Markdown"},
        {"[the\nguide](docs/gone.md)", "'docs/gone.md' names no file"},
        {"[ref]: docs/gone.md", "'docs/gone.md' names no file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        write("README.md", "# Title\n\nSee [the guide](docs/guide.md).\n\n" + c.link + "\n");
        const Outcome o = check(tree_);
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.output.find("README.md:5: link " + c.problem), std::string::npos) << o.output;
    }
}

TEST_F(CheckLinks, OtherSitesCodeAndGoodAnchorsPass) {
    // The code spans, the fenced block and the HTML comment hold targets that do not exist, so the
    // check passes only if it skips them. The rest are other sites, a folder, a picture and
    // anchors, among them Keys with a capital letter.
    write("README.md", "# Title\n\n"
                       "[a](https://example.com/gone.md) [b](http://example.com) [c](mailto:x@y)\n"
                       "`[code](docs/gone.md)` and ``[more](gone.md)``\n"
                       "```sh\n[fenced](docs/gone.md)\n```\n"
                       "[d](docs/guide.md#on-a-phone-installed-offline) [e](docs/guide.md#keys-1)\n"
                       "[f](docs/guide.md#Keys) [g](#title) [h](docs/) [i](docs/shots/a.png)\n"
                       "<!-- [commented](docs/gone.md) -->\n");
    const Outcome o = check(tree_);
    EXPECT_EQ(o.status, 0) << o.output;
}

} // namespace
