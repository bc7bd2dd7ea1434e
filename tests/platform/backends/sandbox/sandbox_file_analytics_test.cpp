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

// Sends events to a FileAnalytics in a temporary folder, then reads back the files it wrote,
// parsing them line by line and comparing whole objects or counts. The same events also go to a
// record in memory, which take() hands over and empties, so file and record are checked
// separately. The cap test joins the older file in front of the newer one to get the events back
// in the order they were sent. The last test needs an engine, because a failed write is reported
// through the engine's log.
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
    analytics.design("GameTypeChoosing:Singleplayer");
    analytics.progression(ProgressionStatus::Complete, "UserLevel_3", "Coins900", "Level_Progress",
                          25);
    analytics.progression(ProgressionStatus::Start, "UserLevel_1", "Coins1", "Level_Progress");
    analytics.resource(ResourceFlow::Sink, "Gold", 100.0f, "Betting", "NewGame");
    analytics.ad(AdAction::RewardReceived, AdType::RewardedVideo, "appodeal", "appodeal");

    // The service is still alive here, so every event has to be in the file by the time its call
    // returns.
    const std::vector<json> lines = lines_of(folder.read("analytics.jsonl"));
    // Whole objects are compared: key order does not matter, but an extra key fails. The second
    // design event must therefore have no "value" and the Start event no "score", rather than a
    // null or a 0.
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
    // Writing to the file does not use up the record: all six events are still there, and the
    // first take() empties it.
    EXPECT_EQ(analytics.take().size(), 6u);
    EXPECT_TRUE(analytics.take().empty());

    FileAnalytics again(folder.str()); // a later run appends
    again.design("Exit:ApplicationQuit:Step_4", 1.0f);
    EXPECT_EQ(lines_of(folder.read("analytics.jsonl")).size(), 7u);
}

TEST(FileAnalytics, TheFileIsKeptToItsCapWithTheNewestEventsInTwoFiles) {
    test::TestFolder folder;
    const std::uintmax_t cap = 4096;
    FileAnalytics analytics(folder.str(), cap);
    // A thousand lines come to several times the cap, so the file is moved aside more than once
    // and the earliest events end up in neither file.
    for (int i = 0; i < 1000; ++i) {
        analytics.design("RollButton:" + std::to_string(i)); // some 32 bytes a line
    }
    const std::string newer = folder.read("analytics.jsonl");
    const std::string older = folder.read("analytics.jsonl.1");
    EXPECT_LE(newer.size(), cap);
    EXPECT_LE(older.size(), cap);
    // A line is shorter than 64 bytes, so an older file above 4032 bytes shows that it was moved
    // aside only when the next line no longer fitted.
    EXPECT_GT(older.size(), cap - 64) << "full when it was moved aside";
    // Whole lines, the newest last, and none lost between the two files.
    const std::vector<json> lines = lines_of(older + newer);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["name"], "RollButton:999");
    // "RollButton:" is 11 characters long, so the rest is the event's number. If the first one
    // left is 800, exactly 200 lines must follow from there to 999.
    const int first = std::stoi(lines.front()["name"].get<std::string>().substr(11));
    EXPECT_EQ(static_cast<int>(lines.size()), 1000 - first);
    EXPECT_EQ(analytics.take().size(), 1000u) << "the record for tools is its own";
}

TEST(AnalyticsRecord, KeepsTheNewestEventsAndCountsTheOnesDropped) {
    AnalyticsRecord record(3);
    // With room for three, adding 0 to 4 pushes out 0 and 1 and leaves 2, 3 and 4.
    for (int i = 0; i < 5; ++i) {
        AnalyticsEvent event;
        event.name = std::to_string(i);
        record.add(event);
    }
    EXPECT_EQ(record.size(), 3u);
    EXPECT_EQ(record.dropped(), 2u);
    const std::vector<AnalyticsEvent> taken = record.take();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken.front().name, "2");
    EXPECT_EQ(taken.back().name, "4");
    // Taking the events also sets the count of dropped ones back to zero.
    EXPECT_EQ(record.dropped(), 0u);
    EXPECT_EQ(record.size(), 0u);
}

using FileAnalyticsOnEngine = test::HeadlessTest;

TEST_F(FileAnalyticsOnEngine, WriteFailureIsLoggedOnceAndEventsAreStillKept) {
    test::TestFolder folder;
    // A plain file stands where a folder is needed, so nothing can be created below it, whatever
    // the user's permissions.
    folder.write("data", "a file where the data folder should be");
    FileAnalytics analytics((folder.path() / "data").string());
    analytics.attach(engine());
    analytics.design("A");
    analytics.design("B");
    const std::vector<std::string> lines = engine().log().take();
    // Two events, one log line: the second one adds no further message, yet both stay in the
    // record.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("analytics.jsonl"), std::string::npos) << lines[0];
    EXPECT_EQ(analytics.take().size(), 2u);
}

} // namespace
