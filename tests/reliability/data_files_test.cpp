// The content and settings files with text that JSON's syntax allows but a reader cannot hold
// (found by fuzzing): the error names the file, as for any other malformed file.
#include "scenes/content.h"
#include "scenes/settings.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(DataFiles, ANumberBeyondTheRangeOfADoubleIsAnErrorThatNamesTheFile) {
    for (const std::string text : {"[1e999]", "{\"category_captions\": -1e400}"}) {
        SCOPED_TRACE(text);
        try {
            yatzy::parse_content(text, "content.json");
            ADD_FAILURE() << "accepted";
        } catch (const yatzy::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("content.json: ", 0), 0u) << e.what();
        }
        try {
            yatzy::parse_settings(text, "settings.json");
            ADD_FAILURE() << "accepted";
        } catch (const yatzy::SettingsError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("settings.json: ", 0), 0u) << e.what();
        }
    }
}

} // namespace
