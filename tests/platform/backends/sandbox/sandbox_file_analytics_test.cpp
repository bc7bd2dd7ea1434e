// The file analytics service: one JSON object per event and line, the record for tools, and a file
// that cannot be written.
#include "platform/backends/sandbox/file_analytics.h"
#include "platform/core/debug_log.h"
#include "platform/sandbox_test_folder.h"

#include "support/headless_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace platform;
using nlohmann::json;

// Splits the text at line ends and parses each piece. A newline at the very end adds no piece, but
// an empty line in between would make the parser throw, so this also checks that there is none.
std::vector<json> lines_of(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(json::parse(line)); // throws (and fails the test) on a bad line
    }
    return out;
}

TEST(FileAnalytics, EachEventIsOneJsonLineWithItsKindAndFields) {
    test::TestFolder folder;
    FileAnalytics analytics(folder.str());
    analytics.design("RollButton:7True", 1.0f);
    // No value is given, and the line must then lack the "value" key altogether instead of holding
    // a zero. The progression event without a score below follows the same rule.
    analytics.design("GameTypeChoosing:Singleplayer");
    analytics.progression(ProgressionStatus::Complete, "UserLevel_3", "Coins900", "Level_Progress",
                          25);
    analytics.progression(ProgressionStatus::Start, "UserLevel_1", "Coins1", "Level_Progress");
    analytics.resource(ResourceFlow::Sink, "Gold", 100.0f, "Betting", "NewGame");
    analytics.ad(AdAction::RewardReceived, AdType::RewardedVideo, "appodeal", "appodeal");

    const std::vector<json> lines = lines_of(folder.read("analytics.jsonl"));
    // The lines are compared as parsed JSON, so the order of keys and the spelling of numbers in
    // the file do not matter, while a missing or additional key does. The three names become an
    // array.
    const std::vector<json> expected{
        {{"kind", "design"}, {"name", "RollButton:7True"}, {"value", 1.0}},
        {{"kind", "design"}, {"name", "GameTypeChoosing:Singleplayer"}},
        {{"kind", "progression"},
         {"status", "complete"},
         {"names", {"UserLevel_3", "Coins900", "Level_Progress"}},
         {"score", 25}},
        {{"kind", "progression"},
         {"status", "start"},
         {"names", {"UserLevel_1", "Coins1", "Level_Progress"}}},
        {{"kind", "resource"},
         {"flow", "sink"},
         {"currency", "Gold"},
         {"amount", 100.0},
         {"item_type", "Betting"},
         {"item_id", "NewGame"}},
        {{"kind", "ad"},
         {"action", "reward_received"},
         {"ad_type", "rewarded_video"},
         {"network", "appodeal"},
         {"placement", "appodeal"}},
    };
    EXPECT_EQ(lines, expected);
    // take() hands over the events and empties the record in memory; the file keeps its six lines,
    // which is why one more event below makes seven.
    EXPECT_EQ(analytics.take().size(), 6u);
    EXPECT_TRUE(analytics.take().empty());

    FileAnalytics again(folder.str()); // a later run appends
    again.design("Exit:ApplicationQuit:Step_4", 1.0f);
    EXPECT_EQ(lines_of(folder.read("analytics.jsonl")).size(), 7u);
}

using FileAnalyticsOnEngine = test::HeadlessTest;

TEST_F(FileAnalyticsOnEngine, WriteFailureIsLoggedOnceAndEventsAreStillKept) {
    test::TestFolder folder;
    // A plain file called "data" stands where a folder is needed, so analytics.jsonl cannot be
    // created below it. This makes the write fail without changing any permissions.
    folder.write("data", "a file where the data folder should be");
    FileAnalytics analytics((folder.path() / "data").string());
    // Attached before the first event, so that the failure has a log to go to.
    analytics.attach(engine());
    analytics.design("A");
    analytics.design("B");
    // Two events fail to be written, yet one line is logged. Both are still handed over by take().
    const std::vector<std::string> lines = engine().log().take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("analytics.jsonl"), std::string::npos) << lines[0];
    EXPECT_EQ(analytics.take().size(), 2u);
}

} // namespace
